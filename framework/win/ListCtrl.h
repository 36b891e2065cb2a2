// CListCtrl: a view of a list view control (report mode is what the program
// uses), with the calls the grid list and the list windows need. Like the
// other control views it owns nothing; a derived wrapper subclasses it.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "framework/win/Wnd.h"

// Turns list view operations into messages sent to m_hWnd through CWnd::SendMessage, so the
// control itself holds rows, columns and texts and no copy is kept here. Rows and columns go by
// zero-based index, and an index shifts when something is inserted or removed before it. A row
// begins with InsertItem; SetItem or SetItemText then fill the further columns of that existing
// row. Calls that take the caller's LVITEMA or LVCOLUMNA pass the pointer straight on, so its mask
// decides which fields count.
class CListCtrl : public CWnd {
public:
    using CWnd::CWnd;

    int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
    // With LVS_OWNERDATA this sets the number of virtual rows, and flags (LVSICF_ values) limit
    // repainting and scrolling. For other lists it only reserves memory and adds no rows.
    BOOL SetItemCount(int count, DWORD flags = 0)
    {
        return static_cast<BOOL>(SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(count), flags));
    }
    // Returns the row the item got, or -1 on failure. In a list with a sort style it can differ
    // from item->iItem, so go on with the returned index.
    int InsertItem(const LVITEMA* item)
    {
        return static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(item)));
    }
    BOOL SetItem(const LVITEMA* item)
    {
        return static_cast<BOOL>(SendMessage(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(item)));
    }
    BOOL GetItem(LVITEMA* item) const
    {
        return static_cast<BOOL>(SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(item)));
    }
    // The rows below move up by one: after row 2 goes, the old row 3 is row 2. A loop that deletes
    // several rows therefore runs from the last to the first.
    BOOL DeleteItem(int row) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(row))); }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }

    // The text of a cell ("" outside the list).
    CString GetItemText(int row, int subItem) const
    {
        char buf[1024];
        LVITEMA item = {};
        item.iSubItem = subItem;
        item.pszText = buf;
        // Room for 1023 characters and the terminator; longer text is cut.
        item.cchTextMax = sizeof buf;
        buf[0] = 0;
        int n = static_cast<int>(SendMessage(LVM_GETITEMTEXTA, static_cast<WPARAM>(row),
                                             reinterpret_cast<LPARAM>(&item)));
        return CString(buf, n > 0 ? n : 0);
    }
    BOOL SetItemText(int row, int subItem, const char* text)
    {
        LVITEMA item = {};
        item.iSubItem = subItem;
        item.pszText = const_cast<char*>(text ? text : "");
        return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTA, static_cast<WPARAM>(row),
                                             reinterpret_cast<LPARAM>(&item)));
    }
    UINT GetItemState(int row, UINT mask) const
    {
        return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(row), mask));
    }
    // Changes only the bits set in mask: state 0 with mask LVIS_SELECTED deselects the row and
    // leaves its focus alone. Row -1 applies the change to all rows.
    BOOL SetItemState(int row, UINT state, UINT mask)
    {
        LVITEMA item = {};
        item.state = state;
        item.stateMask = mask;
        return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                                             reinterpret_cast<LPARAM>(&item)));
    }
    // The search begins after start, so -1 includes row 0, and passing each result back in walks
    // all matches until -1 comes back.
    int GetNextItem(int start, UINT flags) const
    {
        return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(start), MAKELPARAM(flags, 0)));
    }
    int GetSelectedCount() const { return static_cast<int>(SendMessage(LVM_GETSELECTEDCOUNT)); }
    BOOL EnsureVisible(int row, BOOL partialOk)
    {
        return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), partialOk));
    }

    int InsertColumn(int column, const LVCOLUMNA* col)
    {
        return static_cast<int>(SendMessage(LVM_INSERTCOLUMNA, static_cast<WPARAM>(column),
                                            reinterpret_cast<LPARAM>(col)));
    }
    BOOL GetColumn(int column, LVCOLUMNA* col) const
    {
        return static_cast<BOOL>(SendMessage(LVM_GETCOLUMNA, static_cast<WPARAM>(column),
                                             reinterpret_cast<LPARAM>(col)));
    }
    BOOL SetColumn(int column, const LVCOLUMNA* col)
    {
        return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNA, static_cast<WPARAM>(column),
                                             reinterpret_cast<LPARAM>(col)));
    }
    BOOL DeleteColumn(int column) { return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(column))); }
    int GetColumnWidth(int column) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column))); }
    BOOL SetColumnWidth(int column, int width)
    {
        return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0)));
    }
    // The number of columns, from the list's header.
    int GetColumnCount() const
    {
        // The header is a window of its own, so it is asked by its handle and not through this
        // object's SendMessage.
        HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
        return header ? static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    }
    DWORD GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
    // The zero mask (wParam) makes style replace the whole extended style. To add one bit, combine
    // it with GetExtendedStyle() first. Returns the previous style.
    DWORD SetExtendedStyle(DWORD style)
    {
        return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style));
    }
    COLORREF GetTextColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTCOLOR)); }
    COLORREF GetTextBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTBKCOLOR)); }
};
