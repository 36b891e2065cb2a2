// Resource ids of the identification numbers' dialog (nine texts and where
// each is printed) and of the registration number's dialog (the password,
// the print side and identification number 2).
#pragma once

#define IDD_PARAM_ID_NUMBERS        237
#define IDD_PARAM_ID_REREGISTER     271

#define IDC_IDN_TEXT_1              1045    // texts 1-9: 1045-1053
#define IDC_IDN_TEXT_2              1046
#define IDC_IDN_TEXT_3              1047
#define IDC_IDN_TEXT_4              1048
#define IDC_IDN_TEXT_5              1049
#define IDC_IDN_TEXT_6              1050
#define IDC_IDN_TEXT_7              1051
#define IDC_IDN_TEXT_8              1052
#define IDC_IDN_TEXT_9              1053
#define IDC_IDN_POS_1               1060
#define IDC_IDN_POS_2               1061
#define IDC_IDN_POS_3               1064
#define IDC_IDN_POS_4               1067
#define IDC_IDN_POS_5               1070
#define IDC_IDN_POS_6               1073
#define IDC_IDN_POS_7               1076
#define IDC_IDN_POS_8               1078
#define IDC_IDN_POS_9               1079

#define IDC_DIC_NUMBER_2            1046
#define IDC_DIC_PASSWORD            1052
#define IDC_DIC_BOTH_SIDES          1078
#define IDC_DIC_LEFT_SIDE           1079
