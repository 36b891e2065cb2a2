// Ids of the financial report's request dialog and viewer.
#pragma once

#define IDD_FIN_REPORT              192
#define IDD_REPORT_READ             193

#define IDC_FIN_LIST                1112
#define IDC_READ_DAILY              1075
#define IDC_READ_MONTHLY            1076
#define IDC_READ_YEARLY             1077
#define IDC_READ_REGISTRATION       1078
#define IDC_READ_TRAINING           1079

#define IDS_FIN_MEANING             115
#define IDS_FIN_VALUE               116
