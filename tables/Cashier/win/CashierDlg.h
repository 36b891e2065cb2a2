// The cashier table's dialog (template 219): number, name, the two
// passwords and the 28 permissions of one cashier, with the navigation
// buttons. It is its template and its control rows; the counters are never
// edited.
#pragma once

class IRecordEditor;

// The editor of TT_CASHIER: the dialog made from templateId (modeless,
// hidden).
IRecordEditor* CreateCashierEditor(void* parentWindow, int templateId);

// The module's one registration call: TT_CASHIER with its dialog and
// TT_CASHIER_REPORT.
bool RegisterCashierModule();
