/*
 * Writes the rows into the copy that StoreWith supplies, and sends WM_CLOSE to OnClose instead of
 * default handling.
 */
#include "params/win/ParamSetDlg.h"

int CParamSetDlg::StoreRecord()
{
    return StoreWith([this](CRecord* copy) { FillRows(copy); });
}

LRESULT CParamSetDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CLOSE) {
        OnClose();
        return 0;
    }
    return CRecordDlg::WindowProc(msg, wParam, lParam);
}
