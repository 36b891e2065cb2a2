#include "tables/Requests/win/RequestDialogs.h"

#include <initializer_list>

#include "records/ClockText.h"
#include "records/win/ClockPicker.h"
#include "resources/Requests.h"
#include "tables/Requests/RequestTables.h"

namespace {

// ---- the record's members, through the record interface ----

int64_t ReadNumber(CRecord* record, uint16_t id)
{
    CMemberValueBuf value;
    if (!record || record->GetMember(id, &value) != RC_OK || !value.data)
        return 0;
    int64_t n = 0;
    for (uint16_t i = 0; i < value.length && i < 8; ++i)
        n |= static_cast<int64_t>(value.data[i]) << (8 * i);
    return n;
}

void WriteNumber(CRecord* record, uint16_t id, uint64_t n, MemberType type, uint16_t length)
{
    CMemberValueBuf value;
    if (!record || !AllocMemberValue(value, type, length))
        return;
    for (uint16_t i = 0; i < length; ++i)
        value.data[i] = static_cast<uint8_t>(n >> (8 * i));
    record->SetMember(id, &value);
}

void WriteByte(CRecord* record, uint16_t id, int n) { WriteNumber(record, id, static_cast<uint8_t>(n), MT_BYTE, 1); }

std::string ReadText(CRecord* record, uint16_t id)
{
    CMemberValueBuf value;
    if (!record || record->GetMember(id, &value) != RC_OK)
        return std::string();
    return ValueToText(value, true);
}

void WriteText(CRecord* record, uint16_t id, const std::string& text)
{
    CMemberValueBuf value;
    if (record && FillMemberValue(value, MT_TEXT, static_cast<uint16_t>(text.size()), text.data(), text.size()))
        record->SetMember(id, &value);
}

// ---- radio groups by their buttons' ids ----

void SetRadio(HWND dlg, std::initializer_list<int> ids, int index)
{
    int i = 0;
    for (int id : ids)
        ::CheckDlgButton(dlg, id, i++ == index ? BST_CHECKED : BST_UNCHECKED);
}

// The index of the checked button; the first when none is.
int GetRadio(HWND dlg, std::initializer_list<int> ids)
{
    int i = 0;
    for (int id : ids) {
        if (::IsDlgButtonChecked(dlg, id) == BST_CHECKED)
            return i;
        ++i;
    }
    return 0;
}

void ShowItem(HWND dlg, int id, bool show) { ::ShowWindow(::GetDlgItem(dlg, id), show ? SW_SHOW : SW_HIDE); }

const std::initializer_list<int> kPeriod = {IDC_REQ_DAILY, IDC_REQ_MONTHLY};
const std::initializer_list<int> kReport = {IDC_REQ_Z, IDC_REQ_X};
const std::initializer_list<int> kPrint2 = {IDC_REQ_PRINT_1, IDC_REQ_PRINT_2};
const std::initializer_list<int> kPrint2Alt = {IDC_REQ_PRINT_1, IDC_REQ_PRINT_2_ALT};

// The print choice of dialog 190. The Czech module's template numbers its
// second button 1083 (1083 is no other control there): without this the
// choice "print" would never be seen and always go out as "do not print".
const std::initializer_list<int>& PrintChoices(HWND dlg)
{
    return ::GetDlgItem(dlg, IDC_REQ_PRINT_2) ? kPrint2 : kPrint2Alt;
}
const std::initializer_list<int> kPrint3 = {IDC_REQ_PRINT_1, IDC_REQ_PRINT_2, IDC_REQ_PRINT_3};
const std::initializer_list<int> kMode = {IDC_REQ_MODE_R, IDC_REQ_MODE_T};

// The monthly report is offered for the department, surcharge/discount,
// payment, cashier, table and hourly reports only.
bool HasMonthly(int type)
{
    return type != TT_EXEC_PLU && type != TT_EXEC_CUSTOMER && type != TT_EXEC_PLU_STOCK;
}

// The PLU stock report is always an X report.
bool HasZ(int type) { return type != TT_EXEC_PLU_STOCK; }

void InitDateControls()
{
    static bool done = false;
    if (done)
        return;
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_DATE_CLASSES};
    done = ::InitCommonControlsEx(&icc) != FALSE;
}

} // namespace

// ---------------------------------------------------------------------------
// CReportExecDlg

CReportExecDlg::CReportExecDlg(int type, CRecord* record, CWnd* parent)
    : CRecordDlg(IDD_REPORT_EXEC, parent), m_nType(type)
{
    m_pRecord = record;
}

