// The customer-text dialog (template 200): one record at a time with the
// navigation buttons. The record id takes 1 to 999999999, texts 1 to 5 at
// most 24 characters; text 6 has no control and is kept as it is.
#pragma once

class IRecordEditor;

// The editor of the table: the dialog made from templateId (modeless, hidden).
IRecordEditor* CreateCustTextEditor(void* parentWindow, int templateId);

// The module's one registration call: TT_CUST_TEXT with its dialog.
bool RegisterCustTextModule();
