// Ids of the direct-key dialog.
#pragma once

#define IDD_DIRECT_KEY              185

#define IDC_DKE_ID                  1045
#define IDC_DKE_RECORD              1046
// These four ids are consecutive, 1075-1078, so a range of ids can cover them.
#define IDC_DKE_PLU                 1075
#define IDC_DKE_PAYMENT             1076
#define IDC_DKE_SUR_DISC            1077
#define IDC_DKE_ADD_TEXT            1078
