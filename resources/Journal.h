// Resource ids of the electronic journal's viewer.
#pragma once

#include "SharedIds.h"

#define IDD_JOURNAL             194
#define IDC_JOURNAL_LIST        1113
