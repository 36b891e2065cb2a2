// The sale-unit dialog (template 178): one unit at a time with the
// navigation buttons. The field takes unit numbers 1 to 16 and the table
// 1 to 15: a 16 passes the field and the register validation refuses it.
#pragma once

class IRecordEditor;

// The editor of the table: the dialog made from templateId (modeless, hidden).
IRecordEditor* CreateSaleUnitEditor(void* parentWindow, int templateId);

// The module's one registration call: TT_SALE_UNIT with its dialog.
bool RegisterSaleUnitModule();
