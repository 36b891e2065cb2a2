// Resource ids of the text logo's dialog: a Top and a Bottom tab over the
// same six lines, printed-line count and journal check.
#pragma once

#define IDD_TEXT_LOGO               228

#define IDC_TLG_TAB                 1133
#define IDC_TLG_LINE1               1045    // .. IDC_TLG_LINE1 + 5
#define IDC_TLG_PRINTED             1051    // read-only, set by its spin
#define IDC_TLG_PRINTED_SPIN        1099
#define IDC_TLG_JOURNAL             1094

#define IDS_TLG_TOP                 1001    // "Top"
#define IDS_TLG_BOTTOM              1002    // "Bottom"
