// The linked-PLU dialog (template 181): one link at a time with the
// navigation buttons. Its rows write the numbers into the record's copy
// unchecked, so the register validation names a refused member.
#pragma once

class IRecordEditor;

// The editor of the table: the dialog made from templateId (modeless, hidden).
IRecordEditor* CreateLinkPluEditor(void* parentWindow, int templateId);

// The module's one registration call: TT_LINK_PLU with its dialog.
bool RegisterLinkPluModule();
