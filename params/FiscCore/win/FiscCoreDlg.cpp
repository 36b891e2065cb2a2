/*
 * Describes the pages of the fiscal core dialog as tables of rows, a row tying a control to a
 * member of the record. The constructor hands a table to each of the five pages and adds them to
 * the tabbed base, so this code holds no load or store steps of its own. Three lists are filled by
 * hook functions named in their rows. The factory at the end serves both sets and picks the dialog
 * by the template it is asked for.
 */
#include "params/FiscCore/win/FiscCoreDlg.h"

#include "params/FiscCore/FiscCoreSet.h"
#include "params/win/PaperTypeCombo.h"
#include "resources/ParamFiscCore.h"

namespace {

// A row's Fill hook gets just the list and the value, so the helper's last argument cannot come
// from the row. This wrapper fixes it to false; that flag is all that separates it from
// FillPaperTypes.
void FillHeadResistances(HWND combo, int64_t value)
{
    CComboBox list(combo);
    FillPaperTypeCombo(list, static_cast<int>(value), false);
}

// The same helper with the flag set to true. Its row also carries Offset(1), so value 1 is item 0
// and the unset value 0 matches no item.
void FillPaperTypes(HWND combo, int64_t value)
{
    CComboBox list(combo);
    FillPaperTypeCombo(list, static_cast<int>(value), true);
}

// Two placements here against three for the master currency: value 2, no text, has no button on
// this page.
constexpr RadioChoice kSecondaryPositions[] = {{IDC_FCP_SEC_BEHIND, 0}, {IDC_FCP_SEC_IN_FRONT, 1}};

// Members 11 to 19 and 80. The rate has no Scale, so its four decimals are those of the kept
// amount: a kept 255000 is shown as 25.5000.
const ControlRow kSecondaryRows[] = {
    CheckRow(IDC_FCP_SEC_ACTIVE, FCP_SEC_ACTIVE),
    ListRow(IDC_FCP_SEC_TOTAL_DECIMALS, FCP_SEC_TOTAL_DECIMALS),
    ListRow(IDC_FCP_SEC_TOTAL_ROUNDING, FCP_SEC_TOTAL_ROUNDING),
    ListRow(IDC_FCP_SEC_DISPLAY_DECIMALS, FCP_SEC_DISPLAY_DECIMALS),
    CheckRow(IDC_FCP_SEC_NEGATIVE_DRAWER, FCP_SEC_NEGATIVE_DRAWER),
    RadioRow(FCP_SEC_TEXT_POSITION, kSecondaryPositions),
    TextRow(IDC_FCP_SEC_CURRENCY_TEXT, FCP_SEC_CURRENCY_TEXT, kFiscCoreTextLen),
    NumberRow(IDC_FCP_EXCHANGE_RATE, FCP_EXCHANGE_RATE, 0, 10000000000000, 18, 4),   // up to 1000000000.0000
    NumberRow(IDC_FCP_RATE_EXPONENT, FCP_RATE_EXPONENT, 0, 9, 1),
    ListRow(IDC_FCP_RATE_FORMAT, FCP_RATE_FORMAT).Fill(&FillRateModeCombo),
};

// List 1237 of this page is the negative sale rule (78).
const ControlRow kVariousRows[] = {
    ListRow(IDC_FCP_QTY_DECIMALS, FCP_QTY_DECIMALS),       ListRow(IDC_FCP_QTY_ROUNDING, FCP_QTY_ROUNDING),
    ListRow(IDC_FCP_PAY_OVERLOAD, FCP_PAY_OVERLOAD),
    NumberRow(IDC_FCP_DAILY_REPORT, FCP_DAILY_REPORT, 0, 240, 3),
    ListRow(IDC_FCP_ZERO_SUBTOTAL, FCP_ZERO_SUBTOTAL),
    ListRow(IDC_FCP_TRAINING_PRINTING, FCP_TRAINING_PRINTING),   // hidden
    ListRow(IDC_FCP_REG_PRINTING, FCP_REG_PRINTING),             // hidden
    CheckRow(IDC_FCP_OTHER_CURRENCY, FCP_OTHER_CURRENCY),  CheckRow(IDC_FCP_STOCK_AFTER_SALE, FCP_STOCK_AFTER_SALE),
    ListRow(IDC_FCP_NEGATIVE_DAILY, FCP_NEGATIVE_DAILY),   ListRow(IDC_FCP_NEGATIVE_SALE, FCP_NEGATIVE_SALE),
    CheckRow(IDC_FCP_BAN_ZERO_PRICE, FCP_BAN_ZERO_PRICE),
    ListRow(IDC_FCP_RECEIPT_COUNTING, FCP_RECEIPT_COUNTING), ListRow(IDC_FCP_TRAINING_COUNTING, FCP_TRAINING_COUNTING),
    ListRow(IDC_FCP_UNPRINTED_COUNTING, FCP_UNPRINTED_COUNTING), ListRow(IDC_FCP_INVOICES_REG, FCP_INVOICES_REG),
    ListRow(IDC_FCP_INVOICES_TRAINING, FCP_INVOICES_TRAINING),
};

// Head resistance and paper type: item i is value i + 1.
const ControlRow kHardwareRows[] = {
    ListRow(IDC_FCP_NON_FISCAL_CHAR, FCP_NON_FISCAL_CHAR),
    ListRow(IDC_FCP_RECEIPT_FONT, FCP_RECEIPT_FONT),       ListRow(IDC_FCP_JOURNAL_FONT, FCP_JOURNAL_FONT),
    ListRow(IDC_FCP_RECEIPT_HEIGHT, FCP_RECEIPT_HEIGHT),   ListRow(IDC_FCP_JOURNAL_HEIGHT, FCP_JOURNAL_HEIGHT),
    ListRow(IDC_FCP_CHARS_PER_LINE, FCP_CHARS_PER_LINE),
    ListRow(IDC_FCP_HEAD_RESISTANCE, FCP_HEAD_RESISTANCE).Fill(&FillHeadResistances).Offset(1),
    ListRow(IDC_FCP_PAPER_TYPE, FCP_PAPER_TYPE).Fill(&FillPaperTypes).Offset(1),
    ListRow(IDC_FCP_INTERNAL_DISPLAY, FCP_INTERNAL_DISPLAY), ListRow(IDC_FCP_CUSTOMER_DISPLAY, FCP_CUSTOMER_DISPLAY),
    CheckRow(IDC_FCP_CUTTER, FCP_CUTTER),
};

// The record keeps the limits with four implied decimals: the quantity is
// shown with three (kept / 10), the amounts with two (kept / 100); a limit
// the user did not change is written back exactly.
const ControlRow kLimitRows[] = {
    ListRow(IDC_FCP_INTERRUPTED_REPORT, FCP_INTERRUPTED_REPORT),
    ListRow(IDC_FCP_REPORT_PRINTING, FCP_REPORT_PRINTING),   // hidden
    ListRow(IDC_FCP_REPORT_DECIMALS, FCP_REPORT_DECIMALS),
    NumberRow(IDC_FCP_LIMIT_QUANTITY, FCP_LIMIT_QUANTITY, 0, 100000000, 9, 3).Scale(10),
    NumberRow(IDC_FCP_LIMIT_UNIT_PRICE, FCP_LIMIT_UNIT_PRICE, 0, 100000000000, 12, 2).Scale(100),
    NumberRow(IDC_FCP_LIMIT_PLU_TOTAL, FCP_LIMIT_PLU_TOTAL, 0, 100000000000, 12, 2).Scale(100),
    NumberRow(IDC_FCP_LIMIT_SALE, FCP_LIMIT_SALE, 0, 1000000000000, 13, 2).Scale(100),
    NumberRow(IDC_FCP_LIMIT_DAILY, FCP_LIMIT_DAILY, 0, 1000000000000, 13, 2).Scale(100),
    NumberRow(IDC_FCP_LIMIT_GT, FCP_LIMIT_GT, 0, 450000000000000, 15, 2).Scale(100),
};

// Members 57 to 75 without 58, which has no control. A row names its member, so the order here
// need not follow the member numbers.
const ControlRow kFormatRows[] = {
    ListRow(IDC_FCP_TAX_INFO, FCP_TAX_INFO),               ListRow(IDC_FCP_DECIMAL_SEPARATOR, FCP_DECIMAL_SEPARATOR),
    CheckRow(IDC_FCP_PRINT_THOUSANDS, FCP_PRINT_THOUSANDS), CheckRow(IDC_FCP_DISPLAY_THOUSANDS, FCP_DISPLAY_THOUSANDS),
    ListRow(IDC_FCP_TIME_DATE_PLACE, FCP_TIME_DATE_PLACE), CheckRow(IDC_FCP_PRINT_TIME, FCP_PRINT_TIME),
    ListRow(IDC_FCP_DATE_FORMAT, FCP_DATE_FORMAT),         ListRow(IDC_FCP_TAX_ASSIGNMENT, FCP_TAX_ASSIGNMENT),
    CheckRow(IDC_FCP_UNIT_PRICE_PRINT, FCP_UNIT_PRICE_PRINT), CheckRow(IDC_FCP_DUPLICATE_TITLE, FCP_DUPLICATE_TITLE),
    ListRow(IDC_FCP_PLU_PRINTING, FCP_PLU_PRINTING),       CheckRow(IDC_FCP_PLU_NUMBER, FCP_PLU_NUMBER),
    CheckRow(IDC_FCP_EQUALS_SIGN, FCP_EQUALS_SIGN),        ListRow(IDC_FCP_TAX_INFO_FORMAT, FCP_TAX_INFO_FORMAT),
    CheckRow(IDC_FCP_TAXABLE_REPORT, FCP_TAXABLE_REPORT),  CheckRow(IDC_FCP_NET_REPORT, FCP_NET_REPORT),
    CheckRow(IDC_FCP_TAX_REPORT, FCP_TAX_REPORT),          CheckRow(IDC_FCP_PRINT_COURSE, FCP_PRINT_COURSE),
};

// One position for the five pages, so they cover the same area when the tabs change.
const POINT kPagePosition = {3, 22};

} // namespace

