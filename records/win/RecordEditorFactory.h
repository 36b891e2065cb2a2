// The editor factory of a record dialog whose constructor takes only its
// parent (a dialog that is its rows): the dialog made modeless and hidden
// from templateId, or null.
#pragma once

#include <new>

#include "framework/win/Afx.h"
#include "records/TableSeams.h"

template <class Dlg>
IRecordEditor* CreateRecordEditor(void* parentWindow, int templateId)
{
    auto* dlg = new (std::nothrow) Dlg(CWnd::FromHandlePermanent(static_cast<HWND>(parentWindow)));
    if (dlg && !dlg->Create(static_cast<UINT>(templateId))) {
        delete dlg;
        return nullptr;
    }
    return dlg;
}
