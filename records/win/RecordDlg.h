// The bases of every record dialog.
//
// CRecordDlg shows one record of the current table and writes the user's
// changes back into it (single-record sets, logos, requests, viewers).
// CRecordNavDlg adds First, Previous, Next and Last (buttons 1121-1124,
// Alt+Home, Alt+Page Up, Alt+Page Down, Alt+End) and the mass change over a
// key range. Both are modeless: they live with their table and are shown
// and hidden; the record shown belongs to the table.
//
// A dialog gives its controls as control rows (records/win/ControlRows.h):
// the rows are set up in OnInitDialog, checked in the data exchange, loaded
// by LoadRows and stored by FillRows. CRecordNavDlg loads and stores its
// rows with no more code; a dialog with controls rows cannot say:
//   - LoadRecord(): set its control variables from m_pRecord, then call the
//     base LoadRecord;
//   - StoreRecord(): return StoreWith([&](CRecord* copy) { ...setters... }),
//     which runs the one store contract: the controls are read (data
//     exchange), a copy of the record made by its table receives the values,
//     the copy is validated (ValidateRecordForEcr) and the table updates the
//     shown record from it, or 10001 with the failing member's caption is
//     shown and the dialog stays open.
#pragma once

#include <functional>
#include <string>

#include "framework/win/Afx.h"
#include "records/RecordStore.h"
#include "records/TableSeams.h"
#include "records/win/ControlRows.h"
#include "resources/CasmiraRes.h"
#include "resources/SharedIds.h"

// The record dialogs send WM_CASMIRA_SELECTKEY to the table's window and
// ID_FILE_CLOSE to the main window (close the table).

class CRecordDlg : public CDialog, public IRecordEditor {
public:
    CRecordDlg(UINT templateId, CWnd* parent = nullptr);
    // With control rows (copied).
    CRecordDlg(UINT templateId, const ControlRow* rows, int count, CWnd* parent = nullptr);

    // IRecordEditor
    void ShowRecord(CRecord* record) override;
    bool Commit() override;
    void ReloadRecord() override;
    bool UpdateCaption(const std::string& text, int append) override;
    ResultCode ExportCsv(CCsvStream* file) override { return RC_NOT_SUPPORTED; }
    void FocusEditor() override;
    void DestroyEditorWindow() override;
    // IRecordWatcher: the shown record; when it leaves its table, what was
    // typed for it goes with it and the dialog shows next (hidden or not,
    // as it was), or is hidden with no record when the table has none.
    CRecord* GetWatchedRecord() const override { return m_pRecord; }
    void WatchedRecordLeaving(CRecord* next) override;

    virtual void LoadRecord() = 0;
    // Nonzero when the record was stored, 0 when not (the dialog stays).
    virtual int StoreRecord() = 0;
    virtual bool SetCaption(const std::string& text, bool append);

    // Commit, then the shown record (null when there is none).
    CRecord* CommitRecord();
    CRecord* GetCurrentRecord() const { return m_pRecord; }
    std::string GetOwnCaption();

    void OnOK() override;
    // Hides the dialog without storing: the controls go back to the shown
    // record, so that a later commit (the table's save or transmit) stores
    // nothing that was cancelled.
    void OnCancel() override;
    // For dialogs that store on closing (single-record sets, viewers): call
    // from WindowProc on WM_CLOSE.
    void OnClose() { OnOK(); }

protected:
    // The rows set up after the first data exchange.
    BOOL OnInitDialog() override;
    // The rows' exchange; a dialog with more calls this base first.
    void DoDataExchange(CDataExchange* dx) override;
    // The shown record's members into the rows' controls / the rows into a
    // record (the copy of a store).
    void LoadRows();
    void FillRows(CRecord* copy) const;

    // The store contract with fill writing the control variables into the copy.
    int StoreWith(const std::function<void(CRecord* copy)>& fill);
    // Shows the refusal of a store (a box with only OK and no icon).
    void ShowStoreRefusal(const RecordStoreResult& result);

    CRecord* m_pRecord = nullptr;
    CControlRows m_controls;
    std::string m_strOwnCaption;
    bool m_bOwnCaptionRead = false;
};

class CRecordNavDlg : public CRecordDlg {
public:
    CRecordNavDlg(UINT templateId, CWnd* parent = nullptr);
    CRecordNavDlg(UINT templateId, const ControlRow* rows, int count, CWnd* parent = nullptr);

    // The rows, then the navigation buttons.
    void LoadRecord() override;
    // The rows through the store contract (no rows: nothing to store, 1).
    int StoreRecord() override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    void OnFirst() { Navigate(RecordNav::First); }
    void OnPrevious() { Navigate(RecordNav::Previous); }
    void OnNext() { Navigate(RecordNav::Next); }
    void OnLast() { Navigate(RecordNav::Last); }
    void UpdateNavButtons();

    // The mass change: copies the template's members chosen on the Mass
    // change tab into every record of a key range. See RecordStore.h for
    // the results; ShowRangeResult shows one box for a result and returns it.
    int SetAttributesForRange(CRecord* templ, bool resetMassChange);
    int ShowRangeResult(int result);
    int SetAttributesForRangeCmd(CRecord* templ, bool resetMassChange)
    {
        return ShowRangeResult(SetAttributesForRange(templ, resetMassChange));
    }

protected:
    // The four buttons; a derived dialog's OnCommand passes the rest here.
    BOOL OnCommand(UINT id, UINT code) override;
    void Navigate(RecordNav nav);
    // The window of the shown record's table (the "Records" list), or null.
    HWND GetTableWindowHandle() const;
};
