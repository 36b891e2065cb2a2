// Ids of the link-text dialog.
#pragma once

#define IDD_LINK_TEXT               182

#define IDC_LTX_ID                  1045
#define IDC_LTX_MASTER              1046
#define IDC_LTX_LINKED1             1047   /* linked texts 1-6: 1047-1052 */
