// The project: a list of data files (programming tables and reports) kept
// together, each with its table type, whether it can be opened and its
// modification time. At most one project is open, beside the current table;
// the main window's project commands (app/Commands.h) make, open, show, save
// and close it.
//
// CProject keeps its items itself, ordered by type and, within a type, as
// they were added; a path is held once. Its data file is an ordinary data
// file of type 218 whose four member descriptions are the item members
// (Type u32, Validity u32, Date_Time text 16, Name text 200), one record per
// item; a file holding the header alone is an empty project. The file facts
// of an item (type, validity, date) are read again whenever it is added or
// loaded: a file that has vanished keeps its type and shows validity 1.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/EditedTable.h"
#include "records/FieldDesc.h"
#include "records/TableTypes.h"

// Member ids and sizes of a project item.
enum : uint16_t {
    PRJ_TYPE = 0,
    PRJ_VALIDITY = 1,
    PRJ_DATE_TIME = 2,
    PRJ_NAME = 3,
};
constexpr uint16_t kProjectDateLength = 16;
constexpr uint16_t kProjectNameLength = 200;
// The first type shown on the "Reports" tab; lower types are programming data.
constexpr int kFirstReportType = 100;

class CProjectItem : public CRecord {
public:
    explicit CProjectItem(CRecordTable* owner) : CRecord(owner) {}

    ResultCode GetMember(uint16_t memberId, MemberValue* out) override;
    ResultCode SetMember(uint16_t memberId, MemberValue* value) override;
    uint32_t GetKey() const override { return m_nType; }
    ResultCode SetKey(uint32_t key) override;

    uint32_t m_nType = 0;
    uint32_t m_nValidity = 0;   // 1 cannot be opened, 2 not a data file, 0 otherwise
    std::string m_strDateTime;  // "%d.%m.%Y %H:%M", at most 16 characters
    std::string m_strName;      // the full path, at most 200 characters
};

class CProject : public CEditedTable {
public:
    CProject();
    ~CProject() override;

    int CreateRecords(uint32_t n, CRecord** out) override;
    // Type, validity and date of the item's file.
    ResultCode InitNewRecord(CRecord* record) override;
    // Keeps the item in its place (by type, then as added) with its file
    // facts read again; 0 (nothing kept) for an item without a name or with
    // a name already held.
    int Append(CRecord* record, int addRow) override;
    ResultCode EditRecord(CRecord* record) override { return RC_OK; }
    ResultCode LoadFile() override;
    ResultCode SaveFile(int ignored) override;

    // Adds a file: 0 kept (or held already); 10001 for a path longer than
    // the Name member; 10000 when no item could be made.
    ResultCode AddFile(const std::string& path);

    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    CProjectItem* GetItem(int index) const;
    // The items a tab shows (reports: types 100 and above), in order.
    std::vector<CProjectItem*> ItemsOnTab(bool reports) const;

    // The dialog's columns (all four shown).
    const CFieldDescArray& Columns() const { return m_columns; }

    // The row chosen in the dialog, on the tab it was chosen on (row 1-based,
    // 0 none); GetSelectedFile names that row's item ("" without one).
    void SetChosen(bool reportsTab, int row)
    {
        m_bChosenReports = reportsTab;
        m_nChosenRow = row;
    }
    std::string GetSelectedFile() const;

private:
    void ClearItems();
    std::vector<std::unique_ptr<CProjectItem>> m_items;
    CFieldDescArray m_columns;
    bool m_bChosenReports = false;
    int m_nChosenRow = 0;
};

// The project class for CreateProject (records/TableFactory.h).
CEditedTable* MakeProject(int type, const TableTypeInfo& info);
