/*
 * Filters what the user types into a numeric edit field or combo box. A change is first applied by
 * the control and then judged: Settle gets the new state and the one saved before, and a refused
 * change is undone with a beep. CNumEdit catches the messages in its own WindowProc, while
 * CNumComboBox subclasses its inner edit field for this. In both, m_busy marks the class's own
 * writes so that the notifications they raise are ignored, and m_typed notes changes that came
 * from elsewhere.
 */
#include "records/win/NumEdit.h"

#include <cstdlib>
#include <utility>

namespace {

NumBeepFn& BeepHook()
{
    static NumBeepFn hook;
    return hook;
}

NumberEditState ReadEdit(HWND edit)
{
    NumberEditState s;
    if (!edit)
        return s;
    int n = ::GetWindowTextLengthA(edit);
    if (n > 0) {
        std::string text(static_cast<size_t>(n) + 1, '\0');
        // The reported length may be too large, so the text is cut to what was copied. For "123" n
        // is 3, the buffer holds 4 with the terminating NUL, and got is 3.
        int got = ::GetWindowTextA(edit, &text[0], n + 1);
        text.resize(got > 0 ? static_cast<size_t>(got) : 0);
        s.text = std::move(text);
    }
    // The return value of EM_GETSEL has 16 bits for each position; the pointers give them in full.
    DWORD start = 0, end = 0;
    ::SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    s.selStart = static_cast<int>(start);
    s.selEnd = static_cast<int>(end);
    return s;
}

void WriteEdit(HWND edit, const NumberEditState& s)
{
    if (!edit)
        return;
    // Setting the text raises change notifications and resets the selection, so equal text is not
    // set again, and the selection is put back afterwards in either case.
    if (ReadEdit(edit).text != s.text)
        ::SetWindowTextA(edit, s.text.c_str());
    ::SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(s.selStart), static_cast<LPARAM>(s.selEnd));
}

// Messages by which the user changes an edit field's text.
bool IsFilteredChange(UINT msg, WPARAM wParam)
{
    switch (msg) {
    case WM_CHAR:
        // Printable characters and Backspace; other control characters
        // (Ctrl+C, Ctrl+V...) reach the control, which sends the clipboard
        // messages below for the ones that change the text.
        return wParam >= 0x20 || wParam == '\b';
    case WM_KEYDOWN:
        // Delete produces no WM_CHAR, so it has to be caught as a key press.
        return wParam == VK_DELETE;
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
        return true;
    default:
        return false;
    }
}

} // namespace

NumBeepFn SetNumBeepHook(NumBeepFn hook)
{
    NumBeepFn old = std::move(BeepHook());
    BeepHook() = std::move(hook);
    return old;
}

void NumBeep()
{
    if (BeepHook())
        BeepHook()();
    else
        ::MessageBeep(0xFFFFFFFF);
}

char GetLocaleDecimalSeparator()
{
    char buf[8] = "";
    // A failed call (n == 0) or a separator of several characters falls back to '.'.
    int n = ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buf, sizeof buf);
    // n counts the terminating NUL: one character means n == 2.
    return n == 2 ? buf[0] : '.';
}

uint8_t GetLocaleCurrencyDigits()
{
    char buf[8] = "";
    if (::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IINTLCURRDIGITS, buf, sizeof buf) <= 0)
        return 2;
    int v = std::atoi(buf);
    // Limited to 0..kMaxDecimals before the cast, which could otherwise wrap a negative or large
    // value.
    return static_cast<uint8_t>(v < 0 ? 0 : (v > NumberModel::kMaxDecimals ? NumberModel::kMaxDecimals : v));
}

// ---------------------------------------------------------------------------
// CNumEdit

CNumEdit::CNumEdit() : m_model(GetLocaleDecimalSeparator(), GetLocaleCurrencyDigits()) {}

NumberEditState CNumEdit::ReadState() const { return ReadEdit(m_hWnd); }

void CNumEdit::WriteState(const NumberEditState& s)
{
    // The edit field reports the new text while it is being set, and the flag makes OnUpdate
    // ignore that. It is cleared, not restored, at the end, so code that still needs it set must
    // not call this method.
    m_busy = true;
    WriteEdit(m_hWnd, s);
    m_busy = false;
}

void CNumEdit::SaveState() { m_saved = ReadState(); }

bool CNumEdit::SetRange(int64_t minimum, int64_t maximum, uint8_t digits, int8_t decimals,
                        uint8_t showZero)
{
    if (m_model.SetRange(minimum, maximum, digits, decimals, showZero))
        return true;
    if (m_hWnd) {
        m_busy = true;
        SetWindowText("");
        m_busy = false;
    }
    return false;
}

