// CTabCtrl: a view of a tab control with the calls the tabbed dialogs use.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "framework/win/Wnd.h"

// Passes tab operations as messages to the control in m_hWnd, which keeps the tabs; only their
// texts are set and read here. SetCurSel returns the previously selected index and makes the
// control send no TCN_SELCHANGE, so code that selects a tab must also switch the page itself.
class CTabCtrl : public CWnd {
public:
    using CWnd::CWnd;

    int InsertItem(int index, const char* text)
    {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        // TCITEMA has one non-const text pointer for both directions; inserting only reads it.
        // Null becomes an empty label.
        item.pszText = const_cast<char*>(text ? text : "");
        return static_cast<int>(SendMessage(TCM_INSERTITEMA, static_cast<WPARAM>(index),
                                            reinterpret_cast<LPARAM>(&item)));
    }
    int GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
    int SetCurSel(int index) { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(index))); }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
    CString GetItemText(int index) const
    {
        // Starts empty, so an index without a tab gives "". Texts are limited to 255 characters.
        char buf[256] = "";
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = buf;
        item.cchTextMax = sizeof buf;
        SendMessage(TCM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        return CString(buf);
    }
};
