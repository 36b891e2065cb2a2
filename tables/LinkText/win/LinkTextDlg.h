// The link-text dialog (template 182): one record at a time with the
// navigation buttons. The record id takes 1 to 65535, the master PLU any
// unsigned 32-bit number, the six linked text numbers 0 to 65535 (a larger
// number is refused, never cut to its low 16 bits).
#pragma once

class IRecordEditor;

// The editor of the table: the dialog made from templateId (modeless, hidden).
IRecordEditor* CreateLinkTextEditor(void* parentWindow, int templateId);

// The module's one registration call: TT_LINK_TEXT with its dialog.
bool RegisterLinkTextModule();
