// Resource ids of the tax rates' dialog: a row per level (rate, flag,
// counting method, type), the password and the print side.
#pragma once

#define IDD_PARAM_TAX               234

// Taking level N as 0, a rate's id is 1045 plus the level: level 4 is 1049.
#define IDC_TAX_RATE_N              1045    // rates of levels N, 1-6: 1045-1051
#define IDC_TAX_RATE_1              1046
#define IDC_TAX_RATE_2              1047
#define IDC_TAX_RATE_3              1048
#define IDC_TAX_RATE_4              1049
#define IDC_TAX_RATE_5              1050
#define IDC_TAX_RATE_6              1051
#define IDC_TAX_PASSWORD            1052
// In this row the type, 1059, comes before the counting method, 1060; in the other rows it comes
// after.
#define IDC_TAX_FLAG_N              1057
#define IDC_TAX_COUNT_N             1060
#define IDC_TAX_TYPE_N              1059
// Level 1 has a gap between flag and counting method, so its ids do not fit the step of three used
// below.
#define IDC_TAX_FLAG_1              1058
#define IDC_TAX_COUNT_1             1061
#define IDC_TAX_TYPE_1              1062
// From level 2 on, the flag is 1063 + 3 * (level - 2), followed by method and type: level 4 gives
// 1069, 1070 and 1071.
#define IDC_TAX_FLAG_2              1063
#define IDC_TAX_COUNT_2             1064
#define IDC_TAX_TYPE_2              1065
#define IDC_TAX_FLAG_3              1066
#define IDC_TAX_COUNT_3             1067
#define IDC_TAX_TYPE_3              1068
#define IDC_TAX_FLAG_4              1069
#define IDC_TAX_COUNT_4             1070
#define IDC_TAX_TYPE_4              1071
#define IDC_TAX_FLAG_5              1072
#define IDC_TAX_COUNT_5             1073
#define IDC_TAX_TYPE_5              1074
#define IDC_TAX_FLAG_6              1075
#define IDC_TAX_COUNT_6             1076
#define IDC_TAX_TYPE_6              1077
#define IDC_TAX_BOTH_SIDES          1078
#define IDC_TAX_LEFT_SIDE           1079
