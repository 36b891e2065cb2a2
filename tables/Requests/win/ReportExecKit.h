// What the report request dialogs share: radio groups by their buttons'
// ids, the id lists of the groups and which reports offer what.
#pragma once

#include <windows.h>

#include <initializer_list>

#include "resources/Requests.h"
#include "tables/Requests/RequestTables.h"

namespace reqkit {

inline void SetRadio(HWND dlg, std::initializer_list<int> ids, int index)
{
    int i = 0;
    for (int id : ids)
        ::CheckDlgButton(dlg, id, i++ == index ? BST_CHECKED : BST_UNCHECKED);
}

// The index of the checked button; the first when none is.
inline int GetRadio(HWND dlg, std::initializer_list<int> ids)
{
    int i = 0;
    for (int id : ids) {
        if (::IsDlgButtonChecked(dlg, id) == BST_CHECKED)
            return i;
        ++i;
    }
    return 0;
}

inline void ShowItem(HWND dlg, int id, bool show) { ::ShowWindow(::GetDlgItem(dlg, id), show ? SW_SHOW : SW_HIDE); }

inline const std::initializer_list<int> kPeriod = {IDC_REQ_DAILY, IDC_REQ_MONTHLY};
inline const std::initializer_list<int> kReport = {IDC_REQ_Z, IDC_REQ_X};
inline const std::initializer_list<int> kPrint2 = {IDC_REQ_PRINT_1, IDC_REQ_PRINT_2};
inline const std::initializer_list<int> kPrint2Alt = {IDC_REQ_PRINT_1, IDC_REQ_PRINT_2_ALT};

// The print choice of dialog 190. The Czech module's template numbers its
// second button 1083 (1083 is no other control there): without this the
// choice "print" would never be seen and always go out as "do not print".
inline const std::initializer_list<int>& PrintChoices(HWND dlg)
{
    return ::GetDlgItem(dlg, IDC_REQ_PRINT_2) ? kPrint2 : kPrint2Alt;
}
inline const std::initializer_list<int> kPrint3 = {IDC_REQ_PRINT_1, IDC_REQ_PRINT_2, IDC_REQ_PRINT_3};
inline const std::initializer_list<int> kMode = {IDC_REQ_MODE_R, IDC_REQ_MODE_T};

// The monthly report is offered for the department, surcharge/discount,
// payment, cashier, table and hourly reports only.
inline bool HasMonthly(int type)
{
    return type != TT_EXEC_PLU && type != TT_EXEC_CUSTOMER && type != TT_EXEC_PLU_STOCK;
}

// The PLU stock report is always an X report.
inline bool HasZ(int type) { return type != TT_EXEC_PLU_STOCK; }

}  // namespace reqkit
