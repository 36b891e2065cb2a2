// CRecordListDlg: the "Records" window of a list table.
//
// A modeless dialog (resource 163) with one report list and a row of radio
// buttons that choose how the columns are sized. The list is an owner-data
// (virtual) list view: the window keeps no texts; each visible cell is asked
// of the row model (CRecordListModel), which reads it from the record. So a
// table of a million records shows at once and costs four bytes per row.
//
// The window never ends itself: Cancel and Esc do nothing; closing it posts
// the File/Close command to the main window, which closes the table.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/win/Afx.h"
#include "framework/win/ListCtrl.h"
#include "framework/win/ModalScope.h"
#include "records/win/GridListCtrl.h"
#include "records/ListedTable.h"
#include "records/ProgressSeam.h"
#include "records/RecordListModel.h"
#include "resources/CasmiraRes.h"   // ID_FILE_CLOSE
#include "resources/SharedIds.h"   // WM_CASMIRA_SELECTKEY


// Colours of the selected rows.
constexpr COLORREF kListSelectionBack = RGB(160, 210, 210);
constexpr COLORREF kListSelectionText = RGB(0, 0, 0);

// Dispatches the pending window messages for at most about 500 ms.
void PumpMessages();

class CRecordListDlg : public CDialog, public IRecordListView, public IRecordListSink {
public:
    enum AutosizeMode : int { kHead = 0, kData = 1, kBoth = 2, kWindow = 3, kNone = 4 };

    CRecordListDlg(bool report, CListedTable* table, CWnd* parent);
    ~CRecordListDlg() override;

    // Creates the window, hidden, from its resource.
    BOOL CreateList();
    // Puts the window just below the main window, horizontally centred like it.
    void PlaceBelow(HWND mainWnd);

    // IRecordListView
    CRecordListModel& Model() override { return m_model; }
    void InitColumns(int width, int height) override;
    void ShowList() override;
    void AutosizeColumns() override;
    void EnableList(bool on) override;
    void FocusList() override;
    void SetCaption(const std::string& caption) override;
    std::string GetCaption() const override;
    void* GetWindowHandle() override { return m_hWnd; }

    // IRecordListSink
    void SetRowCount(int rows) override;
    void RedrawRows(int first, int last) override;
    std::vector<int> GetSelectedRows() override;
    void SetSelectedRows(const std::vector<int>& rows) override;
    void SelectRow(int row, bool clearFirstSelected, bool ensureVisible) override;
    void SetHeading(int column, const std::string& text) override;
    void SetControlRedraw(bool on) override;
    void BeginSort(int rows, bool withProgress) override;
    void SortProgress(int placed) override;
    void EndSort() override;
    std::string TextSortKey(const std::string& text) override;
    void HideWindow() override;
    void AfterRemoval() override { AutosizeColumns(); }

    HWND GetListHandle() const { return m_list.m_hWnd; }
    int GetAutosizeMode() const { return m_nAutosize; }
    // The index + 1 of the row found by the last click (0: none).
    int GetSelectionPosition() const { return m_nSelPos; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(UINT id, UINT code) override;
    BOOL OnNotify(UINT id, NMHDR* hdr, LRESULT* result) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    void OnOpenRow();
    void OnSizing(WPARAM edge, RECT* rect);
    void FillDispInfo(NMLVDISPINFOA* info);
    void FillDispInfoW(NMLVDISPINFOW* info);
    void ReadAutosizeMode();
    void LayoutList();
    void SizeColumnToData(int column);
    HWND MainWindow() const;

    CListedTable* m_pTable;
    uint8_t m_bReport;
    CRecordListModel m_model;
    CGridListCtrl m_list;               // owner-data: the rows live in m_model
    CWnd m_parentView;
    int m_nAutosize = kWindow;
    int m_nSelPos = 0;
    std::string m_cellText;            // text handed to the list for the cell it asked
    std::unique_ptr<IProgressWindow> m_pProgress;   // a long sort's "Sorting..." window
    std::unique_ptr<CModalScope> m_sortScope;   // no input while a sort runs
    bool m_inAutosize = false;          // sizing the window sends WM_SIZE again
};

// The factory installed for the list tables: the real window.
IRecordListView* CreateRecordListWindow(CListedTable* table, bool report);
// Installs the "Records" window for every list table and Notepad for the logs.
void InstallRecordListWindows();