bool CNumEdit::SetValue(int64_t value)
{
    m_typed = false;
    std::string text;
    bool ok = m_model.FormatValue(value, text);
    if (m_hWnd) {
        m_busy = true;
        // Emptied first, so a value that cannot be formatted leaves an empty field and not the old
        // number.
        SetWindowText("");
        if (ok)
            SetWindowText(text.c_str());
        m_busy = false;
    }
    return ok;
}

int64_t CNumEdit::GetValue() const { return m_model.Parse(ReadState().text); }

bool CNumEdit::SetSeparators(char decimal, char group) { return m_model.SetSeparators(decimal, group); }

LRESULT CNumEdit::FilteredChange(UINT msg, WPARAM wParam, LPARAM lParam)
{
    SaveState();
    const NumberEditState saved = m_saved;
    m_busy = true;   // OnUpdate leaves this change to the check below
    LRESULT r = CEdit::WindowProc(msg, wParam, lParam);
    m_busy = false;
    NumberEditState now = ReadState();
    const std::string applied = now.text;
    // Settle may adjust now as well as judge it, hence the comparison with applied. If "10" has
    // become "105" and Settle refuses it, "10" returns with its old selection.
    if (!now.Settle(m_model, saved)) {
        WriteState(saved);
        NumBeep();
    } else if (now.text != applied) {
        WriteState(now);
    }
    // Compared after any restore: a refused change has put the saved text back and so does not set
    // m_typed.
    if (ReadState().text != saved.text)
        m_typed = true;
    return r;
}

void CNumEdit::OnChar(UINT ch, LPARAM lParam) { FilteredChange(WM_CHAR, ch, lParam); }

void CNumEdit::OnPaste(UINT msg, WPARAM wParam, LPARAM lParam) { FilteredChange(msg, wParam, lParam); }

void CNumEdit::OnUpdate()
{
    if (m_busy)
        return;
    m_typed = true;   // a text set from outside the control
    NumberEditState s = ReadState();
    int dropped = m_model.StripLeadingZeros(s.text);
    if (dropped > 0) {
        // Positions shift left with the text and stop at 0: with two zeros dropped from "007", a
        // caret at 3 moves to 1 and one at 1 to 0.
        s.selStart = s.selStart > dropped ? s.selStart - dropped : 0;
        s.selEnd = s.selEnd > dropped ? s.selEnd - dropped : 0;
        WriteState(s);
    }
}

void CNumEdit::OnKillFocus()
{
    NumberEditState s = ReadState();
    std::string text = m_model.LeaveText(s.text, false);
    if (text != s.text) {
        m_busy = true;
        SetWindowText(text.c_str());
        m_busy = false;
    }
}

void CNumEdit::OnSetFocus()
{
    // The selection is read before OnKillFocus, which may rewrite the text and so reset it. It is
    // then cut to the new length: 0..6 becomes 0..4 when four characters remain.
    NumberEditState s = ReadState();
    OnKillFocus();
    int len = GetWindowTextLength();
    s.selStart = s.selStart > len ? len : s.selStart;
    s.selEnd = s.selEnd > len ? len : s.selEnd;
    SendMessage(EM_SETSEL, static_cast<WPARAM>(s.selStart), s.selEnd);
    SendMessage(EM_SCROLLCARET);
}

LRESULT CNumEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (IsFilteredChange(msg, wParam)) {
        if (msg == WM_CHAR) {
            OnChar(static_cast<UINT>(wParam), lParam);
            return 0;
        }
        if (msg == WM_PASTE) {
            OnPaste(msg, wParam, lParam);
            return 0;
        }
        return FilteredChange(msg, wParam, lParam);
    }
    return CEdit::WindowProc(msg, wParam, lParam);
}

BOOL CNumEdit::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (msg != WM_COMMAND)
        return FALSE;
    switch (HIWORD(wParam)) {
    case EN_UPDATE: OnUpdate(); break;
    case EN_SETFOCUS: OnSetFocus(); break;
    case EN_KILLFOCUS: OnKillFocus(); break;
    default: break;
    }
    // The dialog sees the notification too (EN_CHANGE drives OK buttons).
    return FALSE;
}

// ---------------------------------------------------------------------------
// CNumComboBox

class CNumComboBox::CEditField : public CWnd {
public:
    explicit CEditField(CNumComboBox* owner) : m_owner(owner) {}
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (IsFilteredChange(msg, wParam))
            return m_owner->EditMessage(msg, wParam, lParam);
        return CWnd::WindowProc(msg, wParam, lParam);
    }
    // Passes the message on without the filter. Going through WindowProc would lead back to
    // EditMessage endlessly.
    LRESULT Default(UINT msg, WPARAM wParam, LPARAM lParam) { return CWnd::DefWindowProc(msg, wParam, lParam); }

private:
    CNumComboBox* m_owner;
};

