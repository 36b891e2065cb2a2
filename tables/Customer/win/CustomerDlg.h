// The customer table's dialog (template 199): number, name, discount,
// credit limit and credit value (amounts with two decimals), three options
// and the navigation buttons. It is its template and its control rows; the
// daily counters are never edited.
#pragma once

class IRecordEditor;

// The editor of TT_CUSTOMER: the dialog made from templateId (modeless, hidden).
IRecordEditor* CreateCustomerEditor(void* parentWindow, int templateId);

// The module's one registration call: TT_CUSTOMER with its dialog and
// TT_CUSTOMER_REPORT.
bool RegisterCustomerModule();
