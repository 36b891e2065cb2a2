#include "params/ServiceMode/win/ServiceModeDlg.h"

#include "params/ServiceMode/ServiceModeSet.h"

namespace {

constexpr ParamControl L = ParamControl::List;
constexpr ParamControl C = ParamControl::Check;

// The lists take their items from the template's initialisation data.
const ParamControlRow kControls[] = {
    {1059, SMP_APP_MODE, L},
    {1094, SMP_DATE_SETTING, C},
    {1095, SMP_TIME_SETTING, C},
    {1098, SMP_UPPER_LOGO, C},
    {1099, SMP_BOTTOM_LOGO, C},
    {1100, SMP_DECIMAL_POINT, C},
    {1045, SMP_DIRECT_KEY_STEP, ParamControl::Number, 0, 560, 3, 0},
    {1046, SMP_FAST_BILL, ParamControl::Number, 10, 1000, 3, 1},
    {1101, SMP_KEY_BEEP, C},
    {1058, SMP_OPEN_DRAWER, L},
    {1065, SMP_PO_RA_INFO, L},
    {1068, SMP_PRICE_LEVELS, L},
    {1069, SMP_CREDIT_REFUND, L},
    {1070, SMP_PLU_SUR_DISC, L},
    {1053, SMP_JOURNAL_PRINT, C},
    {1060, SMP_REG_PRINTING, L},
    {1061, SMP_TRAINING_PRINTING, L},
    {1066, SMP_SERVICE_PRINTING, L},
    {1062, SMP_SWITCH_OFF_REG, L},
    {1063, SMP_SWITCH_OFF_TRAINING, L},
    {1073, SMP_INVOICE, L},
    {1064, SMP_BILL_DUPLICATE, L},
    {1074, SMP_Z_REG, L},
    {1076, SMP_Z_TRAINING, L},
    {1071, SMP_BILL_ITEMS, L},
    {1067, SMP_REPORT_PRINTING, L},
    {1072, SMP_FONT_HEIGHT, L},
    {1078, SMP_PO_RA_PRINTING, L},
    {1102, SMP_CASHIER_REPORT, C},
    {1103, SMP_AUTO_LOG_OFF, C},
};

} // namespace

CServiceModeDlg::CServiceModeDlg(CWnd* parent) : CParamSetDlg(245, kControls, parent) {}

bool RegisterServiceModeModule() { return RegisterServiceModeSet(&CreateParamSetEditor<CServiceModeDlg>); }
