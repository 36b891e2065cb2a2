// Dialogs of the initialisation-data tests only (ids 9500 and up, clear of
// the program's).
#pragma once

#define IDD_TEST_INIT_DATA      9501   // combo and list items
#define IDD_TEST_INIT_DAMAGED   9502   // a block damaged midway
#define IDD_TEST_INIT_NONE      9503   // no initialisation data
#define IDC_TEST_COMBO          9511
#define IDC_TEST_LIST           9512
