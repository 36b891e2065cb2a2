// Dialogs of the GUI tests only (ids 9000 and up, clear of the program's).
#pragma once

#define IDD_TEST_RECORD     9001
#define IDC_TEST_NUMBER     9101
#define IDC_TEST_NAME       9102
#define IDC_TEST_PRICE      9103
#define IDC_TEST_FLAGS      9104
#define IDC_TEST_RANGE_SET  9105

// The control rows' dialog: a control of every row kind.
#define IDD_TEST_ROWS       9002
#define IDC_ROWS_KEY        9201
#define IDC_ROWS_PRICE      9202
#define IDC_ROWS_TIME       9203
#define IDC_ROWS_COUNT      9204
#define IDC_ROWS_STEP       9205
#define IDC_ROWS_LIST       9206
#define IDC_ROWS_LIST1      9207
#define IDC_ROWS_BAUD       9208
#define IDC_ROWS_CHECK      9209
#define IDC_ROWS_STOP1      9210
#define IDC_ROWS_STOP2      9212   // not next to STOP1: the hidden "1,5" lies between in the tab order
#define IDC_ROWS_STOP15     9215
#define IDC_ROWS_INTEGER    9216
#define IDC_ROWS_BYTE       9217
#define IDC_ROWS_TEXT       9218
#define IDC_ROWS_CUT        9219
#define IDC_ROWS_HEX        9220
