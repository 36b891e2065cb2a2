// The DPT group table's dialog (template 177): number and name of one
// group, with the navigation buttons. It is its template and its control
// rows.
#pragma once

class IRecordEditor;

// The editor of TT_DPT_GROUP: the dialog made from templateId (modeless,
// hidden).
IRecordEditor* CreateDptGroupEditor(void* parentWindow, int templateId);

// The module's one registration call: TT_DPT_GROUP with its dialog.
bool RegisterDptGroupModule();
