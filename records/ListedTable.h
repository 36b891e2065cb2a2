// Listed table: the table level of every programming table (types 0-15)
// and every sale report (types 100-109).
//
// Such a table is shown in the "Records" window rather than in one dialog.
// CListedTable keeps that window's rows in step with every insertion, change
// and removal of its records (the rows always follow the table), turns the
// list selection into record marks, and offers the commands on all, a
// range, or the selected records: CSV export and import, receive, transmit
// and delete in the register, print.
//
// The window is reached through IRecordListView (ListedTableView.h). The
// Windows build installs the factory of the real window (CRecordListDlg);
// without one the table makes a window-less list that keeps its rows and
// selection in memory.
//
// The sources: ListedTable.cpp (rows, marks, editor, printing),
// ListedTableView.cpp (the window-less list), ListedTableEcr.cpp (receive,
// transmit and delete in the register), ListedTableCsv.cpp (CSV export and
// import).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/CsvExport.h"
#include "records/CsvFile.h"
#include "records/EditedTable.h"
#include "records/ListedTableView.h"
#include "records/RecordListModel.h"

class CListedTable;

// Prints records of a list table: first..last, or the selected ones.
using ListPrinter = ResultCode (*)(CListedTable* table, uint32_t first, uint32_t last, bool selected);
// Installs the printing of record lists (null: printing is not offered).
ListPrinter SetListPrinter(ListPrinter printer);

class CListedTable : public CEditedTable {
public:
    explicit CListedTable(TableType type);
    ~CListedTable() override;

    // ---- record maintenance, with the list rows following ----
    int Append(CRecord* record, int addRow) override;
    int InsertSorted(CRecord* record, int ask) override;
    int UpdateRecord(CRecord* source, CRecord* target) override;
    int RemoveByKey(uint32_t key, int deleteIt) override;
    int RemoveRecord(CRecord* record, int deleteIt) override;
    void RemoveAll(int deleteIt) override;
    void RemoveRange(uint32_t first, uint32_t last, int deleteIt) override;
    void RemoveMarked(int deleteIt) override;
    int InsertSortedQuiet(CRecord* record, int ask) override;

    // ---- CSV ----
    bool WriteRecordCsv(CRecord* record) override;
    ResultCode ExportRangeCsv(uint32_t first, uint32_t last) override;
    ResultCode ExportMarkedCsv() override;
    virtual bool ReadRecordCsv(CRecord* record);
    ResultCode ExportMarkedCsvCmd(bool query) override;
    ResultCode ExportRangeCsvCmd(bool query) override;
    ResultCode ImportCsv(bool query) override;
    virtual bool LogRecordError(uint32_t id, std::string& recordText, bool force);
    virtual bool LogMemberError(uint32_t id, const std::string& value, const CFieldDesc* desc,
                                int memberNumber);
    virtual bool LogLineData();

    // ---- window and editor ----
    bool UpdateEditorTitle() override;
    CFieldAttrList* GetFieldAttrList() override { return m_pAttrs; }
    void SetListRedraw(bool on) override;
    int ShowEditor() override;
    ResultCode NewRecord() override;
    ResultCode EditSelected() override;
    virtual void EnableList(bool on);

    // ---- register ----
    ResultCode Receive(bool buildMemberList, bool nonzeroOnly) override;
    ResultCode Transmit(int selectedOnly) override;
    ResultCode DeleteInEcr(int selectedOnly, int all) override;

    // ---- printing ----
    ResultCode PrintSelected() override;
    ResultCode PrintRange() override;

    // ---- marks and selection ----
    // Sets the mark of every record whose key lies in [first, last]
    // (unsigned), starting from the first key at or above first.
    void MarkRange(uint32_t first, uint32_t last, int mark);
    // Sets the mark of the records of the selected rows.
    void MarkSelected(int mark);
    // The list lost the focus: the marks become exactly the selection.
    void MarksFromSelection();
    CRecord* GetFirstSelected();
    CRecord* GetNextSelected();

    // Makes the list window's columns and gives it its first size (the
    // concrete tables call it once their descriptors are built); without
    // arguments the size comes from the type table.
    void InitColumns(int width, int height);
    void InitColumns();

    IRecordListView* GetListView() const { return m_pList.get(); }
    CRecordListModel& ListModel() { return m_pList->Model(); }
    CCsvFile& GetImportLog() { return m_importLog; }
    uint8_t IsImportAllowed() const { return m_bImportAllowed; }
    void SetImportAllowed(uint8_t allowed) { m_bImportAllowed = allowed; }
    void SetFieldAttrList(CFieldAttrList* attrs) { m_pAttrs = attrs; }
    // The table's CSV stream as the CSV line reader and writer use it.
    CCsvFile* GetCsvFile();

protected:
    std::unique_ptr<CCsvStream> CreateCsvStream() override;

private:
    // Marks of the records whose marks are set, to put them back after a
    // transfer by range.
    std::vector<CRecord*> SaveAndClearMarks();
    void RestoreMarks(const std::vector<CRecord*>& marked);
    int AskKeyRange(uint32_t& first, uint32_t& last);
    ResultCode TransferMarked(int selectedOnly, bool deleting, int all);

    std::unique_ptr<IRecordListView> m_pList;
    CCsvFile m_importLog;
    CFieldAttrList* m_pAttrs = nullptr;
    uint8_t m_bImportAllowed = 0;
    bool m_bColumnsMade = false;
    // Until the window is filled (and while a receive brings records) the
    // rows are not kept one by one: the fill makes them all at once.
    bool m_bRowsDeferred = true;
    struct ImportStage;
    void FlushImport(ImportStage& stage);

    std::vector<CsvColumn> m_importColumns;
    bool m_bImporting = false;
    std::vector<CsvColumn> m_exportColumns;
    bool m_bExporting = false;
};
