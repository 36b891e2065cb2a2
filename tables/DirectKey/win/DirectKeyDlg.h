// The direct-key dialog (template 185): one key at a time with the
// navigation buttons. The key takes 1 to 560, the bound record any u32;
// with no type button chosen the set type stores 255, which the register
// validation refuses.
#pragma once

class IRecordEditor;

// The editor of the table: the dialog made from templateId (modeless, hidden).
IRecordEditor* CreateDirectKeyEditor(void* parentWindow, int templateId);

// The module's one registration call: TT_DIRECT_KEY with its dialog.
bool RegisterDirectKeyModule();
