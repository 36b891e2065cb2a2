/*
 * Describes the cashier dialog as a list of control rows, each tying one control or radio group to
 * one member of the record. CreateCashierEditor gives that list to the shared rows editor, and
 * RegisterCashierModule hands CreateCashierEditor to the table registration as its factory.
 * Members 4 to 31, the permissions, each have exactly one row: 26 check boxes and two radio
 * groups.
 */
#include "tables/Cashier/win/CashierDlg.h"

#include "records/win/RowsNavEditor.h"
#include "resources/Cashier.h"
#include "tables/Cashier/CashierTable.h"

namespace {

// Each pair is a button and the value it stores, so the numbers must stay the codes of
// CSH_OPEN_BILL.
const RadioChoice kOpenBill[] = {{IDC_CSH_OPEN_OWN, 0}, {IDC_CSH_OPEN_ALL, 1}};
// Three states, so a check box could not hold this permission: choosing IDC_CSH_CLOSE_ALL stores 2
// in member 21.
const RadioChoice kCloseBill[] = {{IDC_CSH_CLOSE_NONE, 0}, {IDC_CSH_CLOSE_OWN, 1}, {IDC_CSH_CLOSE_ALL, 2}};

// The number is a plain member row, not the key row: it stores the byte
// and never renumbers the record through SetKey, so a cashier given another
// number keeps its passwords.
const ControlRow kRows[] = {
    NumberRow(IDC_CSH_ID, CSH_ID, 1, 255, 3),
    TextCutRow(IDC_CSH_NAME, CSH_TEXT, kCashierTextLen).LimitTyping(),
    NumberRow(IDC_CSH_PASSWORD1, CSH_PASSWORD1, 1, kCashierPassword1Max, 6),
    NumberRow(IDC_CSH_PASSWORD2, CSH_PASSWORD2, 1, kCashierPassword2Max, 9),
    CheckRow(IDC_CSH_R_MODE, 4),
    CheckRow(IDC_CSH_X_MODE, 5),
    CheckRow(IDC_CSH_Z_MODE, 6),
    CheckRow(IDC_CSH_P_MODE, 7),
    CheckRow(IDC_CSH_T_MODE, 8),
    CheckRow(IDC_CSH_VOID, 9),
    CheckRow(IDC_CSH_SUBTOTAL_VOID, 10),
    CheckRow(IDC_CSH_REFUND, 11),
    CheckRow(IDC_CSH_CORRECTION, 12),
    CheckRow(IDC_CSH_DISCOUNT, 13),
    CheckRow(IDC_CSH_SURCHARGE, 14),
    CheckRow(IDC_CSH_VIP, 15),
    CheckRow(IDC_CSH_RA, 16),
    CheckRow(IDC_CSH_PO, 17),
    CheckRow(IDC_CSH_DRAWER1, 18),
    CheckRow(IDC_CSH_DRAWER2, CSH_DRAWER2),
    RadioRow(CSH_OPEN_BILL, kOpenBill),
    RadioRow(CSH_CLOSE_BILL, kCloseBill),
    CheckRow(IDC_CSH_OTHER_PRICE, CSH_OTHER_PRICE),
    CheckRow(IDC_CSH_SECOND_PRICE, CSH_SECOND_PRICE),
    CheckRow(IDC_CSH_MOVING_BILL, 24),
    CheckRow(IDC_CSH_MERGING, 25),
    CheckRow(IDC_CSH_STOCK, 26),
    CheckRow(IDC_CSH_CREDIT, 27),
    CheckRow(IDC_CSH_DUPLICATE, 28),
    CheckRow(IDC_CSH_INVOICE, 29),
    CheckRow(IDC_CSH_CHANGE_PRICE, CSH_CHANGE_PRICE),
    CheckRow(IDC_CSH_NEW_CUSTOMER, CSH_LAST_PERMISSION),
};

}  // namespace

IRecordEditor* CreateCashierEditor(void* parentWindow, int templateId)
{
    return CreateRowsNavEditor(parentWindow, templateId, kRows);
}

// Passes the function itself, so no dialog is made by registering.
bool RegisterCashierModule() { return RegisterCashierTables(&CreateCashierEditor); }
