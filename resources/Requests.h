// Resource ids of the register function requests: report execution and
// setting the register's clock.
#pragma once

#include "SharedIds.h"   // the texts

#define IDD_REPORT_EXEC         190
#define IDD_REPORT_EXEC_DAILY   222
#define IDD_SET_CLOCK           276

// "Report executing" (both dialogs)
#define IDC_REQ_FIRST_ID        1045
#define IDC_REQ_LAST_ID         1046
#define IDC_REQ_DAILY           1075
#define IDC_REQ_MONTHLY         1076
#define IDC_REQ_Z               1078
#define IDC_REQ_X               1079
#define IDC_REQ_PRINT_1         1080    // 190: "do not print report"; 222: "to both paper tapes"
#define IDC_REQ_PRINT_2         1081    // 190: "print the report"; 222: "to receipt tape only"
#define IDC_REQ_PRINT_3         1082    // 222: "do not print the report"
#define IDC_REQ_PRINT_2_ALT     1083    // 190 in the Czech module: "print the report"
#define IDC_REQ_MODE_R          1083
#define IDC_REQ_MODE_T          1084

// "Set date and time"
#define IDC_CLOCK_PRINT_MODE    1057
#define IDC_CLOCK_DATE          1135
#define IDC_CLOCK_TIME          1136

// Captions of the request members (the error box names the member).
#define IDS_REQ_FIRST_ID        3190    // "First record ID"
#define IDS_REQ_LAST_ID         3191    // "Last record ID"
#define IDS_CLOCK_PRINT_BOTH    3192    // "both sides" (then left, right, do not print)
#define IDS_CLOCK_PRINT_LEFT    3193
#define IDS_CLOCK_PRINT_RIGHT   3194
#define IDS_CLOCK_PRINT_NONE    3195
