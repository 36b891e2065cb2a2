// Ids of the project dialog and of the project's texts.
#pragma once

#define IDD_PROJECT               159

#define IDC_PROJECT_LIST          1073
#define IDC_PROJECT_TAB           1074
#define IDC_PROJECT_OPEN          1040
#define IDC_PROJECT_ADD           1041
#define IDC_PROJECT_REMOVE        1042
#define IDC_PROJECT_SETTINGS      1043

#define IDS_PROJECT               102     // "Project": the dialog's caption before the file name
#define IDS_ASK_SAVE_PROJECT      105     // "\"Save project %s changes?\"" (the project's path)
#define IDS_PROJECT_TYPE          3030    // the item columns' captions
#define IDS_PROJECT_VALIDITY      3031
#define IDS_PROJECT_DATE_TIME     3032
#define IDS_PROJECT_NAME          3033
#define IDS_PROJECT_TAB_DATA      3034    // "Prg data": types below 100
#define IDS_PROJECT_TAB_REPORTS   3035    // "Reports": types 100 and above
