// Ids of the "Records" list window.
#pragma once

#include "SharedIds.h"   // the status texts

#define IDD_RECORD_LIST           163

#define IDC_RECORD_LIST           1072
#define IDC_AUTOSIZE_HEAD         1312
#define IDC_AUTOSIZE_DATA         1313
#define IDC_AUTOSIZE_BOTH         1314
#define IDC_AUTOSIZE_WINDOW       1315
#define IDC_AUTOSIZE_NONE         1316
