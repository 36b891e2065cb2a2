/*
 * Keeps a heap-allocated GridRowData behind the rows of a list view and hands callers the value
 * stored in it, not the pointer. InsertItem creates the record, and the row owns it until the row
 * is deleted or the window goes. Code that handles the pointer itself calls the CListCtrl methods
 * directly, since this class's GetItem and SetItem translate lParam. MoveItem and SortByType carry
 * texts, image, state and record pointer from row to row. Painting is separate: OnChildNotify
 * passes custom-draw notifications to OnCustomDraw, which colours selected rows.
 */
#include "records/win/GridListCtrl.h"

#include <string>
#include <vector>

#include "records/SortKeys.h"

namespace {
const int kTextMax = 1024;

// A snapshot of one row, taken before rows are overwritten. The record pointer is kept, not a copy
// of the record, so whichever row receives it becomes the record's owner.
struct SavedRow {
    std::vector<std::string> texts;
    int image = 0;
    UINT state = 0;
    LPARAM data = 0;   // the row's record, as the list view keeps it
};
}  // namespace

CGridListCtrl::CGridListCtrl()
    : m_selBk(GetSysColor(COLOR_HIGHLIGHT)), m_selText(GetSysColor(COLOR_HIGHLIGHTTEXT))
{
}

CGridListCtrl::~CGridListCtrl()
{
    // Virtual calls made while the base destructor runs no longer reach this class's WindowProc,
    // so the records of a window that still exists are freed here.
    if (m_hWnd && ::IsWindow(m_hWnd))
        FreeAllRowData();
}

GridRowData* CGridListCtrl::RowData(int row) const
{
    if (!ValidRow(row))
        return nullptr;
    // Calls the base GetItem because this class's own would replace lParam with the caller's
    // value. The result is also null for a row whose record FreeAllRowData has released.
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (!CListCtrl::GetItem(&item))
        return nullptr;
    return reinterpret_cast<GridRowData*>(item.lParam);
}

int CGridListCtrl::InsertItem(const LVITEMA* item)
{
    if (!item || !m_hWnd)
        return -1;
    GridRowData* data = new GridRowData;
    // Works on a copy, so the caller's structure keeps its own mask and lParam.
    LVITEMA copy = *item;
    if (copy.mask & LVIF_PARAM) {
        data->itemData = static_cast<DWORD_PTR>(copy.lParam);
        data->supplied = 1;
    }
    copy.mask |= LVIF_PARAM;
    copy.lParam = reinterpret_cast<LPARAM>(data);
    int row = CListCtrl::InsertItem(&copy);
    // A failed insert leaves no row to own the record.
    if (row < 0)
        delete data;
    return row;
}

int CGridListCtrl::InsertItem(UINT mask, int row, const char* text, UINT state, UINT stateMask,
                              int image, LPARAM itemData)
{
    LVITEMA item = {};
    item.mask = mask;
    item.iItem = row;
    item.pszText = const_cast<char*>(text ? text : "");
    item.state = state;
    item.stateMask = stateMask;
    item.iImage = image;
    item.lParam = itemData;
    return InsertItem(&item);
}

int CGridListCtrl::InsertItem(int row, const char* text)
{
    return InsertItem(LVIF_TEXT, row, text, 0, 0, 0, 0);
}

BOOL CGridListCtrl::SetItem(const LVITEMA* item)
{
    if (!item || !ValidRow(item->iItem))
        return FALSE;
    LVITEMA copy = *item;
    if (copy.mask & LVIF_PARAM) {
        // The value goes into the existing record. Passed on as lParam, it would overwrite the
        // row's pointer to that record, and a later delete would act on the caller's value.
        GridRowData* data = RowData(copy.iItem);
        if (!data)
            return FALSE;
        data->itemData = static_cast<DWORD_PTR>(copy.lParam);
        data->supplied = 1;
        // The list view's own item data keeps pointing at the record.
        copy.mask &= ~LVIF_PARAM;
        if (copy.mask == 0)
            return TRUE;
    }
    return CListCtrl::SetItem(&copy);
}

BOOL CGridListCtrl::SetItem(int row, int subItem, UINT mask, const char* text, int image, UINT state,
                            UINT stateMask, LPARAM itemData)
{
    LVITEMA item = {};
    item.mask = mask;
    item.iItem = row;
    item.iSubItem = subItem;
    item.pszText = const_cast<char*>(text ? text : "");
    item.iImage = image;
    item.state = state;
    item.stateMask = stateMask;
    item.lParam = itemData;
    return SetItem(&item);
}

BOOL CGridListCtrl::GetItem(LVITEMA* item) const
{
    if (!item || !ValidRow(item->iItem))
        return FALSE;
    if (!CListCtrl::GetItem(item))
        return FALSE;
    if (item->mask & LVIF_PARAM) {
        const GridRowData* data = reinterpret_cast<const GridRowData*>(item->lParam);
        // Puts the caller's value in place of the record pointer. When none was given, the cleared
        // LVIF_PARAM bit tells this apart from a stored 0, which GetItemData cannot do.
        if (data && data->supplied) {
            item->lParam = static_cast<LPARAM>(data->itemData);
        } else {
            item->lParam = 0;
            item->mask &= ~LVIF_PARAM;
        }
    }
    return TRUE;
}

