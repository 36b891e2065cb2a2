// Ids of the surcharge/discount dialog.
#pragma once

// Numbers the surcharge/discount dialog and its controls, whose ids must differ within this dialog
// but repeat values used by others, such as 1045 and 1075.
#define IDD_SUR_DISC                218

#define IDC_SUR_DISC_ID             1045
#define IDC_SUR_DISC_NAME           1046
#define IDC_SUR_DISC_VALUE          1047
#define IDC_SUR_DISC_LIMIT          1048
#define IDC_SUR_DISC_SURCHARGE      1075
#define IDC_SUR_DISC_DISCOUNT       1076
#define IDC_SUR_DISC_BY_VALUE       1077
#define IDC_SUR_DISC_PERCENTUAL     1078
#define IDC_SUR_DISC_SINGLE_ITEM    1094
#define IDC_SUR_DISC_SUBTOTAL       1095
