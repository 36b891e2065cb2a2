// Ids of the payment dialog.
#pragma once

#define IDD_PAY                     188

#define IDC_PAY_ID                  1045
#define IDC_PAY_NAME                1046
#define IDC_PAY_CURRENCY            1047
#define IDC_PAY_RATE                1048
#define IDC_PAY_COEFFICIENT         1049
#define IDC_PAY_DESC_NUMBER         1053
#define IDC_PAY_PRINT_TEXT          1055
#define IDC_PAY_TERMINAL            1056
#define IDC_PAY_ROUNDING_SCALE      1057
#define IDC_PAY_VIEWING_SCALE       1058
// Three sets of choices follow each other without a gap: rounding 1075-1078, kind of payment
// 1079-1082 and currency 1083-1085. Code that works on a range must stop at its own set's last id,
// or it would reach into the next set.
#define IDC_PAY_ROUND_STANDARD      1075
#define IDC_PAY_ROUND_DOWN          1076
#define IDC_PAY_ROUND_UP            1077
#define IDC_PAY_ROUND_QUARTER       1078
#define IDC_PAY_CASH                1079
#define IDC_PAY_CHECK               1080
#define IDC_PAY_CREDIT              1081
#define IDC_PAY_CUSTOMER_CREDIT     1082
#define IDC_PAY_MASTER              1083
#define IDC_PAY_SECONDARY           1084
#define IDC_PAY_OTHER               1085
// The number 1086 is unused here, so this pair does not adjoin the currency choices.
#define IDC_PAY_BEHIND_PRICE        1087
#define IDC_PAY_BEFORE_PRICE        1088
#define IDC_PAY_DRAWER              1095
#define IDC_PAY_PAID_OPTIONAL       1127
#define IDC_PAY_PAID_MANDATORY      1128
