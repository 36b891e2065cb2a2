#include "tables/Customer/win/CustomerDlg.h"

#include "records/win/RowsNavEditor.h"
#include "resources/Customer.h"
#include "tables/Customer/CustomerTable.h"

namespace {

// The credits are kept with four decimals and edited with two, whatever the
// locale's currency digits (a field left unchanged writes back the value it
// loaded, third and fourth decimals included). The discount's range is
// checked here only: the table takes any byte.
const ControlRow kRows[] = {
    NumberRow(IDC_CST_ID, CST_ID, 1, kCustomerMax, 9).Key(),
    TextRow(IDC_CST_NAME, CST_TEXT, kCustomerTextLen),
    NumberRow(IDC_CST_DISCOUNT, CST_DISCOUNT, 0, 100, 3),
    NumberRow(IDC_CST_CREDIT_LIMIT, CST_CREDIT_LIMIT, 0, 99999999999, 11, 2).Scale(100),
    NumberRow(IDC_CST_CREDIT_VALUE, CST_CREDIT_VALUE, -99999999999, 99999999999, 12, 2).Scale(100),
    CheckRow(IDC_CST_CREDIT_PAYMENT, CST_CREDIT_PAYMENT),
    CheckRow(IDC_CST_OTHER_DISCOUNT, CST_OTHER_DISCOUNT),
    CheckRow(IDC_CST_PRINT_CREDIT, CST_PRINT_CREDIT),
};

}  // namespace

IRecordEditor* CreateCustomerEditor(void* parentWindow, int templateId)
{
    return CreateRowsNavEditor(parentWindow, templateId, kRows);
}

bool RegisterCustomerModule() { return RegisterCustomerTables(&CreateCustomerEditor); }
