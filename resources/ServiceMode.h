// Ids of the service-mode password dialog.
#pragma once

#include "SharedIds.h"   // "Invalid password"

#define IDD_SERVICE_PASSWORD      231

#define IDC_SERVICE_PASSWORD      1045
