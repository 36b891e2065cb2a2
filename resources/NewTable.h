// Ids of the "New..." dialog and of the main window's file questions.
#pragma once

#include "SharedIds.h"   // the "File" tab and the question texts

#define IDD_NEW_TABLE             154

#define IDC_NEW_LIST              1026
#define IDC_NEW_TAB               1027