DWORD_PTR CGridListCtrl::GetItemData(int row) const
{
    const GridRowData* data = RowData(row);
    return data && data->supplied ? data->itemData : 0;
}

BOOL CGridListCtrl::SetItemData(int row, DWORD_PTR value)
{
    GridRowData* data = RowData(row);
    if (!data)
        return FALSE;
    data->itemData = value;
    data->supplied = 1;
    return TRUE;
}

BOOL CGridListCtrl::DeleteItem(int row)
{
    // The pointer has to be fetched before the row goes. It is deleted after the list view
    // confirms the removal, because a row that stays still refers to it.
    GridRowData* data = RowData(row);
    if (!ValidRow(row))
        return FALSE;
    BOOL ok = CListCtrl::DeleteItem(row);
    if (ok)
        delete data;
    return ok;
}

void CGridListCtrl::FreeAllRowData()
{
    // An owner-data (virtual) list keeps no rows of its own: its owner
    // supplies every cell, and there is no row record to free.
    if (m_hWnd && (GetStyle() & LVS_OWNERDATA))
        return;
    const int n = GetItemCount();
    for (int row = 0; row < n; ++row) {
        LVITEMA item = {};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        if (CListCtrl::GetItem(&item)) {
            delete reinterpret_cast<GridRowData*>(item.lParam);
            // If the rows outlive this pass, RowData returns null for them and a later pass
            // deletes null, which does nothing.
            item.lParam = 0;
            CListCtrl::SetItem(&item);
        }
    }
}

BOOL CGridListCtrl::DeleteAllItems()
{
    if (!m_hWnd)
        return FALSE;
    // One pass over the rows frees their records; the list view then drops
    // every row at once.
    FreeAllRowData();
    return CListCtrl::DeleteAllItems();
}

int CGridListCtrl::InsertColumn(int column, const char* heading, int format, int width, int subItem)
{
    LVCOLUMNA col = {};
    col.mask = LVCF_FMT | LVCF_TEXT;
    col.fmt = format;
    col.pszText = const_cast<char*>(heading ? heading : "");
    // -1 means not given: the mask bit stays off and the list view uses its default. A width of 0
    // is passed on as a real value.
    if (width != -1) {
        col.mask |= LVCF_WIDTH;
        col.cx = width;
    }
    if (subItem != -1) {
        col.mask |= LVCF_SUBITEM;
        col.iSubItem = subItem;
    }
    return InsertColumn(column, &col);
}

int CGridListCtrl::InsertColumn(int column, const LVCOLUMNA* col)
{
    if (!m_hWnd || !col)
        return -1;
    return CListCtrl::InsertColumn(column, col);
}

bool CGridListCtrl::MoveItem(int first, int second)
{
    if (!ValidRow(first) || !ValidRow(second))
        return false;
    if (first == second)
        return true;
    const int columns = GetColumnCount() > 0 ? GetColumnCount() : 1;
    SavedRow rows[2];
    const int index[2] = {first, second};
    for (int k = 0; k < 2; ++k) {
        for (int c = 0; c < columns; ++c)
            rows[k].texts.push_back(GetItemText(index[k], c).str());
        LVITEMA item = {};
        item.mask = LVIF_IMAGE | LVIF_STATE | LVIF_PARAM;
        item.iItem = index[k];
        item.stateMask = static_cast<UINT>(-1);
        CListCtrl::GetItem(&item);
        rows[k].image = item.iImage;
        rows[k].state = item.state;
        rows[k].data = item.lParam;
    }
    // Both rows were read before this first write. For k = 0 the row first takes rows[1], for k =
    // 1 the row second takes rows[0]; the pointers swap with the texts, so each record has one row
    // again.
    for (int k = 0; k < 2; ++k) {
        const SavedRow& from = rows[1 - k];
        for (int c = 0; c < columns; ++c)
            SetItemText(index[k], c, from.texts[static_cast<size_t>(c)].c_str());
        LVITEMA item = {};
        item.mask = LVIF_IMAGE | LVIF_STATE | LVIF_PARAM;
        item.iItem = index[k];
        item.iImage = from.image;
        item.state = from.state;
        // With the full mask, selection and focus follow the contents to the other row.
        item.stateMask = static_cast<UINT>(-1);
        item.lParam = from.data;
        CListCtrl::SetItem(&item);
    }
    return true;
}

