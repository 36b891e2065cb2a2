// The rows of the "Records" window, kept apart from the window.
//
// The list control shows the rows as an owner-data (virtual) list: it holds
// no texts, only the number of rows and their selection. This model holds
// the key of every row in display order and produces each cell's text on
// demand from the table's record (GetMember, ValueToText), so a table of a
// million records costs four bytes per row. Everything the window shows
// comes from here: columns and headings, the sort with its direction marks,
// the row of a key, the rows added, changed and removed as the table
// changes.
//
// The model talks to its window through IRecordListSink (the Win32 dialog,
// or a fake in tests), which holds the selection and does the drawing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "records/MemberValue.h"
#include "records/NumberKey.h"
#include "resources/SharedIds.h"

class CEditedTable;
class CRecord;

// Rows at which a sort shows its progress window (more than this many).
constexpr int kSortProgressRows = 100;

class IRecordListSink {
public:
    virtual ~IRecordListSink() = default;
    // The number of rows changed (the rows' contents may have moved too).
    virtual void SetRowCount(int rows) = 0;
    // The texts of rows first..last changed; -1, -1: every row.
    virtual void RedrawRows(int first, int last) = 0;
    // The selected rows, ascending.
    virtual std::vector<int> GetSelectedRows() = 0;
    // Exactly these rows become selected.
    virtual void SetSelectedRows(const std::vector<int>& rows) = 0;
    // Select one row (after clearing the first selected row when asked);
    // scroll it into view when asked.
    virtual void SelectRow(int row, bool clearFirstSelected, bool ensureVisible) = 0;
    virtual void SetHeading(int column, const std::string& text) = 0;
    // Stops or restarts the control's painting.
    virtual void SetControlRedraw(bool on) = 0;
    // Around a sort: the window and the main window are disabled and the
    // pending messages pumped; with progress, a progress window counts the
    // rows placed.
    virtual void BeginSort(int rows, bool withProgress) {}
    virtual void SortProgress(int placed) {}
    virtual void EndSort() {}
    // The window is hidden (before all rows are removed).
    virtual void HideWindow() {}
    // Rows were removed: the window sizes its columns again.
    virtual void AfterRemoval() {}
    // A key for the case-insensitive text order of the system's comparison;
    // keys compare bytewise in the same order as the texts.
    virtual std::string TextSortKey(const std::string& text);
};

struct ListColumn {
    uint16_t memberId = 0;
    uint16_t type = 0;        // MemberType of the displayed attribute
    std::string caption;
};

class CRecordListModel {
public:
    CRecordListModel(CEditedTable* table, IRecordListSink* sink);
    CRecordListModel(const CRecordListModel&) = delete;
    CRecordListModel& operator=(const CRecordListModel&) = delete;

    // Columns: one per attribute of the table's list whose Display is on, in
    // list order, captioned by the table's descriptor of the member.
    void BuildColumns();
    const std::vector<ListColumn>& GetColumns() const { return m_columns; }
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    int GetRowCount() const { return static_cast<int>(m_keys.size()); }
    uint32_t GetRowKey(int row) const;
    // The text of a cell ("" outside the rows or when the record is gone).
    std::string GetCellText(int row, int column) const;
    std::string GetHeading(int column) const;

    // Row maintenance (see CListedTable for when each is called).
    void FillAll();
    void AddRow(CRecord* record);
    void UpdateRow(CRecord* record);
    bool DeleteRowByKey(uint32_t key);
    void RemoveRowsInRange(uint32_t first, uint32_t last);
    void RemoveSelectedRows();
    // Removes the rows of exactly these keys (the records removed from the table).
    void RemoveKeys(std::vector<uint32_t> keys);
    void RemoveAllRows();
    // Empties the rows without hiding the window (the table was emptied).
    void ClearRows();

    // Sorting by a column's heading.
    void Sort(int column, bool keepColumn);
    // A click on the heading of column: invert the direction of the sort
    // column, else ascending; sort; the column becomes the sort column.
    void HeadingClick(int column);
    void SetRedraw(bool on);
    bool GetRedraw() const { return m_bRedraw; }
    bool IsSorted() const { return m_bSorted; }
    bool IsAscending() const { return m_bAscending; }
    int GetSortColumn() const { return m_nSortColumn; }
    bool IsSorting() const { return m_bSorting; }
    // The sort kind of a column, by the type of its attribute.
    SortKind SortKindOf(int column) const;

    // The row of a key, or -1.
    int RowOfKey(uint32_t key) const;
    // Selection walk: the key of the first selected row, then of each next.
    bool GetFirstSelectedKey(uint32_t& key);
    bool GetNextSelectedKey(uint32_t& key);
    // The private select-key message: select the row of the key.
    void SelectKey(uint32_t key);
    // Index + 1 of the first selected row, 0 for none (a click's position).
    int FirstSelectedPosition();

private:
    void MarkUnsorted() { m_bSorted = false; m_indexValid = false; }
    void BuildIndex() const;
    void AppendKey(uint32_t key);
    bool RowBefore(uint32_t keyA, int64_t numA, const std::string& textA, uint32_t keyB, int64_t numB,
                   const std::string& textB, SortKind kind) const;
    int SortedInsertPos(uint32_t key) const;
    std::vector<int> RowsOfKeys(const std::vector<uint32_t>& keys) const;
    void FinishSort(int column, const std::vector<uint32_t>& selectedKeys, bool withProgress);
    bool KeyColumnShowsKeys() const;
    void ReportRemoval(std::vector<uint8_t>& drop);
    CRecord* RecordOfRow(int row) const;

    CEditedTable* m_pTable;
    IRecordListSink* m_pSink;
    std::vector<ListColumn> m_columns;
    std::vector<uint32_t> m_keys;         // the key of each row, in display order
    int m_nSelPos = 0;                    // walking position of the selection walk
    std::vector<int> m_walk;              // selected rows of the current walk
    bool m_bAscending = true;
    int m_nSortColumn = 0;
    bool m_bRedraw = true;
    bool m_bSorted = false;
    bool m_bSorting = false;
    bool m_bKeyOrder = true;              // the rows are in ascending key order
    // Key -> row, sorted by key; rebuilt when the rows changed.
    mutable std::vector<std::pair<uint32_t, int>> m_index;
    mutable bool m_indexValid = false;
};
