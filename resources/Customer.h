// Ids of the customer table's dialog.
#pragma once

#define IDD_CUSTOMER                199

#define IDC_CST_ID                  1045
#define IDC_CST_NAME                1046
#define IDC_CST_DISCOUNT            1047
#define IDC_CST_CREDIT_LIMIT        1048
#define IDC_CST_CREDIT_VALUE        1049
// The last three ids lie outside the run 1045-1049, so a loop over consecutive ids would miss
// these controls.
#define IDC_CST_CREDIT_PAYMENT      1094
#define IDC_CST_OTHER_DISCOUNT      1095
#define IDC_CST_PRINT_CREDIT        1054
