// Dialogs of the GUI tests only (ids 9000 and up, clear of the program's).
#pragma once

#define IDD_TEST_RECORD     9001
#define IDC_TEST_NUMBER     9101
#define IDC_TEST_NAME       9102
#define IDC_TEST_PRICE      9103
#define IDC_TEST_FLAGS      9104
#define IDC_TEST_RANGE_SET  9105
