// Ids of the additional-text dialog.
#pragma once

#define IDD_ADD_TEXT                180

#define IDC_ATX_ID                  1045
#define IDC_ATX_TEXT                1046
