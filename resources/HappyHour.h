// Ids of the happy-hour dialog.
#pragma once

#define IDD_HAPPY_HOUR              187

#define IDC_HHR_ID                  1045
#define IDC_HHR_START               1046
#define IDC_HHR_END                 1047
#define IDC_HHR_ACTIVITY            1094
// The days are not one run: Monday is 1095, Tuesday to Friday 1053-1056, the weekend 1061-1062, so
// Monday's id plus an offset does not reach Tuesday.
#define IDC_HHR_MONDAY              1095
#define IDC_HHR_TUESDAY             1053
#define IDC_HHR_WEDNESDAY           1054
#define IDC_HHR_THURSDAY            1055
#define IDC_HHR_FRIDAY              1056
#define IDC_HHR_SATURDAY            1061
#define IDC_HHR_SUNDAY              1062
