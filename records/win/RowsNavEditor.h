// The editor of a table whose dialog is only its template and its control
// rows: a CRecordNavDlg made modeless (hidden) from the template, with the
// rows, and nothing of its own. A module's editor factory passes its rows:
//
//   IRecordEditor* CreateDeptEditor(void* parent, int templateId)
//   {
//       return CreateRowsNavEditor(parent, templateId, kRows);
//   }
#pragma once

#include <cstddef>
#include <new>

#include "records/win/RecordDlg.h"

template <size_t N>
IRecordEditor* CreateRowsNavEditor(void* parentWindow, int templateId, const ControlRow (&rows)[N])
{
    auto* dlg = new (std::nothrow) CRecordNavDlg(static_cast<UINT>(templateId), rows, static_cast<int>(N),
                                                 CWnd::FromHandlePermanent(static_cast<HWND>(parentWindow)));
    if (dlg && !dlg->Create(static_cast<UINT>(templateId))) {
        delete dlg;
        return nullptr;
    }
    return dlg;
}
