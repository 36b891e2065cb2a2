// The plain dialog of a parameter set: one record, no navigation, the
// controls given as control rows (records/win/ControlRows.h; ParamControl
// and ParamControlRow are their older names).
//
// LoadRecord moves every row's member to its control; StoreRecord runs the
// data exchange (a refused input stores nothing) and writes every row
// back; closing the window stores and closes as OK does. A dialog with
// more than its rows (pickers) overrides LoadRecord/StoreRecord and calls
// LoadRows/FillRows.
#pragma once

#include <new>

#include "records/win/ControlRows.h"
#include "records/win/RecordDlg.h"

using ParamControl = RowKind;
using ParamControlRow = ControlRow;

class CParamSetDlg : public CRecordDlg {
public:
    CParamSetDlg(UINT templateId, const ControlRow* rows, int count, CWnd* parent = nullptr)
        : CRecordDlg(templateId, rows, count, parent)
    {
    }
    template <size_t N>
    CParamSetDlg(UINT templateId, const ControlRow (&rows)[N], CWnd* parent = nullptr)
        : CParamSetDlg(templateId, rows, static_cast<int>(N), parent)
    {
    }

    void LoadRecord() override { LoadRows(); }
    int StoreRecord() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

// The editor of a parameter set: Dlg made modeless from templateId.
template <class Dlg>
IRecordEditor* CreateParamSetEditor(void* parentWindow, int templateId)
{
    auto* dlg = new (std::nothrow) Dlg(CWnd::FromHandlePermanent(static_cast<HWND>(parentWindow)));
    if (dlg && !dlg->Create(static_cast<UINT>(templateId))) {
        delete dlg;
        return nullptr;
    }
    return dlg;
}
