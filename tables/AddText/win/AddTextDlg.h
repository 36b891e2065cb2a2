// The additional-text dialog (template 180): one text at a time with the
// navigation buttons. The record id takes 1 to 255, the text at most 20
// characters.
#pragma once

class IRecordEditor;

// The editor of the table: the dialog made from templateId (modeless, hidden).
IRecordEditor* CreateAddTextEditor(void* parentWindow, int templateId);

// The module's one registration call: TT_ADD_TEXT with its dialog.
bool RegisterAddTextModule();
