// Result codes returned by every table, record and register operation.
// Each code is also the string-table id of its message (see ErrorText).
#pragma once

using ResultCode = int;

enum : int {
    RC_OK = 0,
    RC_FAILED = 1,            // no register device, no usable result, no journal info
    RC_CANCELLED = 2,         // cancelled by the user: shown as nothing
    RC_PORT_NOT_FOUND = 3,    // the device's port was not found at start-up

    RC_NO_MEMORY = 10000,
    RC_BAD_VALUE = 10001,
    RC_NO_ATTRIBUTE = 10002,
    RC_NO_RECORD = 10003,
    RC_NOTHING_SELECTED = 10004,
    RC_FLAG_LOCKED = 10005,
    RC_PRINTER = 10006,
    RC_PRINTER_INIT = 10007,
    RC_PRINTER_PAGE = 10008,
    RC_CANNOT_CREATE_FILE = 10009,
    RC_CANNOT_OPEN_FILE = 10010,
    RC_CANNOT_CLOSE_FILE = 10011,
    RC_CANNOT_READ_FILE = 10012,
    RC_CANNOT_WRITE_FILE = 10013,
    RC_BAD_FILE_ID = 10014,
    RC_CANNOT_CREATE_COMM = 10015,
    RC_CANNOT_RELEASE_COMM = 10016,
    RC_TIMEOUT = 10017,
    RC_ACCESS_POINT = 10018,
    RC_NO_RECORD_IN_ECR = 10019,
    RC_NOT_SUPPORTED = 10020,
    RC_OUT_OF_RANGE = 10021,

    RC_ECR_FIRST = 12289,     // the register's own status codes 0x3001..0x3024
    RC_ECR_LAST = 12324,
};