bool CGridListCtrl::SortByType(int column, int kind, int secondColumn, bool secondNumeric, bool ascending,
                               int first, int last)
{
    if (!m_hWnd)
        return false;
    GridSortSpec spec;
    spec.column = column;
    spec.kind = kind;
    spec.secondColumn = secondColumn;
    spec.secondNumeric = secondNumeric;
    spec.ascending = ascending;
    spec.first = first;
    spec.last = last;
    const int columns = GetColumnCount();
    if (!ResolveGridSort(GetItemCount(), columns, spec))
        return false;

    // Read every row of the range once: texts of all columns, image, state
    // and the row's record.
    const int n = spec.last - spec.first + 1;
    // n is counted from spec, not from the arguments, since last may arrive as -1 for the last
    // row. Rows 2 to 5 give n = 4.
    std::vector<SavedRow> rows(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        SavedRow& r = rows[static_cast<size_t>(k)];
        const int row = spec.first + k;
        r.texts.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c)
            r.texts.push_back(GetItemText(row, c).str());
        LVITEMA item = {};
        item.mask = LVIF_IMAGE | LVIF_STATE | LVIF_PARAM;
        item.iItem = row;
        item.stateMask = static_cast<UINT>(-1);
        CListCtrl::GetItem(&item);
        r.image = item.iImage;
        r.state = item.state;
        r.data = item.lParam;
    }
    // The sort works on list row numbers, so spec.first is subtracted: with first = 2, row 4 is
    // read from rows[2].
    auto cell = [&](int row, int col) { return rows[static_cast<size_t>(row - spec.first)].texts[static_cast<size_t>(col)]; };
    auto compare = [](const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()); };
    std::vector<int> order = ComputeGridSortOrder(spec, cell, compare, m_progress ? SortProgressFn(m_progress) : SortProgressFn());

    // Write each row that moved, once.
    for (int k = 0; k < n; ++k) {
        // order[k] names the list row whose contents belong at place k. With first = 2 and order
        // {4, 2, 3}, k = 0 gives from = 2, so row 2 takes what row 4 held. The contents come from
        // the snapshot, so rows may be overwritten in any sequence. order has to be a permutation
        // of the range, or a record would end up with two rows or none.
        const int from = order[static_cast<size_t>(k)] - spec.first;
        if (from == k)
            continue;
        const SavedRow& r = rows[static_cast<size_t>(from)];
        const int row = spec.first + k;
        for (int c = 0; c < columns; ++c)
            SetItemText(row, c, r.texts[static_cast<size_t>(c)].c_str());
        LVITEMA item = {};
        item.mask = LVIF_IMAGE | LVIF_STATE | LVIF_PARAM;
        item.iItem = row;
        item.iImage = r.image;
        item.state = r.state;
        item.stateMask = static_cast<UINT>(-1);
        item.lParam = r.data;
        // The base method is needed here: this class's SetItem would store the record pointer as
        // the caller's item data.
        CListCtrl::SetItem(&item);
    }
    return true;
}

LRESULT CGridListCtrl::OnCustomDraw(NMLVCUSTOMDRAW* cd)
{
    switch (cd->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        // Each finer stage has to be asked for: this answer brings CDDS_ITEMPREPAINT per row, and
        // CDRF_NOTIFYSUBITEMDRAW below brings the stage per cell.
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
        const int row = static_cast<int>(cd->nmcd.dwItemSpec);
        // Asks the list view for the selection, because this handler itself clears the
        // CDIS_SELECTED bit in cd.
        const bool selected = (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
        LRESULT r = CDRF_NOTIFYSUBITEMDRAW;
        if (selected) {
            // The list view must not draw its own highlight: the row is
            // painted as unselected, in the control's selection colours.
            m_paintingSelected = 1;
            cd->nmcd.uItemState &= ~(CDIS_SELECTED | CDIS_FOCUS);
            cd->clrText = m_selText;
            cd->clrTextBk = m_selBk;
            r |= CDRF_NOTIFYPOSTPAINT;
        } else {
            cd->clrText = GetTextColor();
            cd->clrTextBk = GetTextBkColor();
        }
        return r;
    }
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
        const int row = static_cast<int>(cd->nmcd.dwItemSpec);
        if ((GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0) {
            cd->nmcd.uItemState &= ~(CDIS_SELECTED | CDIS_FOCUS);
            cd->clrText = m_selText;
            cd->clrTextBk = m_selBk;
        } else {
            cd->clrText = GetTextColor();
            cd->clrTextBk = GetTextBkColor();
        }
        return CDRF_DODEFAULT;
    }
    case CDDS_ITEMPOSTPAINT:
        m_paintingSelected = 0;
        return CDRF_DODEFAULT;
    default:
        return CDRF_DODEFAULT;
    }
}

void CGridListCtrl::OnDestroy() { DeleteAllItems(); }

BOOL CGridListCtrl::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (msg == WM_NOTIFY) {
        NMHDR* hdr = reinterpret_cast<NMHDR*>(lParam);
        if (hdr && hdr->hwndFrom == m_hWnd && hdr->code == NM_CUSTOMDRAW) {
            *result = OnCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
            return TRUE;
        }
    }
    return FALSE;
}

LRESULT CGridListCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Records are freed before the base class handles WM_DESTROY, while the rows and their
    // pointers can still be read.
    if (msg == WM_DESTROY)
        OnDestroy();
    return CListCtrl::WindowProc(msg, wParam, lParam);
}
