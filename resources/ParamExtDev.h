// Resource ids of the external devices' dialog: the tab control with its
// fourteen tabs and the three page templates (a serial device, the in-line
// link, a printer).
#pragma once

#define IDD_EXD                     241
#define IDD_EXD_SERIAL              233
#define IDD_EXD_INLINE              235
#define IDD_EXD_PRINTER             236

#define IDC_EXD_TABS                1140

// A serial device's page.
#define IDC_EXD_S_SPEED             1276
#define IDC_EXD_S_PARITY_NONE       1277
#define IDC_EXD_S_PARITY_EVEN       1278
#define IDC_EXD_S_PARITY_ODD        1279
#define IDC_EXD_S_STOP_1            1280
#define IDC_EXD_S_STOP_15           1281    // "1,5": never shown
#define IDC_EXD_S_STOP_2            1282
#define IDC_EXD_S_DATA_7            1283
#define IDC_EXD_S_TYPE              1284
#define IDC_EXD_S_DATA_8            1285
#define IDC_EXD_S_ACTIVE            1286
#define IDC_EXD_S_TYPE_LABEL        1287

// The in-line page.
#define IDC_EXD_L_NAME              1051
#define IDC_EXD_L_ADDRESS           1052
#define IDC_EXD_L_ACTIVE            1053

// A printer's page.
#define IDC_EXD_P_NAME              1135
#define IDC_EXD_P_PORT              1136
#define IDC_EXD_P_MODEL             1137
#define IDC_EXD_P_SPEED             1138
#define IDC_EXD_P_PARITY            1139
#define IDC_EXD_P_STOP              1141
#define IDC_EXD_P_DATA              1142
#define IDC_EXD_P_FEED_BILLS        1143
#define IDC_EXD_P_FEED_ROWS         1144
#define IDC_EXD_P_SEQUENCE          1145
#define IDC_EXD_P_ACTIVE            1146
#define IDC_EXD_P_SLIP              1147
#define IDC_EXD_P_SEQUENCE_LABEL    1293

// The tabs' texts: the printers, then the serial devices and the in-line link.
#define IDS_EXD_TAB_PRINTER1        1004    // 1004-1010 "Printer 1" to "Printer 7"
#define IDS_EXD_TAB_PC              1011    // 1011-1017 "PC" ... "ECM", "In-Line"
#define IDS_EXD_TAB_INLINE          1017
