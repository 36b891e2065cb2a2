/*
 * Edits one payment record through control rows, except for the two scale combos, which the dialog
 * exchanges itself. LoadRecord writes the scales as text and remembers it; StoreRecord reads the
 * combos back and sets only those whose text has changed. OnInitDialog fills the combos' lists.
 * The creator at the end supplies the dialog to the registration of the payment table.
 */
#include "tables/Pay/win/PayDlg.h"

#include <new>

#include "records/MemberTable.h"
#include "records/MemberValue.h"
#include "resources/Pay.h"
#include "tables/Pay/PayTable.h"

namespace {

// The second number of each choice is the value the member holds while that button is chosen.
const RadioChoice kRoundings[] = {
    {IDC_PAY_ROUND_STANDARD, 0}, {IDC_PAY_ROUND_DOWN, 1}, {IDC_PAY_ROUND_UP, 2}, {IDC_PAY_ROUND_QUARTER, 3},
};
const RadioChoice kPayTypes[] = {
    {IDC_PAY_CASH, 0}, {IDC_PAY_CHECK, 1}, {IDC_PAY_CREDIT, 2}, {IDC_PAY_CUSTOMER_CREDIT, 3},
};
const RadioChoice kCurrencyTypes[] = {{IDC_PAY_MASTER, 0}, {IDC_PAY_SECONDARY, 1}, {IDC_PAY_OTHER, 2}};
const RadioChoice kPaidEntries[] = {{IDC_PAY_PAID_OPTIONAL, 0}, {IDC_PAY_PAID_MANDATORY, 1}};
const RadioChoice kCurrencyPositions[] = {{IDC_PAY_BEHIND_PRICE, 0}, {IDC_PAY_BEFORE_PRICE, 1}};

// The number is a plain edit with the byte exchange; the rate is shown as
// kept, with its four decimals.
const ControlRow kRows[] = {
    ByteRow(IDC_PAY_ID, PAY_ID, 1, 99).Key(),
    TextRow(IDC_PAY_NAME, PAY_TEXT, kPayTextLen),
    TextRow(IDC_PAY_CURRENCY, PAY_CURRENCY, kPayCurrencyLen),
    NumberRow(IDC_PAY_RATE, PAY_RATE, 0, 10000000000000, 18, 4),
    NumberRow(IDC_PAY_COEFFICIENT, PAY_COEFFICIENT, 0, 9, 1),
    CheckRow(IDC_PAY_DRAWER, PAY_DRAWER),
    CheckRow(IDC_PAY_DESC_NUMBER, PAY_DESC_NUMBER),
    CheckRow(IDC_PAY_PRINT_TEXT, PAY_PRINT_TEXT),
    CheckRow(IDC_PAY_TERMINAL, PAY_TERMINAL),
    RadioRow(PAY_ROUNDING_TYPE, kRoundings),
    RadioRow(PAY_TYPE, kPayTypes),
    RadioRow(PAY_CURRENCY_TYPE, kCurrencyTypes),
    RadioRow(PAY_PAID_ENTRY, kPaidEntries),
    RadioRow(PAY_CURRENCY_POS, kCurrencyPositions),
};

const int kScaleCombos[2] = {IDC_PAY_ROUNDING_SCALE, IDC_PAY_VIEWING_SCALE};
// Matched to the combos by position: both arrays must keep the same order.
const uint16_t kScaleMembers[2] = {PAY_ROUNDING_SCALE, PAY_VIEWING_SCALE};

// Reads at most 63 characters; the zeroed buffer gives an empty text when there is nothing to
// read.
std::string WindowText(HWND wnd)
{
    char text[64] = {};
    ::GetWindowTextA(wnd, text, sizeof text);
    return text;
}

}  // namespace

CPayDlg::CPayDlg(CWnd* parent)
    : CRecordNavDlg(IDD_PAY, kRows, static_cast<int>(sizeof kRows / sizeof kRows[0]), parent)
{
}

BOOL CPayDlg::OnInitDialog()
{
    // The base class sets up the dialog first, and its result is handed on unchanged.
    const BOOL result = CRecordNavDlg::OnInitDialog();
    for (int combo : kScaleCombos) {
        HWND wnd = ::GetDlgItem(m_hWnd, combo);
        ::SendMessageA(wnd, CB_RESETCONTENT, 0, 0);
        // The list offers 0 to 3, but the edit part takes any one typed character, so StoreRecord
        // has to parse it.
        for (const char* item : {"0", "1", "2", "3"})
            ::SendMessageA(wnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        ::SendMessageA(wnd, CB_LIMITTEXT, 1, 0);
    }
    return result;
}

void CPayDlg::LoadRecord()
{
    // Without a member record, combos and remembered texts stay as they were; the base class still
    // loads the rows.
    if (CMemberRecord* shown = m_pRecord ? m_pRecord->AsMemberRecord() : nullptr) {
        for (int i = 0; i < 2; ++i) {
            m_loadedScales[i] = std::to_string(shown->Number(kScaleMembers[i]));
            ::SetDlgItemTextA(m_hWnd, kScaleCombos[i], m_loadedScales[i].c_str());
        }
    }
    CRecordNavDlg::LoadRecord();
}

int CPayDlg::StoreRecord()
{
    // The lambda works on a copy of the record: first the rows, then the scales. If the copy is no
    // member record, the loop does not run.
    return StoreWith([this](CRecord* copy) {
        FillRows(copy);
        CMemberRecord* r = copy->AsMemberRecord();
        for (int i = 0; i < 2 && r; ++i) {
            const std::string text = WindowText(::GetDlgItem(m_hWnd, kScaleCombos[i]));
            // Compared as text, so a loaded value outside the list, say 12, stays in the record
            // unless the user changes the combo.
            if (text != m_loadedScales[i])
                r->SetNumber(kScaleMembers[i], ParseByte(text));
        }
    });
}

IRecordEditor* CreatePayEditor(void* parentWindow, int templateId)
{
    auto* dlg = new (std::nothrow) CPayDlg(CWnd::FromHandlePermanent(static_cast<HWND>(parentWindow)));
    // A dialog whose window cannot be made is deleted before anyone else holds it, and the caller
    // gets null.
    if (dlg && !dlg->Create(static_cast<UINT>(templateId))) {
        delete dlg;
        return nullptr;
    }
    return dlg;
}

bool RegisterPayModule() { return RegisterPayTables(&CreatePayEditor); }
