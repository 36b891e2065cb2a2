// Edited table: the level of the table tree that knows its TableType, its
// data file and its editor.
//
// CEditedTable adds to CRecordTable the file path and default extension, the
// data-file load and save (records/DataFile.h), the modeless editor that the
// current register device makes (IRecordEditor, records/TableSeams.h), the
// register entries (receive, transmit, delete) and the export of the shown
// record. Every single-record table derives from it directly; the list
// tables derive CListedTable from it and override many operations.
//
// Operations a table does not offer return RC_NOT_SUPPORTED (10020). Those
// with a query argument only answer, when it is nonzero, whether they are
// offered (0 yes) and do nothing else.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "records/RecordTable.h"
#include "records/TableSeams.h"

using TableType = int;

// The records of a file that its last load left out: those whose key the
// table refused, and those beyond the table's maximum record count.
struct LoadLeftOut {
    int badKey = 0;
    int overMax = 0;
};

class CEditedTable : public CRecordTable {
public:
    explicit CEditedTable(TableType type);
    ~CEditedTable() override;

    std::string GetPathName() const override { return m_strPath; }

    // ---- virtual operations ----
    virtual bool CreateEditor();
    virtual bool UpdateEditorTitle();
    virtual CFieldAttrList* GetFieldAttrList() { return nullptr; }
    virtual void SetListRedraw(bool on) {}
    virtual ResultCode LoadFile();
    virtual ResultCode SaveFile(int ignored);
    int InsertSortedQuiet(CRecord* record, int ask) override { return InsertSorted(record, ask); }
    virtual ResultCode Receive(bool buildMemberList, bool nonzeroOnly);
    virtual ResultCode Transmit(int selectedOnly);
    virtual ResultCode DeleteInEcr(int selectedOnly, int all) { return RC_NOT_SUPPORTED; }
    virtual ResultCode EditRecord(CRecord* record);
    virtual int ShowEditor();
    virtual ResultCode NewRecord();
    virtual ResultCode EditSelected() { return RC_NOT_SUPPORTED; }
    virtual ResultCode PrintSelected() { return RC_NOT_SUPPORTED; }
    virtual ResultCode PrintRange() { return RC_NOT_SUPPORTED; }
    virtual ResultCode ExportMarkedCsvCmd(bool query) { return RC_NOT_SUPPORTED; }
    virtual ResultCode ExportRangeCsvCmd(bool query) { return RC_NOT_SUPPORTED; }
    virtual ResultCode ImportCsv(bool query) { return RC_NOT_SUPPORTED; }
    virtual ResultCode ExportCurrentCsv(bool query);
    virtual ResultCode ConvertCurrency(bool query) { return RC_NOT_SUPPORTED; }
    virtual bool AskRate(uint64_t* rate);
    // value := value / rate brought to a multiple of 0.001, half away from
    // zero (both with 4 implied decimals); false (value unchanged) for rate
    // 0 or a result that does not fit.
    virtual bool ConvertValue(int64_t* value, uint64_t rate);
    // The Recalculate command of a table with money members: asks the rate
    // and converts every record (ConvertRecord); probe only says it is
    // offered. 2 when the question is cancelled or the editor refused what
    // was typed for its record, 10020 for a rate of 0.
    ResultCode ConvertAllAtAskedRate(bool probe);
    // Every command that changes records in place runs its change here: the
    // editor's typed values are stored first, as a save stores them, and
    // the editor shows its record's new values after, so that it never
    // writes back a value the user did not change over one that changed
    // under it. False, with nothing changed, when the editor refused what
    // was typed (it has said why). (The record dialog's own mass change
    // needs none of this: it writes the dialog's values.)
    bool ChangeRecordsInPlace(const std::function<void()>& change);

    // ---- non-virtual operations ----
    const std::string& GetDefaultExt() const { return m_strExt; }
    TableType GetType() const { return m_nType; }
    void SetType(TableType type) { m_nType = type; }
    void SetPathName(const std::string& path) { m_strPath = path; }
    void SetDefaultExt(const std::string& ext) { m_strExt = ext; }
    uint8_t IsReport() const { return m_bReport; }
    void SetReport(uint8_t report) { m_bReport = report; }
    IRecordEditor* GetEditor() const { return m_pEditor; }
    void* GetTableWindow() const { return m_pTableWnd; }
    void SetTableWindow(void* wnd) { m_pTableWnd = wnd; }
    uint32_t GetEditorModel() const { return m_nModelId; }

    ResultCode OpenFile(const std::string& path);
    // What the last LoadFile left out of its file (nothing before one).
    const LoadLeftOut& GetLeftOutOnLoad() const { return m_leftOut; }
    ResultCode SaveFileAs(const std::string& path, int ignored);
    void DestroyEditor();
    ResultCode DeleteMarked();
    ResultCode DeleteRange();
    ResultCode ExportEditorCsv(CCsvStream* file);

    // Sets path, extension and maximum record count from the type table of
    // the factory (records/TableFactory.h), as the concrete class would.
    void ApplyTypeDefaults();

private:
    uint8_t m_bReport = 0;
    IRecordEditor* m_pEditor = nullptr;
    void* m_pTableWnd = nullptr;
    TableType m_nType;
    uint32_t m_nModelId = 0;
    std::string m_strPath;
    std::string m_strExt;
    LoadLeftOut m_leftOut;
};
