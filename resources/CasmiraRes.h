// Resource ids of the program's own script (Casmira.rc). Other dialog
// families keep their ids in their own headers beside their fragments.
// Plain #defines only: windres reads this file too.
#pragma once

#include "SharedIds.h"

// Dialogs, icon, toolbar, menus
#define IDD_ABOUTBOX                100
#define IDD_CASMIRA_DIALOG          102
#define IDR_MAINFRAME               128
#define IDR_TOOLBAR                 132
#define IDR_MENU_MAIN               152   // no table or a single-record table
#define IDR_MENU_LIST               230   // list tables
#define IDR_MENU_SERVICE            265   // service mode, no list table
#define IDR_MENU_SERVICE_LIST       266   // service mode, list tables

// Controls
#define IDC_STATUSBAR               106
#define IDC_PROGRESSBAR             1101
#define IDC_VERSION                 1317
#define IDC_LEGAL                   1318

// System menu command of the About item
#define IDM_ABOUTBOX                16

// Strings and private messages: SharedIds.h

// File menu and toolbar
#define ID_FILE_NEW                 57600
#define ID_FILE_OPEN                57601
#define ID_FILE_CLOSE               57602
#define ID_FILE_SAVE                57603
#define ID_FILE_SAVE_AS             57604
#define ID_FILE_EXPORT              32849
#define ID_FILE_EXPORT_SELECTED     32968
#define ID_FILE_EXPORT_RANGE        32967
#define ID_FILE_IMPORT              32969
#define ID_FILE_SETTINGS            32875
#define ID_FILE_SERVICE_MODE        32934
#define ID_APP_EXIT                 32781
#define ID_TOOL_NEW                 32772
#define ID_TOOL_SAVE                32774
#define ID_TOOL_RECEIVE             32775
#define ID_TOOL_OPEN                32776
#define ID_TOOL_TRANSMIT            32777

// Project commands (on no menu: keys and tests reach them)
#define ID_PROJECT_NEW              32773
#define ID_PROJECT_NEW2             32848
#define ID_PROJECT_OPEN             32797
#define ID_PROJECT_SAVE_AS          32798
#define ID_PROJECT_CLOSE            32799
#define ID_PROJECT_SHOW             32874

// Record menu
#define ID_RECORD_INSERT            32852
#define ID_RECORD_DELETE_SELECTED   32879
#define ID_RECORD_DELETE_RANGE      32880
#define ID_RECORD_EDIT              32854
#define ID_RECORD_PRINT_SELECTED    32881
#define ID_RECORD_PRINT_RANGE       32882
#define ID_RECORD_RECEIVE           32859
#define ID_RECORD_TRANSMIT_SELECTED 32883
#define ID_RECORD_TRANSMIT_RANGE    32885
#define ID_RECORD_ECRDEL_SELECTED   32884
#define ID_RECORD_ECRDEL_RANGE      32886
#define ID_RECORD_ECRDEL_ALL        32890
#define ID_RECORD_RECALCULATE       32972
#define ID_RECORD_ATTRIBUTES        32887

// Receive / Programming data
#define ID_RECV_PLU                 32935
#define ID_RECV_DPT                 32936
#define ID_RECV_SURCHARGE           32806
#define ID_RECV_PAYMENT             32807
#define ID_RECV_CASHIER             32937
#define ID_RECV_CUSTOMER            32938
#define ID_RECV_DPT_GROUP           32939
#define ID_RECV_LINK_PLU            32940
#define ID_RECV_PROMOTION           32941
#define ID_RECV_SALE_UNIT           32942
#define ID_RECV_DESCR_TEXT          32943
#define ID_RECV_LINK_TEXT           32944
#define ID_RECV_DIRECT_KEY          32945
#define ID_RECV_ADD_TEXT            32946
#define ID_RECV_CUSTOMER_TEXT       32947
#define ID_RECV_HAPPY_HOUR          32948
#define ID_RECV_TEXT_LOGO           32949
#define ID_RECV_GRAPHIC_LOGO        32950
#define ID_RECV_SYSTEM_FLAGS        32951
#define ID_RECV_TAX_LEVELS          32952
#define ID_RECV_ID_NUMBERS          32953
#define ID_RECV_FUNC_TEXTS          32954
#define ID_RECV_SERVICE_PARAMS      32955
#define ID_RECV_FISCAL_CORE         32956
#define ID_RECV_EXT_DEVICES         32957
#define ID_RECV_MEMORY_RANGES       32958
#define ID_RECV_LOG_FLAGS           32960
#define ID_RECV_EJ_FLAGS            32961
#define ID_RECV_MASTER_CURRENCY     32962
#define ID_RECV_REGISTRATION        32963

// Receive / Sale reports
#define ID_REPORT_PLU               32916
#define ID_REPORT_PLU_NONZERO       32889
#define ID_REPORT_DPT               32917
#define ID_REPORT_SURCHARGE         32918
#define ID_REPORT_PAYMENT           32919
#define ID_REPORT_CASHIER           32920
#define ID_REPORT_TABLES            32921
#define ID_REPORT_CUSTOMER          32922
#define ID_REPORT_CASHIER_PAYMENT   32923
#define ID_REPORT_HOURS             32924
#define ID_REPORT_TIMES             32891
#define ID_REPORT_FINANCIAL         32925

// Execute reports and Time
#define ID_EXEC_PLU                 32907
#define ID_EXEC_DPT                 32908
#define ID_EXEC_SURCHARGE           32909
#define ID_EXEC_PAYMENT             32910
#define ID_EXEC_CASHIER             32911
#define ID_EXEC_TABLES              32912
#define ID_EXEC_CUSTOMER            32913
#define ID_EXEC_HOURLY              32904
#define ID_EXEC_PLU_STOCK           32914
#define ID_EXEC_FINANCIAL           32915
#define ID_TIME_SET                 32965

// Journal (translation module's menus only)
#define ID_JOURNAL_READ_BINARY      32929
#define ID_JOURNAL_READ_TEXT        32930
#define ID_JOURNAL_CLEAR_BINARY     32931
#define ID_JOURNAL_CLEAR_TEXT       32932

// Help
#define ID_HELP_CONTENTS            32933
#define ID_APP_ABOUT                32782

// The standard Help command
#define ID_HELP                     0xE146