CNumComboBox::CNumComboBox() : m_model(GetLocaleDecimalSeparator(), GetLocaleCurrencyDigits()) {}

CNumComboBox::~CNumComboBox() { delete m_edit; }

HWND CNumComboBox::GetEditHandle() const
{
    if (!m_hWnd)
        return nullptr;
    COMBOBOXINFO info = {};
    // GetComboBoxInfo fails unless cbSize is set; the combo's first child window is the fallback.
    info.cbSize = sizeof info;
    if (::GetComboBoxInfo(m_hWnd, &info) && info.hwndItem)
        return info.hwndItem;
    return ::GetWindow(m_hWnd, GW_CHILD);
}

void CNumComboBox::HookEdit()
{
    // Does nothing once the field is subclassed, so the setters and OnChildNotify can each call
    // it; the combo's window may not exist yet at the first call.
    if (m_edit && m_edit->m_hWnd)
        return;
    HWND edit = GetEditHandle();
    if (!edit)
        return;
    if (!m_edit)
        m_edit = new CEditField(this);
    m_edit->SubclassWindow(edit);
}

NumberEditState CNumComboBox::ReadState() const { return ReadEdit(GetEditHandle()); }

void CNumComboBox::WriteState(const NumberEditState& s)
{
    m_busy = true;
    WriteEdit(GetEditHandle(), s);
    m_busy = false;
}

void CNumComboBox::SaveState() { m_saved = ReadState(); }

bool CNumComboBox::SetRange(int64_t minimum, int64_t maximum, uint8_t digits, int8_t decimals)
{
    HookEdit();
    if (m_model.SetRange(minimum, maximum, digits, decimals, 1))
        return true;
    if (m_hWnd) {
        m_busy = true;
        SetWindowText("");
        m_busy = false;
    }
    return false;
}

bool CNumComboBox::SetValue(int64_t value)
{
    m_typed = false;
    HookEdit();
    std::string text;
    bool ok = m_model.FormatValue(value, text);
    if (m_hWnd) {
        m_busy = true;
        SetWindowText("");
        if (ok)
            SetWindowText(text.c_str());
        m_busy = false;
        // The new value becomes the state to which a later refused change returns.
        SaveState();
    }
    return ok;
}

int64_t CNumComboBox::GetValue() const { return m_model.Parse(ReadState().text); }

bool CNumComboBox::SetSeparators(char decimal, char group)
{
    HookEdit();
    return m_model.SetSeparators(decimal, group);
}

LRESULT CNumComboBox::EditMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    SaveState();
    // The edit field applies the change; the combo's edit-update and
    // edit-change notifications then check it (OnEditChange).
    LRESULT r = m_edit ? m_edit->Default(msg, wParam, lParam) : 0;
    // The notifications arrive while Default runs, so OnEditChange may already have dealt with the
    // change. This call then finds the text equal to m_saved; otherwise it does the check itself.
    OnEditChange();
    return r;
}

void CNumComboBox::OnEditChange()
{
    if (m_busy)
        return;
    NumberEditState now = ReadState();
    const std::string applied = now.text;
    if (!now.Settle(m_model, m_saved)) {
        WriteState(m_saved);
        NumBeep();
        return;
    }
    if (now.text != applied)
        WriteState(now);
    if (now.text != m_saved.text)
        m_typed = true;
    // The accepted state is the new baseline. CBN_EDITCHANGE, which follows CBN_EDITUPDATE for the
    // same keystroke, then finds equal text.
    m_saved = now;
}

void CNumComboBox::OnKillFocus()
{
    NumberEditState s = ReadState();
    std::string text = m_model.LeaveText(s.text, true);
    if (text != s.text) {
        m_busy = true;
        SetWindowText(text.c_str());
        m_busy = false;
    }
    m_saved = ReadState();
}

void CNumComboBox::OnSetFocus()
{
    SaveState();
    OnKillFocus();
}

BOOL CNumComboBox::PreTranslateMessage(MSG* msg)
{
    // Taken ahead of the message, so that a change arriving without EditMessage also has an
    // earlier state to return to. FALSE lets the message go on.
    SaveState();
    return FALSE;
}

BOOL CNumComboBox::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (msg != WM_COMMAND)
        return FALSE;
    HookEdit();
    switch (HIWORD(wParam)) {
    case CBN_EDITUPDATE:
    case CBN_EDITCHANGE: OnEditChange(); break;
    // A pick from the list counts as a change by the user, though it passes no filtered edit-field
    // message.
    case CBN_SELCHANGE: m_typed = true; break;
    case CBN_SETFOCUS: OnSetFocus(); break;
    case CBN_KILLFOCUS: OnKillFocus(); break;
    default: break;
    }
    return FALSE;
}
