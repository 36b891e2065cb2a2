/*
 * Shows and stores the program mode members: most move through the row table, while the date and
 * time pickers are handled by the dialog itself. LoadRecord fills the rows, sets both pickers and
 * clears the change flags; OnNotify raises a flag when a picker changes; StoreRecord writes back
 * only the flagged pickers. m_loading keeps the changes LoadRecord makes from counting as the
 * user's.
 */
#include "params/ProgMode/win/ProgModeDlg.h"

#include <commctrl.h>

#include <string>

#include "params/ProgMode/ProgModeSet.h"
#include "params/win/PaperTypeCombo.h"
#include "records/ClockText.h"
#include "records/win/ClockPicker.h"
#include "resources/ParamProgMode.h"

namespace {

constexpr ParamControl C = ParamControl::Check;

// The paper types for a stored value (item i: paper type i + 1).
void FillPaperTypes(HWND combo, int64_t value)
{
    CComboBox list(combo);
    FillPaperTypeCombo(list, static_cast<int>(value), true);
}

// The date and time pickers (1135, 1136) are moved by the dialog itself.
const ParamControlRow kControls[] = {
    {IDC_PMP_ECR_NUMBER, PMP_ECR_NUMBER, ParamControl::Integer, 1, 99, 0, 0, IDC_PMP_ECR_NUMBER_SPIN},
    {IDC_PMP_NAME, PMP_NAME, ParamControl::Text, 0, kProgModeNameLen},
    {IDC_PMP_DOCUMENT_NUMBER, PMP_DOCUMENT_NUMBER, C},
    {IDC_PMP_CUSTOMER_NUMBER, PMP_CUSTOMER_NUMBER, C},
    {IDC_PMP_RA_AFTER_REPORT, PMP_RA_AFTER_REPORT, C},
    {IDC_PMP_PO_BEFORE_REPORT, PMP_PO_BEFORE_REPORT, C},
    {IDC_PMP_SUBTOTAL_KEY, PMP_SUBTOTAL_KEY, C},
    {IDC_PMP_PRINT_SUBTOTAL, PMP_PRINT_SUBTOTAL, C},
    {IDC_PMP_MULTIPLE_QTY, PMP_MULTIPLE_QTY, C},
    {IDC_PMP_FRACTIONAL_QTY, PMP_FRACTIONAL_QTY, C},
    {IDC_PMP_UNIT_PRICE, PMP_UNIT_PRICE, C},
    {IDC_PMP_IDLE_DISPLAY, PMP_IDLE_DISPLAY, ParamControl::List},
    {IDC_PMP_IDLE_TIME, PMP_IDLE_TIME, ParamControl::Integer, 0, 255, 0, 0, IDC_PMP_IDLE_TIME_SPIN},
    {IDC_PMP_PROMO1, PMP_PROMO1, ParamControl::Text, 0, kProgModePromo1Len},
    {IDC_PMP_PROMO2, PMP_PROMO2, ParamControl::Text, 0, kProgModePromo2Len},
    ListRow(IDC_PMP_PAPER_TYPE, PMP_PAPER_TYPE).Fill(&FillPaperTypes).Offset(1),
};

void InitDateControls()
{
    // Becomes true only on success, so after a failure the next dialog made tries again.
    static bool done = false;
    if (done)
        return;
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_DATE_CLASSES | ICC_UPDOWN_CLASS};
    done = ::InitCommonControlsEx(&icc) != FALSE;
}

} // namespace

// The picker and up-down window classes must be registered before the template's controls are
// created, so this is done in the constructor, ahead of the window.
CProgModeDlg::CProgModeDlg(CWnd* parent) : CParamSetDlg(IDD_PMP, kControls, parent) { InitDateControls(); }

BOOL CProgModeDlg::OnInitDialog()
{
    CParamSetDlg::OnInitDialog();
    // Needs the picker's window, which exists by the time of OnInitDialog. The held range spans
    // exactly one hundred years, so two digits name one year: 38 is 2038 and 39 is 1939.
    HoldClockPickerYears(::GetDlgItem(m_hWnd, IDC_PMP_DATE));
    return TRUE;
}

void CProgModeDlg::LoadRecord()
{
    LoadRows();
    // Without a member record or a window the pickers and the change flags stay as they were.
    CMemberRecord* record = m_pRecord ? m_pRecord->AsMemberRecord() : nullptr;
    if (!record || !m_hWnd)
        return;
    // One moment for both pickers: the stored date and time, or the PC's
    // clock for a part that is no real date or time.
    SYSTEMTIME moment = {};
    ::GetLocalTime(&moment);
    ClockFields f;
    // Date and time are replaced separately: with an unreadable date and a good time, the pickers
    // show today's date and the stored time.
    if (ReadClockDate(record->Text(PMP_DATE), &f)) {
        moment.wDay = static_cast<WORD>(f.day);
        moment.wMonth = static_cast<WORD>(f.month);
        moment.wYear = static_cast<WORD>(f.year);
        // The weekday read from the PC's clock need not fit the stored date, so it is not kept.
        moment.wDayOfWeek = 0;
    }
    if (ReadClockTime(record->Text(PMP_TIME), &f)) {
        moment.wHour = static_cast<WORD>(f.hour);
        moment.wMinute = static_cast<WORD>(f.minute);
        moment.wSecond = static_cast<WORD>(f.second);
        moment.wMilliseconds = 0;
    }
    m_loading = true;
    for (int id : {IDC_PMP_DATE, IDC_PMP_TIME})
        ::SendDlgItemMessageA(m_hWnd, id, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&moment));
    m_loading = false;
    // Cleared last, so that only changes made after this load count.
    m_dateChanged = m_timeChanged = false;
}

int CProgModeDlg::StoreRecord()
{
    return StoreWith([this](CRecord* copy) {
        // Everything is written to the copy that StoreWith hands in, first the table rows and then
        // the pickers, which have no rows.
        FillRows(copy);
        CMemberRecord* record = copy ? copy->AsMemberRecord() : nullptr;
        if (!record)
            return;
        // A picker the user did not change leaves the stored digits.
        SYSTEMTIME st = {};
        // A changed picker is written only if it reports GDT_VALID; otherwise the old digits stay.
        // The flags are not cleared here but at the next LoadRecord, so storing twice without a
        // load writes the picker again.
        if (m_dateChanged &&
            ::SendDlgItemMessageA(m_hWnd, IDC_PMP_DATE, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) == GDT_VALID)
            record->SetText(PMP_DATE, FormatClockDate(st.wDay, st.wMonth, st.wYear));
        if (m_timeChanged &&
            ::SendDlgItemMessageA(m_hWnd, IDC_PMP_TIME, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) == GDT_VALID)
            record->SetText(PMP_TIME, FormatClockTime(st.wHour, st.wMinute, st.wSecond));
    });
}

BOOL CProgModeDlg::OnNotify(UINT id, NMHDR* hdr, LRESULT* result)
{
    // The notice goes on to the base class in every case; only the flags depend on this test.
    if (hdr && hdr->code == DTN_DATETIMECHANGE && !m_loading) {
        if (id == IDC_PMP_DATE)
            m_dateChanged = true;
        else if (id == IDC_PMP_TIME)
            m_timeChanged = true;
    }
    return CParamSetDlg::OnNotify(id, hdr, result);
}

bool RegisterProgModeModule() { return RegisterProgModeSet(&CreateParamSetEditor<CProgModeDlg>); }
