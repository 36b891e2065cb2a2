// The framework in one include for Windows code.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "framework/CString.h"
#include "framework/TextUtil.h"
#include "framework/win/App.h"
#include "framework/win/Controls.h"
#include "framework/win/DataExchange.h"
#include "framework/win/Dialog.h"
#include "framework/win/Menu.h"
#include "framework/win/Wnd.h"
