/*
 * Lays the 53 functional texts out on four pages of edits, with each member on exactly one page.
 * The row tables are built at start-up through one helper that looks up the member's length, and
 * the constructor gives them to the pages and adds those to the tabbed base. The last function
 * registers the set with this dialog as its editor.
 */
#include "params/FuncText/win/FuncTextDlg.h"

#include "params/FuncText/FuncTextSet.h"
#include "resources/ParamFuncText.h"

namespace {

// An edit of a text, limited to its member's length (the cashier name's
// edit is read-only in its template).
ControlRow Edit(int control, FuncTextMember member)
{
    // Taking the limit from the set's own table keeps edit and image in step: the pack
    // abbreviation accepts 7 characters because its field has 7 bytes. The lengths are plain
    // constants, so they are ready before the tables below are built.
    return TextRow(control, member, kFuncTextLengths[member]);
}

// Members 0 to 14. Receipt voidance comes before subtotal void, the reverse of their numbers,
// which is harmless because a row names its member.
const ControlRow kTexts1[] = {
    Edit(IDC_FTX_CASHIER_NAME, FTX_CASHIER_NAME),
    Edit(IDC_FTX_CASH, FTX_CASH),
    Edit(IDC_FTX_CHEQUE, FTX_CHEQUE),
    Edit(IDC_FTX_CREDIT_CARD, FTX_CREDIT_CARD),
    Edit(IDC_FTX_CHANGE, FTX_CHANGE),
    Edit(IDC_FTX_PAY_AWAY, FTX_PAY_AWAY),
    Edit(IDC_FTX_DUE, FTX_DUE),
    Edit(IDC_FTX_TOTAL, FTX_TOTAL),
    Edit(IDC_FTX_SUBTOTAL, FTX_SUBTOTAL),
    Edit(IDC_FTX_RECEIPT_VOIDANCE, FTX_RECEIPT_VOIDANCE),
    Edit(IDC_FTX_SUBTOTAL_VOID, FTX_SUBTOTAL_VOID),
    Edit(IDC_FTX_VOID, FTX_VOID),
    Edit(IDC_FTX_REFUND, FTX_REFUND),
    Edit(IDC_FTX_RECEIVED_ON_ACCOUNT, FTX_RECEIVED_ON_ACCOUNT),
    Edit(IDC_FTX_PAID_OUT, FTX_PAID_OUT),
};

// Members 15 to 19 and 22 to 26; the two between, VIP discount and customer credit, are on the
// customer page.
const ControlRow kTexts2[] = {
    Edit(IDC_FTX_CORRECTION_MODE, FTX_CORRECTION_MODE),
    Edit(IDC_FTX_SOLD_PACK, FTX_SOLD_PACK),
    Edit(IDC_FTX_BOUGHT_PACK, FTX_BOUGHT_PACK),
    Edit(IDC_FTX_PACK_ABBREVIATION, FTX_PACK_ABBREVIATION),
    Edit(IDC_FTX_INVOICE, FTX_INVOICE),
    Edit(IDC_FTX_INVALID_RECEIPT, FTX_INVALID_RECEIPT),
    Edit(IDC_FTX_DUPLICATE_RECEIPT, FTX_DUPLICATE_RECEIPT),
    Edit(IDC_FTX_PRINTING_INTERRUPTED, FTX_PRINTING_INTERRUPTED),
    Edit(IDC_FTX_SALE_INTERRUPTED, FTX_SALE_INTERRUPTED),
    Edit(IDC_FTX_REPORT_INTERRUPTED, FTX_REPORT_INTERRUPTED),
};

// Members 20, 21 and 41 to 52, with the demands placed near the texts they ask for.
const ControlRow kCustomerTexts[] = {
    Edit(IDC_FTX_VIP_DISCOUNT, FTX_VIP_DISCOUNT),
    Edit(IDC_FTX_CUSTOMER_CREDIT, FTX_CUSTOMER_CREDIT),
    Edit(IDC_FTX_NAME_1, FTX_NAME_1),
    Edit(IDC_FTX_NAME_2, FTX_NAME_2),
    Edit(IDC_FTX_ENTER_NAME_1, FTX_ENTER_NAME_1),
    Edit(IDC_FTX_ENTER_NAME_2, FTX_ENTER_NAME_2),
    Edit(IDC_FTX_ADDRESS_1, FTX_ADDRESS_1),
    Edit(IDC_FTX_ADDRESS_2, FTX_ADDRESS_2),
    Edit(IDC_FTX_ADDRESS_3, FTX_ADDRESS_3),
    Edit(IDC_FTX_ENTER_ADDRESS_1, FTX_ENTER_ADDRESS_1),
    Edit(IDC_FTX_ENTER_ADDRESS_2, FTX_ENTER_ADDRESS_2),
    Edit(IDC_FTX_ENTER_ADDRESS_3, FTX_ENTER_ADDRESS_3),
    Edit(IDC_FTX_VAT_NUMBER, FTX_VAT_NUMBER),
    Edit(IDC_FTX_ENTER_VAT_NUMBER, FTX_ENTER_VAT_NUMBER),
};

// Members 27 to 40. A member added to the set needs a row in one of these tables, or the user
// cannot reach it.
const ControlRow kTexts4[] = {
    Edit(IDC_FTX_BILL, FTX_BILL),
    Edit(IDC_FTX_NEW_BILL, FTX_NEW_BILL),
    Edit(IDC_FTX_ENTER_BILL_NUMBER, FTX_ENTER_BILL_NUMBER),
    Edit(IDC_FTX_SUSPENDED_BILLS, FTX_SUSPENDED_BILLS),   // the member's 20: a received text is kept whole
    Edit(IDC_FTX_PUT_OFF_BILL, FTX_PUT_OFF_BILL),
    Edit(IDC_FTX_CANCEL_BILL, FTX_CANCEL_BILL),
    Edit(IDC_FTX_GIVE_OVER_BILL, FTX_GIVE_OVER_BILL),
    Edit(IDC_FTX_DOCUMENT_NUMBER, FTX_DOCUMENT_NUMBER),
    Edit(IDC_FTX_ENTER_DOCUMENT_NUMBER, FTX_ENTER_DOCUMENT_NUMBER),
    Edit(IDC_FTX_DOCUMENT_NUMBER_SHORT, FTX_DOCUMENT_NUMBER_SHORT),
    Edit(IDC_FTX_NEW_SUBTOTAL, FTX_NEW_SUBTOTAL),
    Edit(IDC_FTX_OLD_SUBTOTAL, FTX_OLD_SUBTOTAL),
    Edit(IDC_FTX_TABLE_NUMBER, FTX_TABLE_NUMBER),
    Edit(IDC_FTX_TABLES, FTX_TABLES),
};

// The pages sit at this place in the tab control's client area (pixels).
const POINT kPagePosition = {3, 22};

} // namespace

CFuncTextDlg::CFuncTextDlg(CWnd* parent)
    : CTabbedRecordDlg(IDD_FTX, IDC_FTX_TABS, kPagePosition, parent),
      m_texts1(IDD_FTX_TEXTS1, kTexts1),
      m_texts2(IDD_FTX_TEXTS2, kTexts2),
      m_customerTexts(IDD_FTX_TEXTS3, kCustomerTexts),
      m_texts4(IDD_FTX_TEXTS4, kTexts4)
{
    // The captions are paired with the pages by hand here, so a reordered page must take its
    // caption along.
    AddPage(IDS_FTX_TEXTS1, m_texts1);
    AddPage(IDS_FTX_TEXTS2, m_texts2);
    AddPage(IDS_FTX_CUSTOMER_TEXTS, m_customerTexts);
    AddPage(IDS_FTX_TEXTS4, m_texts4);
}

// One dialog serves this set, so the editor template is passed directly, with no choice by
// template number.
bool RegisterFuncTextModule() { return RegisterFuncTextSet(&CreateParamSetEditor<CFuncTextDlg>); }
