// Ids of the service mode parameters' dialog.
#pragma once

#define IDD_PARAM_SERVICE_MODE      245

// The ids follow neither the order of a single run nor a rule by type: 1058-1074 and 1098-1103 are
// unbroken, the others stand apart, so address each control by its name.
#define IDC_SMP_DIRECT_KEY_STEP     1045
#define IDC_SMP_FAST_BILL           1046
#define IDC_SMP_JOURNAL_PRINT       1053
#define IDC_SMP_OPEN_DRAWER         1058
#define IDC_SMP_APP_MODE            1059
#define IDC_SMP_REG_PRINTING        1060
#define IDC_SMP_TRAINING_PRINTING   1061
#define IDC_SMP_SWITCH_OFF_REG      1062
#define IDC_SMP_SWITCH_OFF_TRAINING 1063
#define IDC_SMP_BILL_DUPLICATE      1064
#define IDC_SMP_PO_RA_INFO          1065
#define IDC_SMP_SERVICE_PRINTING    1066
#define IDC_SMP_REPORT_PRINTING     1067
#define IDC_SMP_PRICE_LEVELS        1068
#define IDC_SMP_CREDIT_REFUND       1069
#define IDC_SMP_PLU_SUR_DISC        1070
#define IDC_SMP_BILL_ITEMS          1071
#define IDC_SMP_FONT_HEIGHT         1072
#define IDC_SMP_INVOICE             1073
// The registration and training ids are neighbours for printing (1060, 1061) and switching off
// (1062, 1063), but here they are 1074 and 1076, so adding 1 does not lead to the training
// control.
#define IDC_SMP_Z_REG               1074
#define IDC_SMP_Z_TRAINING          1076
#define IDC_SMP_PO_RA_PRINTING      1078
#define IDC_SMP_DATE_SETTING        1094
#define IDC_SMP_TIME_SETTING        1095
#define IDC_SMP_UPPER_LOGO          1098
#define IDC_SMP_BOTTOM_LOGO         1099
#define IDC_SMP_DECIMAL_POINT       1100
#define IDC_SMP_KEY_BEEP            1101
#define IDC_SMP_CASHIER_REPORT      1102
#define IDC_SMP_AUTO_LOG_OFF        1103
