/*
 * Ties each LOG flags member to a dialog control through a row table and registers the set with
 * this dialog as its editor. The class adds no behaviour of its own: CParamSetDlg gets the
 * template and the rows.
 */
#include "params/LogFlags/win/LogFlagsDlg.h"

#include "params/LogFlags/LogFlagsSet.h"
#include "resources/ParamLogFlags.h"

namespace {

constexpr ParamControl C = ParamControl::Check;

// The member numbers must match the ids in the set's member table, or a flag would be shown and
// stored through another flag's check box.
const ParamControlRow kControls[] = {
    {IDC_LFL_WHERE, LFL_WHERE, ParamControl::List},   // items from the template's initialisation data
    {IDC_LFL_CASHIER, 1, C},         {IDC_LFL_BILL, 2, C},           {IDC_LFL_OTHER, 3, C},
    {IDC_LFL_MODE_CHANGE, 4, C},     {IDC_LFL_BILL_ASSIGN, 5, C},    {IDC_LFL_BILL_OPEN, 6, C},
    {IDC_LFL_BILL_CLOSE, 7, C},      {IDC_LFL_RA_PO, 8, C},          {IDC_LFL_NORMAL_BILL, 9, C},
    {IDC_LFL_INVERSE_BILL, 10, C},   {IDC_LFL_CROSS_BILL, 11, C},    {IDC_LFL_VOID_VIP, 12, C},
    {IDC_LFL_PAYMENT, 13, C},        {IDC_LFL_P_MODE_ACCESS, 14, C}, {IDC_LFL_SERVICE_ACCESS, 15, C},
    {IDC_LFL_RECORD_CHANGE, 16, C},  {IDC_LFL_SERVICE_SETTINGS, 17, C},
    {IDC_LFL_Z_REPORT, 18, C},       {IDC_LFL_COMMUNICATION, 19, C},
};

} // namespace

CLogFlagsDlg::CLogFlagsDlg(CWnd* parent) : CParamSetDlg(IDD_PARAM_LOG_FLAGS, kControls, parent) {}

bool RegisterLogFlagsModule() { return RegisterLogFlagsSet(&CreateParamSetEditor<CLogFlagsDlg>); }
