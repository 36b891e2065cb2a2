#include "params/ProgMode/win/ProgModeDlg.h"

#include "params/ProgMode/ProgModeSet.h"

namespace {

constexpr ParamControl C = ParamControl::Check;

// The date and time pickers (1135, 1136) and the paper type list (1310)
// are moved by the dialog itself.
const ParamControlRow kControls[] = {
    {1046, PMP_ECR_NUMBER, ParamControl::Integer, 1, 99, 0, 0, 1133},
    {1047, PMP_NAME, ParamControl::Text, 0, kProgModeNameLen},
    {1094, PMP_DOCUMENT_NUMBER, C},
    {1095, PMP_CUSTOMER_NUMBER, C},
    {1098, PMP_RA_AFTER_REPORT, C},
    {1099, PMP_PO_BEFORE_REPORT, C},
    {1100, PMP_SUBTOTAL_KEY, C},
    {1105, PMP_PRINT_SUBTOTAL, C},
    {1101, PMP_MULTIPLE_QTY, C},
    {1102, PMP_FRACTIONAL_QTY, C},
    {1104, PMP_UNIT_PRICE, C},
    {1057, PMP_IDLE_DISPLAY, ParamControl::List},
    {1048, PMP_IDLE_TIME, ParamControl::Integer, 0, 255, 0, 0, 1134},
    {1049, PMP_PROMO1, ParamControl::Text, 0, kProgModePromo1Len},
    {1050, PMP_PROMO2, ParamControl::Text, 0, kProgModePromo2Len},
};

} // namespace

CProgModeDlg::CProgModeDlg(CWnd* parent) : CParamSetDlg(232, kControls, parent) {}

void CProgModeDlg::LoadRecord() { LoadRows(); }

int CProgModeDlg::StoreRecord()
{
    return StoreWith([this](CRecord* copy) { FillRows(copy); });
}

bool RegisterProgModeModule() { return RegisterProgModeSet(&CreateParamSetEditor<CProgModeDlg>); }
