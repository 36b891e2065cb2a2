// Ids of the DPT group table's dialog.
#pragma once

#define IDD_DPT_GROUP               177

#define IDC_DPT_GROUP_ID            1045
#define IDC_DPT_GROUP_NAME          1046
