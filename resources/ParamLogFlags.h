// Resource ids of the LOG flags' dialog: where the LOG information goes and
// the nineteen kinds of operations stored.
#pragma once

#define IDD_PARAM_LOG_FLAGS         248

#define IDC_LFL_WHERE               1057    // "store LOG info"
#define IDC_LFL_CASHIER             1111
#define IDC_LFL_BILL                1137
#define IDC_LFL_OTHER               1103
#define IDC_LFL_MODE_CHANGE         1138
#define IDC_LFL_BILL_ASSIGN         1110
#define IDC_LFL_BILL_OPEN           1139
#define IDC_LFL_BILL_CLOSE          1120
#define IDC_LFL_RA_PO               1140
#define IDC_LFL_NORMAL_BILL         1109
#define IDC_LFL_INVERSE_BILL        1141
#define IDC_LFL_CROSS_BILL          1125
#define IDC_LFL_VOID_VIP            1130
#define IDC_LFL_PAYMENT             1127
#define IDC_LFL_P_MODE_ACCESS       1142
#define IDC_LFL_SERVICE_ACCESS      1128
#define IDC_LFL_RECORD_CHANGE       1143
#define IDC_LFL_SERVICE_SETTINGS    1098
#define IDC_LFL_Z_REPORT            1144
#define IDC_LFL_COMMUNICATION       1099
