// Fills a dialog's combo and list boxes from its initialisation data
// (framework/DlgInit.h): the resource of type 240 with the template id in
// the module the template came from. CDialog does it on WM_INITDIALOG,
// before OnInitDialog.
#pragma once

#include <windows.h>

// Sends each item to its control (CB_ADDSTRING / LB_ADDSTRING). False when
// the data is damaged: the items before the fault are added, none after.
// A dialog without initialisation data is left as it is (true).
bool FillDialogFromInitData(HWND dialog, HMODULE module, UINT templateId);
