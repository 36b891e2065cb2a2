// The ids the program's code and its resource scripts share: the private
// window messages and the string-table texts the code asks for by name. One
// name per id; both sides include this file, so a text and the code that
// shows it cannot drift apart.
//
// Plain #defines only: windres reads this file too. Portable code may
// include it (it needs nothing of Windows).
#pragma once

// Private window messages.
#define WM_CASMIRA_PROGRESS         0x13A1  // to the main window: wParam pos (-1: one step on), lParam null or int[2] {low, high}
#define WM_CASMIRA_STATUSTEXT       0x13A2  // to the main window: wParam string id, lParam pane
#define WM_CASMIRA_SELECTKEY        0x13A4  // to a table's window: wParam the key of the record shown
#define WM_CASMIRA_ERROR            0x13A5  // to the main window: wParam ResultCode

// Main window and About box.
#define IDS_ABOUTBOX                101     // "&About Casmira..."
#define IDS_NEW_TAB                 103     // "File": the tab of the "New..." dialog
#define IDS_ASK_SAVE_FILE           104     // "\"Save file %s changes?\"" (the table's full path)
#define IDS_ASK_ADD_TO_PROJECT      106     // "\"Add file to project?\""
#define IDS_ASK_REMOVE_RECORDS      107     // "\"Really remove record(s)?\""
#define IDS_ERROR_CAPTION           108     // "\"Error\"": caption of the error boxes
#define IDS_COMM_PORT               301     // "Communication Port (COM%d)"
#define IDS_OPERATION_OK            1000    // "Operation executed successfully."
#define IDS_INVALID_PASSWORD        1003    // "Invalid password": the service-mode code was wrong
#define IDS_NEW_FIRST               3000    // 3000..3029: the tables' names ("New..." captions, file types)

// Attribute tabs of the record attributes dialog.
#define IDS_TAB_DISPLAY             110
#define IDS_TAB_PRINT               111
#define IDS_TAB_RECEIVE             113
#define IDS_TAB_TRANSMIT            114
#define IDS_TAB_MASS_CHANGE         119
#define IDS_TAB_EXPORT              120
#define IDS_TAB_IMPORT              121

// Status texts of the register transfers.
#define IDS_ECR_CREATE_COMM         200     // "Creating communication..."
#define IDS_ECR_RELEASE_COMM        201
#define IDS_ECR_CONNECT             202
#define IDS_ECR_DISCONNECT          203
#define IDS_ECR_OPEN_SET            204
#define IDS_ECR_CLOSE_SET           205
#define IDS_ECR_CLEAR_SET           206
#define IDS_ECR_SET_FILTER          207
#define IDS_ECR_CREATE_OBJECTS      208
#define IDS_ECR_RELEASE_OBJECTS     209
#define IDS_ECR_SET_HEADER          210
#define IDS_ECR_RECEIVE_RECORDS     211
#define IDS_ECR_TRANSMIT_RECORDS    212
#define IDS_ECR_DELETE_RECORDS      213
#define IDS_ECR_BIND_OBJECTS        214
#define IDS_ECR_FETCH_HEADER        215
#define IDS_ECR_GET_COUNT           216
#define IDS_ECR_OPEN_FUNCTION       217
#define IDS_ECR_CLOSE_FUNCTION      218
#define IDS_ECR_EXECUTE_FUNCTION    219
#define IDS_ECR_QUERY_FUNCTION      220
#define IDS_ECR_GET_RESULT          221
#define IDS_ECR_TRANSMIT_PARAMETER  223     // "Transmitting parameter": log lines of refused parameters
#define IDS_ECR_DIALING             224     // "Dialing..."
#define IDS_MODEM_SPEED             302     // the modem's speed rule of the port dialog

// Status texts of the tables (first status pane).
#define IDS_READING_FILE            225     // "Reading file...": data-file load
#define IDS_WRITING_FILE            226     // "Writing file...": data-file save
#define IDS_INSERTING_RECORDS       227     // "Inserting records..."
#define IDS_DELETING_RECORDS        228     // "Deleting records..."
#define IDS_DONE                    229     // "Done."
#define IDS_SEARCHING               230     // "Searching..."
#define IDS_SETTING_ATTRIBUTES      231     // "Setting attributes..."
#define IDS_SORTING                 232     // "Sorting..."

// The printer paper types, in the order of their numbers (1-4), and the
// name of a number beyond them: the parameter sets' paper type and model
// lists.
#define IDS_PAPER_TYPE_NORMAL       1036    // "TF50KS-E2C - normal": paper type 1
#define IDS_PAPER_TYPE_MIDDLE_PROOF 1037    // "PD160R-N - middle proof"
#define IDS_PAPER_TYPE_HIGH_PROOF   1038    // "AFP235 - high proof"
#define IDS_PAPER_TYPE_REZPA        1039    // "KT55F20 - REZPA (prefered)": paper type 4
#define IDS_PAPER_TYPE_UNKNOWN      1040    // "Unknown type"
#define IDS_PAPER_TYPE_FIRST        IDS_PAPER_TYPE_NORMAL   // paper type n: IDS_PAPER_TYPE_FIRST + n - 1

// The data exchange's refusal of a hexadecimal text (control rows).
#define IDS_HEX_PAIRS               1044    // "Please enter whole pairs of hexadecimal digits (0-9, A-F)."

// After opening a file: how many of its records the table did not take, and
// why (%d the count; the second %d of the full table its maximum).
#define IDS_LOAD_LEFT_OUT_KEY       1046    // "%d record(s) of the file were left out: ..."
#define IDS_LOAD_LEFT_OUT_FULL      1047    // "%d record(s) of the file were left out: ... at most %d records."

// The mass change's outcome and its captions.
#define IDS_CAPTION_ERROR           500     // "Error..."
#define IDS_CAPTION_WARNING         501     // "Warning..."
#define IDS_CAPTION_RANGE_SET       503     // "Range set..."
#define IDS_RANGE_NO_ATTRIBUTE      600
#define IDS_RANGE_LOW_INDEX         601
#define IDS_RANGE_NOT_FOUND         602
#define IDS_RANGE_INTERNAL          603     // "Internal error number %d"
#define IDS_RANGE_UNKNOWN           604
#define IDS_RANGE_CHANGED           605     // "%d records changed."

// File-type names of the file dialogs' filters.
#define IDS_FILTER_CSV              700     // "CVS file"
#define IDS_FILTER_TEXT             701     // "Text file"
#define IDS_FILTER_OTHER            702     // "%s file"

// The import log's messages; placeholders: %L line number, %R record text,
// %v value, %a member caption, %n member number, %D line.
#define IDS_IMPORT_WRONG_RECORD     10500
#define IDS_IMPORT_RECORD_RANGE     10501
#define IDS_IMPORT_LINE_ERROR       10503
#define IDS_IMPORT_VALUE_RANGE      10504
#define IDS_IMPORT_BAD_VALUE        10505
#define IDS_IMPORT_LINE_DATA        10506
#define IDS_IMPORT_NOT_FOUND        10507
#define IDS_IMPORT_READ_ERROR       10508

// Texts by number, not by name: the program's result codes (10000 + code),
// the reports' names (10700..10714) and the register's status texts
// (12289..12324) are looked up by arithmetic on their codes.
