// Ids of the promotion dialog.
#pragma once

// Numbers the promotion dialog and its controls; the run from 1045 restarts here as in other
// dialogs.
#define IDD_PROMO                   184

#define IDC_PRM_ID                  1045
#define IDC_PRM_QUALIFYING          1046
#define IDC_PRM_QUANTITY            1047
#define IDC_PRM_VALUE               1048
#define IDC_PRM_PERCENTUAL          1075
#define IDC_PRM_BY_VALUE            1076
