// The project dialog driven as the user drives it, with window messages:
// its controls, a tab chosen, a row of its list selected.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "framework/win/Dialog.h"
#include "framework/win/TabCtrl.h"
#include "resources/Project.h"

namespace projectdlg {

inline HWND Item(CDialog* d, int id) { return ::GetDlgItem(d->m_hWnd, id); }

inline void ShowTab(CDialog* d, int tab)
{
    CTabCtrl tabs(Item(d, IDC_PROJECT_TAB));
    tabs.SetCurSel(tab);
    tabs.m_hWnd = nullptr;
    NMHDR hdr = {Item(d, IDC_PROJECT_TAB), IDC_PROJECT_TAB, static_cast<UINT>(TCN_SELCHANGE)};
    d->SendMessage(WM_NOTIFY, IDC_PROJECT_TAB, reinterpret_cast<LPARAM>(&hdr));
}

inline void SelectRow(CDialog* d, int row)
{
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageA(Item(d, IDC_PROJECT_LIST), LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(&item));
}

}  // namespace projectdlg
