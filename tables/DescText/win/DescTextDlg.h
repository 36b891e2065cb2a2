// The descriptive-text dialog (template 179): one text at a time with the
// navigation buttons. The record id takes 1 to 65535, the text at most 24
// characters.
#pragma once

class IRecordEditor;

// The editor of the table: the dialog made from templateId (modeless, hidden).
IRecordEditor* CreateDescTextEditor(void* parentWindow, int templateId);

// The module's one registration call: TT_DESC_TEXT with its dialog.
bool RegisterDescTextModule();
