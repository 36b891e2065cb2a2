/*
 * Holds a list's state in plain vectors: one flag byte per row for the selection, one text per
 * column for the headings. The model is given this object as its sink and can reach those vectors
 * through it. Row and column numbers outside the vectors are ignored, so SetRowCount and
 * InitColumns must run before a selection or heading can stick.
 */
#include "records/ListedTableView.h"

#include <algorithm>

namespace {

constexpr int kMinListWidth = 500;
constexpr int kMinListHeight = 250;

} // namespace

CMemoryRecordList::CMemoryRecordList(CEditedTable* table) : m_model(table, this)
{
}

void CMemoryRecordList::InitColumns(int width, int height)
{
    m_model.BuildColumns();
    m_headings.clear();
    for (const ListColumn& c : m_model.GetColumns())
        m_headings.push_back(c.caption);
    m_width = std::max(width, kMinListWidth);
    m_height = std::max(height, kMinListHeight);
}

void CMemoryRecordList::SetRowCount(int rows)
{
    // Rows that remain keep their flags and added rows start unselected.
    m_selected.resize(static_cast<size_t>(std::max(rows, 0)), 0);
}

std::vector<int> CMemoryRecordList::GetSelectedRows()
{
    std::vector<int> rows;
    for (size_t i = 0; i < m_selected.size(); ++i)
        if (m_selected[i])
            rows.push_back(static_cast<int>(i));
    return rows;
}

void CMemoryRecordList::SetSelectedRows(const std::vector<int>& rows)
{
    std::fill(m_selected.begin(), m_selected.end(), 0);
    for (int r : rows)
        if (r >= 0 && static_cast<size_t>(r) < m_selected.size())
            m_selected[static_cast<size_t>(r)] = 1;
}

void CMemoryRecordList::SelectRow(int row, bool clearFirstSelected, bool ensureVisible)
{
    // Drops just the first selected row: with 2 and 5 selected, selecting 7 leaves 5 and 7.
    if (clearFirstSelected) {
        auto it = std::find(m_selected.begin(), m_selected.end(), 1);
        if (it != m_selected.end())
            *it = 0;
    }
    if (row >= 0 && static_cast<size_t>(row) < m_selected.size())
        m_selected[static_cast<size_t>(row)] = 1;
}

void CMemoryRecordList::SetHeading(int column, const std::string& text)
{
    if (column >= 0 && static_cast<size_t>(column) < m_headings.size())
        m_headings[static_cast<size_t>(column)] = text;
}
