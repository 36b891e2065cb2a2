/*
 * Moves values between dialog controls and members, one function per kind of field, in the
 * direction m_bSaveAndValidate gives. Each DDX function that reaches PrepareCtrl records its
 * control id there; Fail uses that id to put the focus back, and DDV_MaxChars to find its edit. A
 * DDV check must therefore directly follow the DDX call of its field. m_bFail is shared by the
 * whole exchange: the first failure shows the message box, and later ones stay silent.
 */
#include "framework/win/DataExchange.h"

#include <climits>
#include <initializer_list>
#include <string>

#include "framework/TextUtil.h"
#include "framework/win/App.h"
#include "framework/win/FrameworkIds.h"

namespace {

// The string id's text from the resource module (the English one when the
// module has none), its %1, %2... replaced by the arguments in order.
CString Refusal(UINT id, const char* english, std::initializer_list<long long> args)
{
    CString stored = AfxLoadString(id);
    const std::string text = stored.IsEmpty() ? english : stored.GetString();
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // For "%2" n is '2' - '1' = 1, the second argument. A character below '1' wraps to a huge
        // size_t and a last character gets args.size(), so both fail the test below and the '%' is
        // copied as it stands.
        const size_t n = i + 1 < text.size() ? static_cast<size_t>(text[i + 1] - '1') : args.size();
        if (text[i] == '%' && n < args.size()) {
            out += std::to_string(args.begin()[n]);
            ++i;
        } else {
            out += text[i];
        }
    }
    return CString(out);
}

CString RangeRefusal(long long low, long long high)
{
    return Refusal(IDS_DDX_INT_RANGE, "Please enter an integer between %1 and %2.", {low, high});
}

} // namespace

HWND CDataExchange::PrepareCtrl(int id)
{
    // Stored even when the dialog has no such control; Fail then shows its message and leaves the
    // focus alone.
    m_idLastControl = id;
    return ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
}

void CDataExchange::Fail(const char* message)
{
    if (m_bFail)
        return;
    m_bFail = true;
    m_pDlgWnd->MessageBox(message, nullptr, MB_OK | MB_ICONEXCLAMATION);
    HWND ctl = ::GetDlgItem(m_pDlgWnd->m_hWnd, m_idLastControl);
    if (ctl) {
        ::SetFocus(ctl);
        ::SendMessageA(ctl, EM_SETSEL, 0, -1);
    }
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    HWND ctl = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = CWnd(ctl).GetWindowText();
    else
        ::SetWindowTextA(ctl, value);
}

// A whole number in low..high; refused with the range's text, or for a
// byte with the byte's own.
static void IntegerText(CDataExchange* dx, int id, long long& value, long long low, long long high,
                        bool byte = false)
{
    HWND ctl = dx->PrepareCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        ::SetWindowTextA(ctl, FormatString("%lld", value));
        return;
    }
    // Parsed into a local, so a refused text leaves the member as it was.
    int64_t v;
    if (!ParseIntInRange(CWnd(ctl).GetWindowText(), low, high, &v)) {
        dx->Fail((byte ? Refusal(IDS_DDX_BYTE, "Please enter an integer between 0 and 255.", {})
                       : RangeRefusal(low, high)).GetString());
        return;
    }
    value = v;
}

void DDX_Text(CDataExchange* dx, int id, int& value)
{
    long long v = value;
    IntegerText(dx, id, v, INT_MIN, INT_MAX);
    // Skipped once any field has failed, so after an earlier refusal this member keeps its old
    // value even if its own text parses.
    if (!dx->m_bFail)
        value = static_cast<int>(v);
}

void DDX_Text(CDataExchange* dx, int id, unsigned& value)
{
    // Widened so that the limits 0 and UINT_MAX both fit; "-1" is refused instead of wrapping
    // round.
    long long v = value;
    IntegerText(dx, id, v, 0, UINT_MAX);
    if (!dx->m_bFail)
        value = static_cast<unsigned>(v);
}

