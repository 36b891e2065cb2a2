// Ids of the cashier table's dialog.
#pragma once

// Numbers the cashier dialog and its controls for both the code and the resource script. Control
// ids need to differ only within one dialog, so 1045 and 1046 can serve the additional-text dialog
// as well.
#define IDD_CASHIER                 219

#define IDC_CSH_ID                  1045
#define IDC_CSH_NAME                1046
#define IDC_CSH_PASSWORD1           1047
#define IDC_CSH_PASSWORD2           1048
// The values don't follow the order of the names: the mode ids go 1094, 1095, 1053, so a loop from
// the first to the last would miss them.
#define IDC_CSH_R_MODE              1094
#define IDC_CSH_X_MODE              1095
#define IDC_CSH_Z_MODE              1053
#define IDC_CSH_P_MODE              1054
#define IDC_CSH_T_MODE              1055
#define IDC_CSH_VOID                1056
#define IDC_CSH_SUBTOTAL_VOID       1061
#define IDC_CSH_REFUND              1062
#define IDC_CSH_CORRECTION          1063
#define IDC_CSH_DISCOUNT            1064
#define IDC_CSH_SURCHARGE           1065
#define IDC_CSH_VIP                 1066
#define IDC_CSH_RA                  1067
#define IDC_CSH_PO                  1068
// The drawer ids are not neighbours: the first plus 1 is 1098, not 1057.
#define IDC_CSH_DRAWER1             1097
#define IDC_CSH_DRAWER2             1057
#define IDC_CSH_OPEN_OWN            1075
#define IDC_CSH_OPEN_ALL            1076
#define IDC_CSH_CLOSE_NONE          1077
#define IDC_CSH_CLOSE_OWN           1078
#define IDC_CSH_CLOSE_ALL           1079
#define IDC_CSH_OTHER_PRICE         1058
#define IDC_CSH_SECOND_PRICE        1059
#define IDC_CSH_MOVING_BILL         1060
#define IDC_CSH_MERGING             1111
#define IDC_CSH_STOCK               1069
#define IDC_CSH_CREDIT              1070
#define IDC_CSH_DUPLICATE           1071
#define IDC_CSH_INVOICE             1072
#define IDC_CSH_CHANGE_PRICE        1125
#define IDC_CSH_NEW_CUSTOMER        1126
