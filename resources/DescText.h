// Ids of the descriptive-text dialog.
#pragma once

#define IDD_DESC_TEXT               179

#define IDC_DTX_ID                  1045
#define IDC_DTX_TEXT                1046