BOOL CReportExecDlg::OnInitDialog()
{
    CRecordDlg::OnInitDialog();
    // Any record ID up to the type's maximum, with as many digits as it has.
    // The fields open empty, which reads as 0: both 0 ask for all records.
    const int64_t maximum = GetReportExecMaximum(m_nType);
    const uint8_t digits = GetReportExecDigits(m_nType);
    m_firstEdit.SubclassDlgItem(IDC_REQ_FIRST_ID, this);
    m_lastEdit.SubclassDlgItem(IDC_REQ_LAST_ID, this);
    m_firstEdit.SetRange(0, maximum, digits, 0, 0);
    m_lastEdit.SetRange(0, maximum, digits, 0, 0);
    ShowItem(m_hWnd, IDC_REQ_MONTHLY, HasMonthly(m_nType));
    ShowItem(m_hWnd, IDC_REQ_Z, HasZ(m_nType));
    LoadRecord();
    return TRUE;
}

void CReportExecDlg::LoadRecord()
{
    int period = static_cast<int>(ReadNumber(m_pRecord, RE_PERIOD));
    if (!HasMonthly(m_nType))
        period = 0;
    const int report = HasZ(m_nType) ? static_cast<int>(ReadNumber(m_pRecord, RE_REPORT)) : 1;
    SetRadio(m_hWnd, kPeriod, period);
    SetRadio(m_hWnd, kReport, report);
    SetRadio(m_hWnd, PrintChoices(m_hWnd), static_cast<int>(ReadNumber(m_pRecord, RE_PRINT)));
}

int CReportExecDlg::StoreRecord()
{
    const int period = GetRadio(m_hWnd, kPeriod);
    const int print = GetRadio(m_hWnd, PrintChoices(m_hWnd));
    const int report = HasZ(m_nType) ? GetRadio(m_hWnd, kReport) : 1;
    const uint64_t first = static_cast<uint64_t>(m_firstEdit.GetValue());
    const uint64_t last = static_cast<uint64_t>(m_lastEdit.GetValue());
    return StoreWith([&](CRecord* copy) {
        WriteByte(copy, RE_PERIOD, period);
        WriteByte(copy, RE_PRINT, print);
        WriteByte(copy, RE_REPORT, report);
        WriteNumber(copy, RE_FIRST_ID, first, MT_DWORD, 4);
        WriteNumber(copy, RE_LAST_ID, last, MT_DWORD, 4);
    });
}

void CReportExecDlg::OnOK()
{
    if (StoreRecord())
        EndDialog(IDOK);
}

// ---------------------------------------------------------------------------
// CReportExecDailyDlg

CReportExecDailyDlg::CReportExecDailyDlg(CRecord* record, CWnd* parent)
    : CRecordDlg(IDD_REPORT_EXEC_DAILY, parent)
{
    m_pRecord = record;
}

BOOL CReportExecDailyDlg::OnInitDialog()
{
    CRecordDlg::OnInitDialog();
    LoadRecord();
    return TRUE;
}

void CReportExecDailyDlg::LoadRecord()
{
    // Every choice starts at its first button.
    SetRadio(m_hWnd, {IDC_REQ_DAILY}, 0);
    SetRadio(m_hWnd, kReport, 0);
    SetRadio(m_hWnd, kMode, 0);
    SetRadio(m_hWnd, kPrint3, 0);
}

int CReportExecDailyDlg::StoreRecord()
{
    const int print = GetRadio(m_hWnd, kPrint3);
    const int report = GetRadio(m_hWnd, kReport);
    const int mode = GetRadio(m_hWnd, kMode);
    return StoreWith([&](CRecord* copy) {
        WriteByte(copy, RE_PERIOD, 0);
        WriteByte(copy, RE_PRINT, print);
        WriteByte(copy, RE_REPORT, report);
        WriteByte(copy, RE_MODE, mode);
    });
}

void CReportExecDailyDlg::OnOK()
{
    if (StoreRecord())
        EndDialog(IDOK);
}

// ---------------------------------------------------------------------------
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
        if (mode >= 0)
            WriteByte(copy, SC_PRINT_MODE, mode);
    });
}

void CSetClockDlg::OnOK()
{
    if (StoreRecord())
        EndDialog(IDOK);
}

// ---------------------------------------------------------------------------

int RunReportExecDialog(int type, CRecord* record)
{
    CReportExecDlg dlg(type, record, AfxGetMainWnd());
    return static_cast<int>(dlg.DoModal());
}

int RunReportExecDailyDialog(int, CRecord* record)
{
    CReportExecDailyDlg dlg(record, AfxGetMainWnd());
    return static_cast<int>(dlg.DoModal());
}

int RunSetClockDialog(int, CRecord* record)
{
    CSetClockDlg dlg(record, AfxGetMainWnd());
    return static_cast<int>(dlg.DoModal());
}

bool RegisterRequestsModule()
{
    RequestDialogs dialogs;
    dialogs.reportExec = &RunReportExecDialog;
    dialogs.reportExecDaily = &RunReportExecDailyDialog;
    dialogs.setClock = &RunSetClockDialog;
    return RegisterRequestTables(dialogs);
}
