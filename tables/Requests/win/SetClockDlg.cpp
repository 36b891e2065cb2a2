/*
 * Shows the request's date, time and print mode in two pickers and a list, and writes the user's
 * choice back as register texts. The constructor prepares the picker classes, opening fills the
 * list and then loads the record, and OK stores through a copy. The dialog ends only when that
 * store returns nonzero.
 */
#include "tables/Requests/win/RequestDialogs.h"

#include "records/ClockText.h"
#include "records/win/ClockPicker.h"
#include "resources/Requests.h"
#include "tables/Requests/RequestTables.h"
#include "tables/Requests/win/RequestMembers.h"

using namespace reqmembers;

namespace {

// The picker window classes must exist before the dialog's controls are created, hence the call
// from the constructor. A failed attempt leaves done false, so the next dialog tries again.
void InitDateControls()
{
    static bool done = false;
    if (done)
        return;
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_DATE_CLASSES};
    done = ::InitCommonControlsEx(&icc) != FALSE;
}

} // namespace

// CSetClockDlg

CSetClockDlg::CSetClockDlg(CRecord* record, CWnd* parent) : CRecordDlg(IDD_SET_CLOCK, parent)
{
    m_pRecord = record;
    InitDateControls();
}

BOOL CSetClockDlg::OnInitDialog()
{
    CRecordDlg::OnInitDialog();
    HoldClockPickerYears(::GetDlgItem(m_hWnd, IDC_CLOCK_DATE));
    HWND combo = ::GetDlgItem(m_hWnd, IDC_CLOCK_PRINT_MODE);
    // A string's position in the list is used directly as the print mode, so this order must match
    // the values 0 to 3. The list must also be filled before LoadRecord, which selects by
    // position.
    for (UINT id : {IDS_CLOCK_PRINT_BOTH, IDS_CLOCK_PRINT_LEFT, IDS_CLOCK_PRINT_RIGHT, IDS_CLOCK_PRINT_NONE})
        ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(AfxLoadString(id).GetString()));
    LoadRecord();
    return TRUE;
}

void CSetClockDlg::LoadRecord()
{
    const ClockFields f = ParseClockTexts(ReadText(m_pRecord, SC_DATE), ReadText(m_pRecord, SC_TIME));
    SYSTEMTIME st = {};
    st.wYear = static_cast<WORD>(f.year);
    st.wMonth = static_cast<WORD>(f.month);
    st.wDay = static_cast<WORD>(f.day);
    st.wHour = static_cast<WORD>(f.hour);
    st.wMinute = static_cast<WORD>(f.minute);
    st.wSecond = static_cast<WORD>(f.second);
    // Both pickers get the full date and time; StoreRecord later takes only the date from one and
    // only the time from the other.
    for (int id : {IDC_CLOCK_DATE, IDC_CLOCK_TIME})
        ::SendDlgItemMessageA(m_hWnd, id, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    ::SendDlgItemMessageA(m_hWnd, IDC_CLOCK_PRINT_MODE, CB_SETCURSEL,
                          static_cast<WPARAM>(ReadNumber(m_pRecord, SC_PRINT_MODE)), 0);
}

int CSetClockDlg::StoreRecord()
{
    SYSTEMTIME date = {}, time = {};
    ::SendDlgItemMessageA(m_hWnd, IDC_CLOCK_DATE, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&date));
    ::SendDlgItemMessageA(m_hWnd, IDC_CLOCK_TIME, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time));
    const int mode =
        static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_CLOCK_PRINT_MODE, CB_GETCURSEL, 0, 0));
    const std::string ddmmyy = FormatClockDate(date.wDay, date.wMonth, date.wYear);
    const std::string hhmmss = FormatClockTime(time.wHour, time.wMinute, time.wSecond);
    return StoreWith([&](CRecord* copy) {
        WriteText(copy, SC_DATE, ddmmyy);
        WriteText(copy, SC_TIME, hhmmss);
        // With nothing selected the list returns CB_ERR (-1), and the copy then keeps the print
        // mode it had.
        if (mode >= 0)
            WriteByte(copy, SC_PRINT_MODE, mode);
    });
}

void CSetClockDlg::OnOK()
{
    if (StoreRecord())
        EndDialog(IDOK);
}

int RunSetClockDialog(int, CRecord* record)
{
    CSetClockDlg dlg(record, AfxGetMainWnd());
    return static_cast<int>(dlg.DoModal());
}
