// Ids of the sale-unit dialog.
#pragma once

#define IDD_SALE_UNIT               178

#define IDC_UNI_ID                  1045
#define IDC_UNI_TEXT                1046