// The item index is the stored format itself, as the row has no Offset. The two strings must
// therefore keep this order.
void FillRateModeCombo(HWND combo, int64_t value)
{
    CComboBox list(combo);
    // Emptied first, because a second fill of the same list would otherwise add the two items
    // again.
    list.ResetContent();
    list.AddString(AfxLoadString(IDS_FCP_RATE_SEC_FIRST).GetString());
    list.AddString(AfxLoadString(IDS_FCP_RATE_MAIN_FIRST).GetString());
    // The value is cut to a byte and then read as signed: 255 becomes -1, while 0 and 1 stay as
    // they are.
    const int format = static_cast<int8_t>(static_cast<uint8_t>(value));
    list.EnableWindow(format >= 0);
    // -1 is the Windows value for no selection, so an unset format does not look like item 0.
    list.SetCurSel(format >= 0 ? format : -1);
}

// The pages are members built from the row tables above, and the base is constructed before them.
// That is why they are added in the body and not passed to the base.
CFiscCoreDlg::CFiscCoreDlg(CWnd* parent)
    : CTabbedRecordDlg(IDD_FCP, IDC_FCP_TABS, kPagePosition, parent),
      m_secondary(IDD_FCP_PAGE_SEC_CURRENCY, kSecondaryRows),
      m_various(IDD_FCP_PAGE_VARIOUS, kVariousRows),
      m_hardware(IDD_FCP_PAGE_HARDWARE, kHardwareRows),
      m_limits(IDD_FCP_PAGE_LIMITS, kLimitRows),
      m_format(IDD_FCP_PAGE_FORMAT, kFormatRows)
{
    // A call pairs a tab caption with its page. A new page needs a row table, a member, an
    // initializer and a call here.
    AddPage(IDS_FCP_TAB_SEC_CURRENCY, m_secondary);
    AddPage(IDS_FCP_TAB_VARIOUS, m_various);
    AddPage(IDS_FCP_TAB_HARDWARE, m_hardware);
    AddPage(IDS_FCP_TAB_LIMITS, m_limits);
    AddPage(IDS_FCP_TAB_FORMAT, m_format);
}

// Both sets are registered with this one function, so the template number is what tells them
// apart. Any template other than the master currency's gets the five-page dialog.
IRecordEditor* CreateFiscCoreEditor(void* parentWindow, int templateId)
{
    if (templateId == IDD_FCP_MASTER_CURRENCY)
        return CreateParamSetEditor<CMasterCurrDlg>(parentWindow, templateId);
    return CreateParamSetEditor<CFiscCoreDlg>(parentWindow, templateId);
}

// The set's own code takes the editor as a function pointer and so needs no dialog header; this is
// where the two are joined.
bool RegisterFiscCoreModule() { return RegisterFiscCoreSets(&CreateFiscCoreEditor); }
