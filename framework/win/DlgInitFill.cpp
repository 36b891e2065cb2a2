/*
 * Finds the template's initialisation resource, has ParseDlgInit split it into items and adds each
 * text to its control in stored order.
 */
#include "framework/win/DlgInitFill.h"

#include <vector>

#include "framework/DlgInit.h"

bool FillDialogFromInitData(HWND dialog, HMODULE module, UINT templateId)
{
    HRSRC res = FindResourceA(module, MAKEINTRESOURCEA(templateId), MAKEINTRESOURCEA(kDlgInitResourceType));
    if (!res)
        return true;
    HGLOBAL loaded = LoadResource(module, res);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return false;
    std::vector<DlgInitItem> items;
    const bool complete = ParseDlgInit(static_cast<const uint8_t*>(bytes), SizeofResource(module, res), &items);
    // Runs even after a failed parse, which adds the items read before the fault.
    for (const DlgInitItem& item : items) {
        const UINT msg = item.message == kDlgInitAddComboString ? CB_ADDSTRING : LB_ADDSTRING;
        SendDlgItemMessageA(dialog, item.control, msg, 0, reinterpret_cast<LPARAM>(item.text.c_str()));
    }
    return complete;
}
