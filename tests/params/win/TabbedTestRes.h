// Dialogs of the tabbed record dialog's tests only (ids 9600 and up, clear
// of the program's): a dialog with a tab control and two pages over the LOG
// flags.
#pragma once

#define IDD_TEST_TABBED         9601
#define IDD_TEST_PAGE_WHERE     9602   // where the LOG goes (a number) and three flags
#define IDD_TEST_PAGE_FLAGS     9603   // three more flags
#define IDC_TEST_TABS           9611
#define IDC_TEST_WHERE          9612
#define IDC_TEST_FLAG_1         9621   // IDC_TEST_FLAG_1 + k - 1: flag k (1-6)
#define IDS_TEST_TAB_WHERE      9632
#define IDS_TEST_TAB_FLAGS      9633
