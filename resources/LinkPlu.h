// Ids of the linked-PLU dialog.
#pragma once

#define IDD_LINK_PLU                181

#define IDC_LPL_ID                  1045
#define IDC_LPL_MASTER              1046
#define IDC_LPL_LINKED1             1047   // 1047..1052: linked PLUs 1 to 6
