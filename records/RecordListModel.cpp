/*
 * Keeps the list's rows as a vector of record keys in display order and fetches cell texts from
 * the table when they are asked for. Rows are named by number towards the sink and by key in here,
 * so a change that moves rows first turns the sink's selection into keys, then changes m_keys,
 * then turns the keys back into row numbers. Three flags steer the work: m_bSorted lets repeated
 * sorts return early, m_bKeyOrder allows a binary search directly in m_keys, and m_indexValid
 * tells whether the key-to-row index still fits. While m_bRedraw is off sorting is put off, and
 * SetRedraw(true) makes up for it.
 */
#include "records/RecordListModel.h"

#include <algorithm>
#include <cstdint>
#include <cctype>
#include <cstring>
#include <limits>
#include <numeric>

#include "records/CsvExport.h"
#include "records/EditedTable.h"
#include "records/NumberKey.h"
#include "records/RecordUi.h"

// Lower-cases byte by byte with the C locale's tolower, so that a bytewise comparison ignores
// case: "Zebra" sorts before "apple" as raw bytes ('Z' is 90, 'a' is 97) but after it once both
// are lower case. A sink that needs another text order overrides this.
std::string IRecordListSink::TextSortKey(const std::string& text)
{
    std::string key = text;
    // The cast to unsigned char is required: tolower is undefined for negative values other than
    // EOF, which a plain char above 127 can be.
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

CRecordListModel::CRecordListModel(CEditedTable* table, IRecordListSink* sink)
    : m_pTable(table), m_pSink(sink)
{
}

// Without a table or an attribute list the model is left with no columns, and the range checks on
// column numbers then make Sort and the cell getters return at once.
void CRecordListModel::BuildColumns()
{
    m_columns.clear();
    CFieldAttrList* attrs = m_pTable ? m_pTable->GetFieldAttrList() : nullptr;
    if (!attrs)
        return;
    for (int i = 0; i < attrs->GetCount(); ++i) {
        const CFieldAttrDesc* a = attrs->GetAt(i);
        if (!a || !a->IsDisplayOn())
            continue;
        ListColumn c;
        c.memberId = a->GetMemberId();
        c.type = a->GetType();
        // A member without a descriptor still gets its column, with an empty caption.
        if (const CFieldDesc* d = m_pTable->FindFieldDesc(a->GetMemberId()))
            c.caption = d->GetCaption();
        m_columns.push_back(std::move(c));
    }
    // Column numbers may now stand for other members, so an earlier sort no longer counts.
    MarkUnsorted();
}

// Answers 0 for a row out of range, which a caller cannot tell from a record whose key is 0; check
// the row first where that matters.
uint32_t CRecordListModel::GetRowKey(int row) const
{
    return row >= 0 && row < GetRowCount() ? m_keys[static_cast<size_t>(row)] : 0;
}

// Looks the record up by key at each call and keeps no pointer, so a record that has left the
// table gives null and its cells read as empty.
CRecord* CRecordListModel::RecordOfRow(int row) const
{
    if (row < 0 || row >= GetRowCount() || !m_pTable)
        return nullptr;
    return m_pTable->PeekByKey(m_keys[static_cast<size_t>(row)]);
}

std::string CRecordListModel::GetCellText(int row, int column) const
{
    if (column < 0 || column >= GetColumnCount())
        return std::string();
    CRecord* r = RecordOfRow(row);
    if (!r)
        return std::string();
    CMemberValueBuf v;
    if (r->GetMember(m_columns[static_cast<size_t>(column)].memberId, &v) != RC_OK)
        return std::string();
    return ValueToText(v, true);
}

// The direction mark appears just while the rows are in sorted order; after MarkUnsorted the plain
// caption is returned until the next sort.
std::string CRecordListModel::GetHeading(int column) const
{
    if (column < 0 || column >= GetColumnCount())
        return std::string();
    const std::string& caption = m_columns[static_cast<size_t>(column)].caption;
    if (m_bSorted && column == m_nSortColumn)
        return (m_bAscending ? "/ " : "\\ ") + caption;
    return caption;
}

// Decides how both Sort and SortedInsertPos compare cells, so that a row placed singly lands where
// a full sort would put it. An unlisted type, or a column out of range, compares as text.
SortKind CRecordListModel::SortKindOf(int column) const
{
    if (column < 0 || column >= GetColumnCount())
        return SortKind::Text;
    switch (m_columns[static_cast<size_t>(column)].type) {
    case MT_AMOUNT: case MT_QUANTITY: case MT_DEC2: return SortKind::Decimal;
    case MT_BYTE: case MT_WORD: case MT_DWORD: case MT_BARCODE: return SortKind::Signed;
    default: return SortKind::Text;
    }
}

// ---- rows ----

void CRecordListModel::FillAll()
{
    if (!m_pTable)
        return;
    const int count = m_pTable->GetRecordCount();
    if (count <= 0) {
        // Filling with no records leaves no rows of an earlier fill behind.
        ClearRows();
        return;
    }
    // With painting off, Sort returns at once, so the fill runs unsorted and the SetRedraw(true)
    // at the end sorts a single time.
    SetRedraw(false);
    RemoveAllRows();
    CRecordUi& ui = GetRecordUi();
    ui.StatusText(IDS_INSERTING_RECORDS);
    m_keys.reserve(static_cast<size_t>(count));
    int reported = 0;
    for (int i = 0; i < count; ++i) {
        CRecord* r = m_pTable->GetAt(i);
        m_keys.push_back(r ? r->GetKey() : 0);
        // The product is taken in 64 bits because i * 100 passes the int range from about 21.5
        // million records on.
        const int percent = static_cast<int>(static_cast<int64_t>(i) * 100 / count);
        if (percent > reported) {
            reported = percent;
            ui.Progress(percent);
        }
    }
    MarkUnsorted();
    m_bKeyOrder = true;             // the table's order is the key order
    m_pSink->SetRowCount(GetRowCount());
    ui.Progress(0);
    ui.StatusText(IDS_DONE);
    // The first row is selected before painting resumes. The sort started by SetRedraw(true)
    // carries the selection by key, so the table's first record stays selected even if it moves to
    // another row.
    m_pSink->SetSelectedRows(std::vector<int>{0});
    SetRedraw(true);
}

// Clears m_bKeyOrder unless the new key is strictly greater than the last one: after 3, 7 a key of
// 9 keeps the order, while 5 or a second 7 ends it. The flag is never set back to true here;
// emptying the rows or a sort does that.
void CRecordListModel::AppendKey(uint32_t key)
{
    if (!m_keys.empty() && m_keys.back() >= key)
        m_bKeyOrder = false;
    m_keys.push_back(key);
    m_indexValid = false;
}

// Puts the row at the bottom and selects it there without sorting. Since the rows are marked
// unsorted, the next Sort that keeps the column does the full work.
void CRecordListModel::AddRow(CRecord* record)
{
    if (!record)
        return;
    AppendKey(record->GetKey());
    MarkUnsorted();
    m_pSink->SetRowCount(GetRowCount());
    m_pSink->SelectRow(GetRowCount() - 1, true, true);
}

// Takes one of three ways: with painting off it touches just the row, in a sorted list it moves
// one row, and otherwise it appends or redraws the row and sorts the whole list.
void CRecordListModel::UpdateRow(CRecord* record)
{
    if (!record)
        return;
    const uint32_t key = record->GetKey();
    int row = RowOfKey(key);
    if (!m_bRedraw) {
        // Painting is stopped (a mass change): only the row's texts change.
        if (row < 0) {
            AppendKey(key);
            MarkUnsorted();
            m_pSink->SetRowCount(GetRowCount());
        } else {
            m_pSink->RedrawRows(row, row);
        }
        return;
    }
    if (m_bSorted) {
        // The rows are in order: the record's one row moves to its place
        // (or a new row goes there) instead of the whole list being sorted.
        std::vector<int> sel = m_pSink->GetSelectedRows();
        // The selection is saved as keys before m_keys changes, because the erase and insert below
        // shift the row numbers in between.
        std::vector<uint32_t> keep;
        for (size_t i = 1; i < sel.size(); ++i)       // the first selected row is cleared
            if (sel[i] != row)
                keep.push_back(GetRowKey(sel[i]));
        // The old row has to go before the search: its record already has new values, so the row
        // may be out of order and would mislead the binary search.
        if (row >= 0)
            m_keys.erase(m_keys.begin() + row);
        const int pos = SortedInsertPos(key);
        m_keys.insert(m_keys.begin() + pos, key);
        m_indexValid = false;
        // Key order survives only if the key fits strictly between its new neighbours; RowOfKey
        // relies on the flag for its binary search.
        if (m_bKeyOrder && ((pos > 0 && m_keys[pos - 1] >= key) ||
                            (pos + 1 < GetRowCount() && m_keys[pos + 1] <= key)))
            m_bKeyOrder = false;
        if (row < 0)
            m_pSink->SetRowCount(GetRowCount());
        // Only rows between the old and the new place have changed. A move from row 5 to row 2
        // redraws rows 2 to 5; a new row at 2 shifts everything below it, so the redraw runs to
        // the last row.
        const int lo = row < 0 ? pos : std::min(pos, row);
        const int hi = row < 0 ? GetRowCount() - 1 : std::max(pos, row);
        m_pSink->RedrawRows(lo, hi);
        std::vector<int> rows = RowsOfKeys(keep);
        rows.push_back(pos);
        std::sort(rows.begin(), rows.end());
        m_pSink->SetSelectedRows(rows);
        m_pSink->SelectRow(pos, false, true);
        return;
    }
    if (row < 0) {
        AppendKey(key);
        row = GetRowCount() - 1;
        m_pSink->SetRowCount(GetRowCount());
    } else {
        m_pSink->RedrawRows(row, row);
    }
    MarkUnsorted();
    // Selecting before the sort is enough, as Sort brings the selection along to the record's
    // final row.
    m_pSink->SelectRow(row, true, false);
    Sort(m_nSortColumn, true);
}

// Removing a row disturbs neither the sort order nor the key order, so just the index is
// discarded. An unknown key returns false without touching the sink.
bool CRecordListModel::DeleteRowByKey(uint32_t key)
{
    const int row = RowOfKey(key);
    if (row < 0)
        return false;
    std::vector<uint32_t> keep;
    for (int r : m_pSink->GetSelectedRows())
        if (r != row)
            keep.push_back(GetRowKey(r));
    m_keys.erase(m_keys.begin() + row);
    m_indexValid = false;
    m_pSink->SetRowCount(GetRowCount());
    m_pSink->SetSelectedRows(RowsOfKeys(keep));
    return true;
}

// Common end of the three removal methods. `drop` holds one flag per current row, so it must be
// built from m_keys as it stands, with no row change in between.
void CRecordListModel::ReportRemoval(std::vector<uint8_t>& drop)
{
    // Walks the rows from the last to the first, as a person would see the
    // rows go; the progress is the share of rows walked.
    CRecordUi& ui = GetRecordUi();
    ui.StatusText(IDS_DELETING_RECORDS);
    // The former state is remembered so that a removal inside a larger mass change does not turn
    // painting back on too early.
    const bool redraw = m_bRedraw;
    SetRedraw(false);
    std::vector<uint32_t> keepSelected;
    {
        std::vector<int> sel = m_pSink->GetSelectedRows();
        for (int r : sel)
            if (r >= 0 && r < GetRowCount() && !drop[static_cast<size_t>(r)])
                keepSelected.push_back(GetRowKey(r));
    }
    const size_t n = m_keys.size();
    int reported = 0;
    size_t w = 0;
    // Compacts in place: w never passes r, so no key is overwritten before it has been read. Keys
    // 3, 5, 7, 9 with 5 dropped become 3, 7, 9 in one pass, instead of one erase per removed row.
    for (size_t r = 0; r < n; ++r) {
        if (!drop[r])
            m_keys[w++] = m_keys[r];
        const int percent = n ? static_cast<int>((r + 1) * 100 / n) : 100;
        if (percent > reported) {
            reported = percent;
            ui.Progress(percent);
        }
    }
    m_keys.resize(w);
    // The remaining rows keep their order.
    m_indexValid = false;
    m_pSink->SetRowCount(GetRowCount());
    m_pSink->SetSelectedRows(RowsOfKeys(keepSelected));
    // If the rows were sorted before, the Sort started here returns at once, since removal keeps
    // the order.
    if (redraw)
        SetRedraw(true);
    m_pSink->AfterRemoval();
    ui.Progress(0);
    ui.StatusText(IDS_DONE);
}

// Both ends belong to the range; if first is greater than last, no row is dropped.
void CRecordListModel::RemoveRowsInRange(uint32_t first, uint32_t last)
{
    std::vector<uint8_t> drop(m_keys.size(), 0);
    for (size_t r = 0; r < m_keys.size(); ++r)
        drop[r] = m_keys[r] >= first && m_keys[r] <= last;
    ReportRemoval(drop);
}

void CRecordListModel::RemoveSelectedRows()
{
    std::vector<uint8_t> drop(m_keys.size(), 0);
    for (int r : m_pSink->GetSelectedRows())
        if (r >= 0 && r < GetRowCount())
            drop[static_cast<size_t>(r)] = 1;
    ReportRemoval(drop);
}

// The keys are sorted so that each row costs one binary search instead of a walk through the list.
// Duplicates and keys without a row do no harm.
void CRecordListModel::RemoveKeys(std::vector<uint32_t> keys)
{
    std::sort(keys.begin(), keys.end());
    std::vector<uint8_t> drop(m_keys.size(), 0);
    for (size_t r = 0; r < m_keys.size(); ++r)
        drop[r] = std::binary_search(keys.begin(), keys.end(), m_keys[r]);
    ReportRemoval(drop);
}

// Clears the selection while the rows still exist, then asks for the memory back as well. An empty
// list counts as being in key order, which AppendKey needs as its starting state.
void CRecordListModel::RemoveAllRows()
{
    m_pSink->HideWindow();
    m_pSink->SetSelectedRows(std::vector<int>());
    m_keys.clear();
    m_keys.shrink_to_fit();
    MarkUnsorted();
    m_bKeyOrder = true;
    m_pSink->SetRowCount(0);
}

// Unlike RemoveAllRows this keeps the vector's capacity, and it makes no call to the sink when
// there are no rows.
void CRecordListModel::ClearRows()
{
    if (m_keys.empty())
        return;
    m_pSink->SetSelectedRows(std::vector<int>());
    m_keys.clear();
    MarkUnsorted();
    m_bKeyOrder = true;
    m_pSink->SetRowCount(0);
}

// ---- sorting ----

void CRecordListModel::SetRedraw(bool on)
{
    m_pSink->SetControlRedraw(on);
    m_bRedraw = on;
    if (on && !m_keys.empty())
        Sort(m_nSortColumn, true);
}

// Clicks that arrive during a sort are ignored. Sort is called with keepColumn false, since
// otherwise m_bSorted would end it before the new direction or column took effect.
void CRecordListModel::HeadingClick(int column)
{
    if (m_bSorting || column < 0 || column >= GetColumnCount())
        return;
    m_bAscending = column == m_nSortColumn ? !m_bAscending : true;
    Sort(column, false);
    m_nSortColumn = column;
}

// Strict order used for placing a single row, matching the comparison in Sort. Equal cells fall
// back on the key except in column 0, and descending order turns that around too: with equal
// texts, key 5 comes before 9 ascending and after it descending. Two equal entries give false in
// both directions.
bool CRecordListModel::RowBefore(uint32_t keyA, int64_t numA, const std::string& textA, uint32_t keyB,
                                 int64_t numB, const std::string& textB, SortKind kind) const
{
    int c;
    if (kind == SortKind::Text) {
        c = textA.compare(textB);
        c = c < 0 ? -1 : c > 0 ? 1 : 0;
    } else {
        c = numA < numB ? -1 : numA > numB ? 1 : 0;
    }
    if (c == 0 && m_nSortColumn != 0)
        c = keyA < keyB ? -1 : keyA > keyB ? 1 : 0;
    return m_bAscending ? c < 0 : c > 0;
}

namespace {

// The sort key of one cell: numbers as their number key, texts as the
// sink's key.
struct CellKey {
    int64_t num = 0;
    std::string text;
};

} // namespace

// Lower-bound search for the first row that does not come before the record. The rows must already
// be sorted by m_nSortColumn in the current direction, without the record's own row. It builds
// about log2(n) cell texts, some 10 for 1000 rows, where a full sort reads the whole table.
int CRecordListModel::SortedInsertPos(uint32_t key) const
{
    const SortKind kind = SortKindOf(m_nSortColumn);
    auto cellKey = [&](const std::string& text) {
        CellKey k;
        if (kind == SortKind::Text)
            k.text = m_pSink->TextSortKey(text);
        else
            k.num = NumberKeyOf(kind, text);
        return k;
    };
    // A record that is gone, or whose member cannot be read, is placed by the key of an empty
    // text, as Sort does.
    CRecord* rec = m_pTable ? m_pTable->PeekByKey(key) : nullptr;
    std::string own;
    if (rec && m_nSortColumn < GetColumnCount()) {
        CMemberValueBuf v;
        if (rec->GetMember(m_columns[static_cast<size_t>(m_nSortColumn)].memberId, &v) == RC_OK)
            own = ValueToText(v, true);
    }
    const CellKey mine = cellKey(own);
    int lo = 0, hi = GetRowCount();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        const CellKey other = cellKey(GetCellText(mid, m_nSortColumn));
        const uint32_t otherKey = GetRowKey(mid);
        if (RowBefore(otherKey, other.num, other.text, key, mine.num, mine.text, kind))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Sorts in four steps: read one value per table record, link each row to its value, sort row
// numbers, and rebuild m_keys from them. With keepColumn the call is a request to restore order
// and ends early if the rows are sorted; without it the sort always goes on to the work.
void CRecordListModel::Sort(int column, bool keepColumn)
{
    if (!m_bRedraw || m_bSorting)
        return;
    if (column < 0 || column >= GetColumnCount())
        return;
    if (keepColumn) {
        m_nSortColumn = column;
        if (m_bSorted)
            return;
    }
    // Set before the first call to the sink, because BeginSort may pump messages and a heading
    // click or another sort could otherwise start inside this one.
    m_bSorting = true;
    const SortKind kind = SortKindOf(column);
    const uint16_t columnType = m_columns[static_cast<size_t>(column)].type;
    // Resets the captions to remove the old direction mark; FinishSort then marks the sorted
    // column.
    for (int c = 0; c < GetColumnCount(); ++c)
        m_pSink->SetHeading(c, m_columns[static_cast<size_t>(c)].caption);

    const int rows = GetRowCount();
    const bool withProgress = rows > kSortProgressRows;
    m_pSink->BeginSort(rows, withProgress);

    // Selected rows follow their records.
    std::vector<uint32_t> selectedKeys;
    for (int r : m_pSink->GetSelectedRows())
        selectedKeys.push_back(GetRowKey(r));

    // Rows in key order sorted by the key column: the order is known.
    if (column == 0 && m_bKeyOrder && kind == SortKind::Signed && columnType != MT_BARCODE &&
        KeyColumnShowsKeys()) {
        // Ascending keys 3, 7, 9 need no change, and reversed they are the descending order, so no
        // record has to be read beyond the two checked rows.
        if (!m_bAscending)
            std::reverse(m_keys.begin(), m_keys.end());
        FinishSort(column, selectedKeys, withProgress);
        return;
    }

    // Read every record's cell once, in table order (the records one after
    // the other); text keys go into one block of memory.
    const uint16_t memberId = m_columns[static_cast<size_t>(column)].memberId;
    const int count = std::max(m_pTable->GetRecordCount(), 0);
    // The extra slot after the table's records takes the value of an empty cell, so the comparison
    // needs no special case for rows whose record is gone.
    const size_t missing = static_cast<size_t>(count);   // the value index of a row without a record
    std::vector<uint32_t> tableKeys(static_cast<size_t>(count));
    std::vector<int64_t> values(static_cast<size_t>(count) + 1, 0);   // numbers, or text-key prefixes
    std::string arena;                                                 // text keys, one after the other
    std::vector<uint32_t> offsets;
    if (kind == SortKind::Text)
        offsets.reserve(static_cast<size_t>(count) + 2);
    auto numberOf = [kind](const std::string& t) { return NumberKeyOf(kind, t); };
    // Must run exactly once per record in table order, because the i-th offset is where the i-th
    // text begins.
    auto addText = [&](size_t at, const std::string& t) {
        (void)at;
        offsets.push_back(static_cast<uint32_t>(arena.size()));
        arena += m_pSink->TextSortKey(t);
    };
    const int step = std::max(1, count / 100);
    for (int i = 0; i < count; ++i) {
        // Reading counts as the first half of the progress: with 1000 rows and records, record 500
        // reports 250. FinishSort reports the full number.
        if (withProgress && i % step == 0)
            m_pSink->SortProgress(static_cast<int>(static_cast<int64_t>(i) * rows / std::max(count, 1) / 2));
        CRecord* rec = m_pTable->GetAt(i);
        const size_t at = static_cast<size_t>(i);
        tableKeys[at] = rec ? rec->GetKey() : 0;
        std::string t;
        bool done = false;
        if (rec) {
            CMemberValueBuf v;
            if (rec->GetMember(memberId, &v) == RC_OK) {
                if (kind == SortKind::Signed &&
                    (v.type == MT_BYTE || v.type == MT_WORD || v.type == MT_DWORD)) {
                    // Small whole numbers read as their text would.
                    values[at] = ValueToInt64Plain(v);
                    done = true;
                } else if (kind == SortKind::Signed && v.type == MT_BARCODE) {
                    // The barcode's digits, read as a signed number, stop at its largest value.
                    const uint64_t b = static_cast<uint64_t>(ValueToInt64Plain(v));
                    values[at] = b > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(b);
                    done = true;
                } else if (kind == SortKind::Text || !FastNumberText(v, t)) {
                    t = ValueToText(v, true);
                }
            }
        }
        // `done` is set only for Signed columns, so a text column never skips addText and its
        // offsets stay in step with the records.
        if (done)
            continue;
        if (kind == SortKind::Text)
            addText(at, t);
        else
            values[at] = numberOf(t);
    }
    if (kind == SortKind::Text) {
        addText(missing, std::string());
        // The closing offset gives the last text an end as well: text i runs from offsets[i] to
        // offsets[i + 1]. Key lengths of 2, 1 and 0 give the offsets 0, 2, 3, 3.
        offsets.push_back(static_cast<uint32_t>(arena.size()));
        // The eight bytes after the part every key shares, as a number,
        // decide most comparisons without reading the keys.
        // (The entry of a row without a record is left out: it is empty.)
        size_t common = count > 0 ? offsets[1] - offsets[0] : 0;
        for (size_t i = 1; i < static_cast<size_t>(count) && common > 0; ++i) {
            const size_t len = offsets[i + 1] - offsets[i];
            size_t k = 0;
            const size_t limit = std::min(common, len);
            while (k < limit && arena[offsets[0] + k] == arena[offsets[i] + k])
                ++k;
            common = k;
        }
        for (size_t i = 0; i + 1 < offsets.size(); ++i) {
            const size_t len = offsets[i + 1] - offsets[i];
            uint64_t prefix = 0;
            // The first byte ends up highest, so comparing the numbers is comparing the bytes in
            // order. Short keys are filled with zeros, and a tie this causes is settled by the
            // full comparison.
            for (size_t k = common; k < common + 8; ++k)
                prefix = prefix << 8 | (k < len ? static_cast<unsigned char>(arena[offsets[i] + k]) : 0u);
            // Flipping the top bit makes signed comparison follow unsigned byte order: a prefix of
            // 0 becomes the smallest int64_t and one of all ones the largest. Without it, bytes
            // from 128 up would sort first.
            values[i] = static_cast<int64_t>(prefix ^ 0x8000000000000000ull);
        }
    } else {
        values[missing] = numberOf(std::string());
    }

    // Each row's record, by its key (the table is in key order).
    std::vector<uint32_t> valueOf(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        const uint32_t key = m_keys[static_cast<size_t>(r)];
        // With table keys 3, 7, 9 a row of key 7 gets index 1, while key 8 is not found and gets
        // index 3, the spare slot.
        auto it = std::lower_bound(tableKeys.begin(), tableKeys.end(), key);
        valueOf[static_cast<size_t>(r)] = it != tableKeys.end() && *it == key
                                              ? static_cast<uint32_t>(it - tableKeys.begin())
                                              : static_cast<uint32_t>(missing);
    }
    // Swapping with an empty vector releases the memory before the sort's own buffers are
    // allocated.
    std::vector<uint32_t>().swap(tableKeys);

    std::vector<int> order(static_cast<size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    const bool ascending = m_bAscending;
    const bool secondByKey = column != 0;
    const std::vector<uint32_t>& keys = m_keys;
    const char* base = arena.data();
    auto before = [&](int a, int b) {
        const uint32_t va = valueOf[static_cast<size_t>(a)], vb = valueOf[static_cast<size_t>(b)];
        const int64_t na = values[va], nb = values[vb];
        int c = na < nb ? -1 : na > nb ? 1 : 0;
        // Numbers are complete in `values`, so only texts need a second look, and two rows sharing
        // one entry are equal without it. If one key is the beginning of the other, the shorter
        // comes first.
        if (c == 0 && kind == SortKind::Text && va != vb) {
            // Equal first eight bytes: the whole keys decide.
            const size_t la = offsets[va + 1] - offsets[va], lb = offsets[vb + 1] - offsets[vb];
            const int m = std::memcmp(base + offsets[va], base + offsets[vb], std::min(la, lb));
            c = m < 0 ? -1 : m > 0 ? 1 : la < lb ? -1 : la > lb ? 1 : 0;
        }
        if (c == 0 && secondByKey) {
            const uint32_t ka = keys[static_cast<size_t>(a)], kb = keys[static_cast<size_t>(b)];
            c = ka < kb ? -1 : ka > kb ? 1 : 0;
        }
        // Equal entries must give false in both directions, as std::sort requires a strict order.
        return ascending ? c < 0 : c > 0;
    };
    // Ties are broken by the key (the key column has none): the order is total.
    std::sort(order.begin(), order.end(), before);
    std::vector<uint32_t> sorted(static_cast<size_t>(rows));
    for (int k = 0; k < rows; ++k)
        sorted[static_cast<size_t>(k)] = m_keys[static_cast<size_t>(order[static_cast<size_t>(k)])];
    m_keys.swap(sorted);
    FinishSort(column, selectedKeys, withProgress);
}

// Shared end of the quick and the full sort. The flags are set before RowsOfKeys is called,
// because RowOfKey picks its way of searching by them and would otherwise use an index of the old
// order.
void CRecordListModel::FinishSort(int column, const std::vector<uint32_t>& selectedKeys, bool withProgress)
{
    if (withProgress)
        m_pSink->SortProgress(GetRowCount());
    m_bSorted = true;
    m_indexValid = false;
    m_bKeyOrder = column == 0 && m_bAscending;
    m_pSink->SetSelectedRows(RowsOfKeys(selectedKeys));
    m_pSink->RedrawRows(-1, -1);
    m_pSink->EndSort();
    const std::string& caption = m_columns[static_cast<size_t>(column)].caption;
    m_pSink->SetHeading(column, (m_bAscending ? "/ " : "\\ ") + caption);
    // Cleared last, so that the sink calls above still count as part of the sort and cannot start
    // another.
    m_bSorting = false;
}

bool CRecordListModel::KeyColumnShowsKeys() const
{
    // The first column shows the record's key; checked on the first and the
    // last row before the sort relies on it.
    for (int row : {0, GetRowCount() - 1}) {
        if (row < 0)
            continue;
        if (ReadSignedKey(GetCellText(row, 0)) != static_cast<int64_t>(GetRowKey(row)))
            return false;
    }
    return true;
}

// ---- finding rows ----

void CRecordListModel::BuildIndex() const
{
    m_index.resize(m_keys.size());
    for (size_t r = 0; r < m_keys.size(); ++r)
        m_index[r] = {m_keys[r], static_cast<int>(r)};
    std::sort(m_index.begin(), m_index.end());
    m_indexValid = true;
}

// Picks the cheapest way that is valid: binary search in m_keys when in key order, a walk for a
// single look while painting, or else the index. With painting off many lookups tend to follow one
// another, so building the index pays.
int CRecordListModel::RowOfKey(uint32_t key) const
{
    if (m_keys.empty())
        return -1;
    if (m_bKeyOrder) {
        // Rows in ascending key order.
        auto it = std::lower_bound(m_keys.begin(), m_keys.end(), key);
        if (it != m_keys.end() && *it == key)
            return static_cast<int>(it - m_keys.begin());
        return -1;
    }
    if (!m_indexValid && m_bRedraw) {
        // One look from the top costs less than building the index.
        auto it = std::find(m_keys.begin(), m_keys.end(), key);
        return it == m_keys.end() ? -1 : static_cast<int>(it - m_keys.begin());
    }
    if (!m_indexValid)
        BuildIndex();
    // The smallest int as the row puts the probe before any real pair of that key. Rows 7, 9, 3
    // give the index (3,2), (7,0), (9,1), and a search for 7 lands on (7,0), which is row 0.
    auto it = std::lower_bound(m_index.begin(), m_index.end(), std::make_pair(key, std::numeric_limits<int>::min()));
    if (it != m_index.end() && it->first == key)
        return it->second;
    return -1;
}

// Returns the rows in ascending order and silently leaves out keys that have no row. For more than
// 8 keys the index is built first, as otherwise each key could cost a walk through all rows.
std::vector<int> CRecordListModel::RowsOfKeys(const std::vector<uint32_t>& keys) const
{
    std::vector<int> rows;
    if (keys.size() > 8 && !m_bKeyOrder && !m_indexValid)
        BuildIndex();
    for (uint32_t k : keys) {
        const int r = RowOfKey(k);
        if (r >= 0)
            rows.push_back(r);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Takes a snapshot of the selected rows, so changes of selection during the walk do not affect it.
// It holds row numbers, not keys, so the rows should not be reordered between the steps.
bool CRecordListModel::GetFirstSelectedKey(uint32_t& key)
{
    m_walk = m_pSink->GetSelectedRows();
    m_nSelPos = 0;
    return GetNextSelectedKey(key);
}

bool CRecordListModel::GetNextSelectedKey(uint32_t& key)
{
    // Row numbers that no longer exist are passed over. At the end the key is set to 0, but the
    // return value is what tells the end, since 0 may also be a key.
    while (m_nSelPos < static_cast<int>(m_walk.size())) {
        const int row = m_walk[static_cast<size_t>(m_nSelPos++)];
        if (row >= 0 && row < GetRowCount()) {
            key = GetRowKey(row);
            return true;
        }
    }
    key = 0;
    return false;
}

void CRecordListModel::SelectKey(uint32_t key)
{
    const int row = RowOfKey(key);
    if (row >= 0)
        m_pSink->SelectRow(row, true, false);
}

// With rows 4 and 6 selected the answer is 5. The result is also stored in m_nSelPos, which the
// selection walk uses as its position.
int CRecordListModel::FirstSelectedPosition()
{
    std::vector<int> sel = m_pSink->GetSelectedRows();
    m_nSelPos = sel.empty() ? 0 : sel.front() + 1;
    return m_nSelPos;
}