void DDX_Text(CDataExchange* dx, int id, long long& value)
{
    IntegerText(dx, id, value, LLONG_MIN, LLONG_MAX);
}

void DDX_Text(CDataExchange* dx, int id, long long& value, long long low, long long high)
{
    IntegerText(dx, id, value, low, high);
}

void DDX_Byte(CDataExchange* dx, int id, long long& value)
{
    IntegerText(dx, id, value, 0, 255, true);
}

// The value is the button's BST_ state, so a three-state box can also give 2 (indeterminate).
void DDX_Check(CDataExchange* dx, int id, int& value)
{
    HWND ctl = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageA(ctl, BM_GETCHECK, 0, 0));
    else
        ::SendMessageA(ctl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

// The value is the checked button's position in the group, counted from 0: with the second of
// three checked it is 1. Saving gives -1 when none is checked, and loading -1 clears them all.
void DDX_Radio(CDataExchange* dx, int id, int& value)
{
    HWND ctl = dx->PrepareCtrl(id);
    if (!ctl)
        return;
    HWND parent = ::GetParent(ctl);
    if (dx->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    HWND h = ctl;
    do {
        if (dx->m_bSaveAndValidate) {
            if (::SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED)
                value = index;
        } else {
            ::SendMessageA(h, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
        // The walk ends on coming round to the first button or on meeting the WS_GROUP that opens
        // the next group. The test comes after the step because the first button normally has
        // WS_GROUP itself.
        h = ::GetNextDlgGroupItem(parent, h, FALSE);
    } while (h && h != ctl && !(GetWindowLongPtrA(h, GWL_STYLE) & WS_GROUP));
}

// No selection is -1 (CB_ERR) when saving, and loading -1 clears the selection.
void DDX_CBIndex(CDataExchange* dx, int id, int& index)
{
    HWND ctl = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageA(ctl, CB_GETCURSEL, 0, 0));
    else
        ::SendMessageA(ctl, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_CBString(CDataExchange* dx, int id, CString& value)
{
    HWND ctl = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        value = CWnd(ctl).GetWindowText();
    } else {
        // The search covers the whole list (-1) for an item that begins with the value, ignoring
        // case. If there is none, the value goes into the edit part as free text.
        LRESULT i = ::SendMessageA(ctl, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString()));
        if (i == CB_ERR)
            ::SetWindowTextA(ctl, value);
    }
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index)
{
    HWND ctl = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageA(ctl, LB_GETCURSEL, 0, 0));
    else
        ::SendMessageA(ctl, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    // A wrapper that already has a window returns before PrepareCtrl, so m_idLastControl still
    // names the previous field.
    if (control.m_hWnd)
        return;
    HWND ctl = dx->PrepareCtrl(id);
    control.SubclassWindow(ctl);
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue)
{
    DDV_MinMaxLongLong(dx, value, minValue, maxValue);
}

void DDV_MinMaxLongLong(CDataExchange* dx, long long value, long long minValue, long long maxValue)
{
    // Both limits are allowed values. After a failure the check is skipped, since the member may
    // not hold what the control shows.
    if (dx->m_bSaveAndValidate && !dx->m_bFail && (value < minValue || value > maxValue))
        dx->Fail(RangeRefusal(minValue, maxValue).GetString());
}

// Works in both directions: loading sets the edit's typing limit, saving checks the length, and
// exactly maxChars characters pass.
void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars)
{
    if (dx->m_bSaveAndValidate) {
        if (!dx->m_bFail && value.GetLength() > maxChars)
            dx->Fail(Refusal(IDS_DDX_MAX_CHARS, "Please enter no more than %1 characters.", {maxChars}).GetString());
    } else {
        HWND ctl = ::GetDlgItem(dx->m_pDlgWnd->m_hWnd, dx->m_idLastControl);
        if (ctl)
            ::SendMessageA(ctl, EM_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
    }
}
