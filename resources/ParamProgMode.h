// Ids of the program mode parameters' dialog. The paper type names are
// shared with the other sets' dialogs (SharedIds.h).
#pragma once

#include "SharedIds.h"   // the paper type names

#define IDD_PMP                     232

#define IDC_PMP_ECR_NUMBER          1046
#define IDC_PMP_NAME                1047
#define IDC_PMP_IDLE_TIME           1048
#define IDC_PMP_PROMO1              1049
#define IDC_PMP_PROMO2              1050
#define IDC_PMP_IDLE_DISPLAY        1057
#define IDC_PMP_DOCUMENT_NUMBER     1094
#define IDC_PMP_CUSTOMER_NUMBER     1095
#define IDC_PMP_RA_AFTER_REPORT     1098
#define IDC_PMP_PO_BEFORE_REPORT    1099
#define IDC_PMP_SUBTOTAL_KEY        1100
#define IDC_PMP_MULTIPLE_QTY        1101
#define IDC_PMP_FRACTIONAL_QTY      1102
#define IDC_PMP_UNIT_PRICE          1104
#define IDC_PMP_PRINT_SUBTOTAL      1105
#define IDC_PMP_ECR_NUMBER_SPIN     1133
#define IDC_PMP_IDLE_TIME_SPIN      1134
#define IDC_PMP_DATE                1135
#define IDC_PMP_TIME                1136
#define IDC_PMP_PAPER_TYPE          1310
