// Resource ids of the memory ranges' dialog: per kind of register data its
// set ID field and its range field (all read-only).
#pragma once

#define IDD_PARAM_MEM_RANGES        244

// Each kind takes two neighbouring ids, the set ID on an odd number and the range on the next even
// one. For the first 18 kinds, counted from 0, the set ID is 1045 + 2 * n: the customers are n =
// 6, giving 1057 and 1058.
#define IDC_MEM_PLU_ID              1045
#define IDC_MEM_PLU_RANGE           1046
#define IDC_MEM_DTP_ID              1047
#define IDC_MEM_DTP_RANGE           1048
#define IDC_MEM_SUR_DISC_ID         1049
#define IDC_MEM_SUR_DISC_RANGE      1050
#define IDC_MEM_PAYMENT_ID          1051
#define IDC_MEM_PAYMENT_RANGE       1052
#define IDC_MEM_CASHIER_ID          1053
#define IDC_MEM_CASHIER_RANGE       1054
#define IDC_MEM_TABLE_ID            1055
#define IDC_MEM_TABLE_RANGE         1056
#define IDC_MEM_CUSTOMER_ID         1057
#define IDC_MEM_CUSTOMER_RANGE      1058
#define IDC_MEM_BILL_ITEMS_ID       1059
#define IDC_MEM_BILL_ITEMS_RANGE    1060
#define IDC_MEM_BILL_ID             1061
#define IDC_MEM_BILL_RANGE          1062
#define IDC_MEM_DPT_GROUP_ID        1063
#define IDC_MEM_DPT_GROUP_RANGE     1064
#define IDC_MEM_LINK_PLU_ID         1065
#define IDC_MEM_LINK_PLU_RANGE      1066
// This pair and the IDC_MEM_PROMO pair at 1083 are separate kinds with similar names; take care
// not to swap them.
#define IDC_MEM_PROMOTION_ID        1067
#define IDC_MEM_PROMOTION_RANGE     1068
#define IDC_MEM_UNIT_ID             1069
#define IDC_MEM_UNIT_RANGE          1070
#define IDC_MEM_DESC_TEXT_ID        1071
#define IDC_MEM_DESC_TEXT_RANGE     1072
#define IDC_MEM_LINK_TEXT_ID        1073
#define IDC_MEM_LINK_TEXT_RANGE     1074
#define IDC_MEM_DIRECT_KEY_ID       1075
#define IDC_MEM_DIRECT_KEY_RANGE    1076
#define IDC_MEM_ADD_TEXT_ID         1077
#define IDC_MEM_ADD_TEXT_RANGE      1078
#define IDC_MEM_CUST_TEXT_ID        1079
#define IDC_MEM_CUST_TEXT_RANGE     1080
// The numbers 1081 and 1082 are skipped, so the formula for the earlier kinds would give 1081 here
// instead of 1083. The last two kinds need their own ids.
#define IDC_MEM_PROMO_ID            1083
#define IDC_MEM_PROMO_RANGE         1084
#define IDC_MEM_CASHIER_PAY_ID      1085
#define IDC_MEM_CASHIER_PAY_RANGE   1086
