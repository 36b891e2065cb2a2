// Ids of the shared dialogs: the range, replace-record and conversion-rate
// questions, the progress window, the record attributes dialog and the
// navigation buttons of the record dialogs.
#pragma once

#include "SharedIds.h"   // the texts

#define IDD_RANGE                 165
#define IDD_REPLACE_RECORD        175
#define IDI_REPLACE_RECORD        176
#define IDD_RECORD_ATTRIBUTES     216
#define IDD_PROGRESS              229
#define IDD_CONVERSION_RATE       278

// Number fields of the range and conversion-rate dialogs.
#define IDC_FIRST_ID              1079
#define IDC_LAST_ID               1080
#define IDC_RATE                  1079

// Replace-record buttons (Yes is IDOK, No to all is IDCANCEL).
#define IDC_REPLACE_YES_TO_ALL            1071
#define IDC_REPLACE_NO                    1072

// Progress window.
#define IDC_PROGRESS_STATUS       1100
#define IDC_PROGRESS_BAR          1101
#define IDC_PROGRESS_PERCENT      1308

// Record attributes dialog.
#define IDC_ATTR_LIST             1092
#define IDC_ATTR_TABS             1093
#define IDC_SELECT_ALL            1108
#define IDC_DESELECT_ALL          1109
#define IDC_ATTR_DEFAULTS         1110

// Navigation buttons of the record dialogs.
#define IDC_NAV_FIRST             1121
#define IDC_NAV_PREVIOUS          1122
#define IDC_NAV_NEXT              1123
#define IDC_NAV_LAST              1124

