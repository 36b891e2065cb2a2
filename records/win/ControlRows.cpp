#include "records/win/ControlRows.h"

#include <commctrl.h>

#include <cctype>
#include <cstring>

#include "framework/win/DataExchange.h"
#include "records/MemberTable.h"
#include "records/MemberValue.h"
#include "resources/SharedIds.h"

namespace {

// Whole pairs of hexadecimal digits (none at all is zero bytes too).
bool IsHexPairs(const char* text)
{
    size_t n = 0;
    for (; text[n]; ++n)
        if (!std::isxdigit(static_cast<unsigned char>(text[n])))
            return false;
    return n % 2 == 0;
}

// The refusal of a hexadecimal text that is not whole pairs.
CString HexPairsMessage()
{
    CString text = AfxLoadString(IDS_HEX_PAIRS);
    return text.IsEmpty() ? CString("Please enter whole pairs of hexadecimal digits (0-9, A-F).") : text;
}

uint8_t DigitsOf(int64_t n)
{
    uint8_t d = 1;
    for (n = n < 0 ? -n : n; n >= 10; n /= 10)
        ++d;
    return d;
}

std::string WindowText(HWND wnd)
{
    if (!wnd)
        return std::string();
    const int n = ::GetWindowTextLengthA(wnd);
    std::string text(static_cast<size_t>(n > 0 ? n : 0) + 1, '\0');
    const int got = ::GetWindowTextA(wnd, &text[0], n + 1);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

// The item of a List row standing for value, or -1.
LRESULT ListItemOf(const ControlRow& row, int64_t value, LRESULT count)
{
    if (row.values) {
        for (uint16_t i = 0; i < row.valueCount && i < count; ++i)
            if (row.values[i] == value)
                return i;
        return -1;
    }
    const int64_t item = value - row.offset;
    return item >= 0 && item < count ? static_cast<LRESULT>(item) : -1;
}

bool IsNumberKind(RowKind kind)
{
    return kind == RowKind::Number || kind == RowKind::Combo || kind == RowKind::Integer || kind == RowKind::Byte;
}

} // namespace

void CControlRows::Assign(const ControlRow* rows, int count)
{
    m_rows.assign(rows, rows + (rows && count > 0 ? count : 0));
    m_state.clear();
    m_state.resize(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].kind == RowKind::Number)
            m_state[i].edit.reset(new CNumEdit());
        else if (m_rows[i].kind == RowKind::Combo)
            m_state[i].combo.reset(new CNumComboBox());
    }
}

const ControlRow* CControlRows::FindRow(int control, size_t* index) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].control == control) {
            if (index)
                *index = i;
            return &m_rows[i];
        }
    return nullptr;
}

void CControlRows::SetMax(int control, int64_t max)
{
    size_t i = 0;
    if (FindRow(control, &i))
        m_rows[i].max = max;
}

CNumEdit* CControlRows::NumEdit(int control) const
{
    size_t i = 0;
    return FindRow(control, &i) ? m_state[i].edit.get() : nullptr;
}

CNumComboBox* CControlRows::NumCombo(int control) const
{
    size_t i = 0;
    return FindRow(control, &i) ? m_state[i].combo.get() : nullptr;
}

void CControlRows::Init(CWnd* dialog)
{
    m_hDlg = dialog ? dialog->m_hWnd : nullptr;
    if (!m_hDlg)
        return;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        ControlRow& row = m_rows[i];
        State& s = m_state[i];
        if (row.maxFn)
            row.max = row.maxFn();
        HWND ctl = ::GetDlgItem(m_hDlg, row.control);
        switch (row.kind) {
        case RowKind::Number:
            if (!s.edit->m_hWnd && ctl)
                s.edit->SubclassDlgItem(static_cast<UINT>(row.control), dialog);
            if (row.decimalSep)
                s.edit->SetSeparators(row.decimalSep, row.groupSep);
            s.edit->SetRange(row.min, row.max, row.digits, row.decimals, 1);
            break;
        case RowKind::Combo: {
            CNumComboBox& combo = *s.combo;
            if (!combo.m_hWnd && ctl)
                combo.SubclassDlgItem(static_cast<UINT>(row.control), dialog);
            if (!combo.m_hWnd)
                break;
            combo.ResetContent();
            if (row.values) {
                for (uint16_t v = 0; v < row.valueCount; ++v)
                    combo.AddString(std::to_string(row.values[v]).c_str());
            } else {
                for (int64_t n = row.min; n <= row.max; ++n)
                    combo.AddString(std::to_string(n).c_str());
            }
            if (row.decimalSep)
                combo.SetSeparators(row.decimalSep, row.groupSep);
            combo.SetRange(row.min, row.max, row.digits ? row.digits : DigitsOf(row.max), row.decimals);
            break;
        }
        case RowKind::Integer:
            if (row.spin)
                ::SendDlgItemMessageA(m_hDlg, row.spin, UDM_SETRANGE32, static_cast<WPARAM>(row.min),
                                      static_cast<LPARAM>(row.max));
            break;
        case RowKind::Text:
            ::SendMessageA(ctl, EM_LIMITTEXT, static_cast<WPARAM>(row.max), 0);
            break;
        case RowKind::TextCut:
            if (row.limitTyping)
                ::SendMessageA(ctl, EM_LIMITTEXT, static_cast<WPARAM>(row.max), 0);
            break;
        case RowKind::Hex:
            if (row.max > 0)
                ::SendMessageA(ctl, EM_LIMITTEXT, static_cast<WPARAM>(2 * row.max), 0);
            break;
        default:
            break;
        }
    }
}

std::string CControlRows::FieldText(size_t i) const
{
    const State& s = m_state[i];
    if (s.edit)
        return WindowText(s.edit->m_hWnd);
    if (s.combo)
        return WindowText(s.combo->GetEditHandle() ? s.combo->GetEditHandle() : s.combo->m_hWnd);
    return WindowText(m_hDlg ? ::GetDlgItem(m_hDlg, m_rows[i].control) : nullptr);
}

bool CControlRows::Changed(size_t i) const
{
    const State& s = m_state[i];
    const std::string text = FieldText(i);
    if (text == s.loadedText)
        return false;
    // Entering or leaving a numeric field brings its text into canonical
    // form (an empty one to zero): only the user's own change counts.
    if (s.edit)
        return s.edit->Typed() || text != s.edit->Model().LeaveText(s.loadedText, false);
    if (s.combo)
        return s.combo->Typed() || text != s.combo->Model().LeaveText(s.loadedText, true);
    return true;
}

void CControlRows::Exchange(CDataExchange* dx)
{
    for (size_t i = 0; i < m_rows.size() && !dx->m_bFail; ++i) {
        const ControlRow& row = m_rows[i];
        State& s = m_state[i];
        switch (row.kind) {
        case RowKind::Number:
            // Closing by Enter does not leave the field: its leaving steps,
            // for a field the user changed (an unchanged one keeps its value).
            if (dx->m_bSaveAndValidate && s.edit->m_hWnd && Changed(i))
                s.edit->OnKillFocus();
            break;
        case RowKind::Combo:
            if (dx->m_bSaveAndValidate && s.combo->m_hWnd && Changed(i))
                s.combo->OnKillFocus();
            break;
        case RowKind::Integer:
        case RowKind::Byte:
            // A field the user did not change keeps its value, even one the
            // row's range would refuse (a count from a file or a register).
            if (dx->m_bSaveAndValidate && !Changed(i)) {
                s.integer = s.loaded;
                break;
            }
            if (row.kind == RowKind::Integer) {
                DDX_Text(dx, row.control, s.integer, row.min, row.max);
                break;
            }
            DDX_Byte(dx, row.control, s.integer);
            if (dx->m_bSaveAndValidate && !dx->m_bFail)
                DDV_MinMaxLongLong(dx, s.integer, row.min, row.max);
            break;
        case RowKind::Text:
            DDX_Text(dx, row.control, s.text);
            if (dx->m_bSaveAndValidate && !dx->m_bFail)
                DDV_MaxChars(dx, s.text, static_cast<int>(row.max));
            break;
        case RowKind::TextCut:
            DDX_Text(dx, row.control, s.text);
            break;
        case RowKind::Hex:
            DDX_Text(dx, row.control, s.text);
            if (dx->m_bSaveAndValidate && !dx->m_bFail && row.max > 0)
                DDV_MaxChars(dx, s.text, static_cast<int>(2 * row.max));
            if (dx->m_bSaveAndValidate && !dx->m_bFail && !IsHexPairs(s.text.GetString()))
                dx->Fail(HexPairsMessage().GetString());
            break;
        default:
            break;
        }
    }
}

void CControlRows::Load(CMemberRecord* record)
{
    if (!record || !m_hDlg)
        return;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const ControlRow& row = m_rows[i];
        if (row.keepsTyped && !IsNumberKind(row.kind))
            continue;
        State& s = m_state[i];
        HWND ctl = ::GetDlgItem(m_hDlg, row.control);
        const int64_t value = row.key ? static_cast<int64_t>(record->GetKey()) : record->Number(row.member);
        switch (row.kind) {
        case RowKind::Number:
            s.loaded = value;
            s.edit->SetValue(row.scale > 1 ? value / row.scale : value);
            break;
        case RowKind::Combo:
            s.loaded = value;
            s.combo->SetValue(value);
            break;
        case RowKind::Check:
            ::SendMessageA(ctl, BM_SETCHECK, static_cast<WPARAM>(value >= 0 && value <= 2 ? value : 0), 0);
            break;
        case RowKind::List: {
            if (row.fill)
                row.fill(ctl, value);
            // A value the list cannot show leaves nothing selected (said
            // outright: Wine keeps the old selection for an index past the end).
            const LRESULT count = ::SendMessageA(ctl, CB_GETCOUNT, 0, 0);
            ::SendMessageA(ctl, CB_SETCURSEL, static_cast<WPARAM>(ListItemOf(row, value, count)), 0);
            break;
        }
        case RowKind::Radio:
            for (uint8_t r = 0; r < row.radioCount; ++r)
                ::SendDlgItemMessageA(m_hDlg, row.radios[r].control, BM_SETCHECK,
                                      row.radios[r].value == value ? BST_CHECKED : BST_UNCHECKED, 0);
            break;
        case RowKind::Integer:
        case RowKind::Byte:
            s.loaded = value;
            s.integer = value;
            ::SetWindowTextA(ctl, std::to_string(value).c_str());
            break;
        case RowKind::Text:
        case RowKind::TextCut:
            s.text = CString(record->Text(row.member));
            ::SetWindowTextA(ctl, s.text);
            break;
        case RowKind::Hex: {
            uint8_t bytes[10] = {};
            const MemberRow* member = record->Members().Find(row.member);
            if (member) {
                const size_t n = member->length < sizeof bytes ? member->length : sizeof bytes;
                std::memcpy(bytes, record->Image() + member->offset, n);
            }
            std::string hex = BytesToHexText(bytes);
            if (member && member->length < 10)
                hex.resize(2u * member->length);
            if (row.max > 0 && hex.size() > static_cast<size_t>(2 * row.max))
                hex.resize(static_cast<size_t>(2 * row.max));
            s.text = CString(hex);
            ::SetWindowTextA(ctl, s.text);
            break;
        }
        }
        s.loadedText = IsNumberKind(row.kind) ? FieldText(i) : std::string();
    }
}

void CControlRows::StoreRow(size_t i, CMemberRecord* copy) const
{
    const ControlRow& row = m_rows[i];
    const State& s = m_state[i];
    HWND ctl = ::GetDlgItem(m_hDlg, row.control);
    if (IsNumberKind(row.kind)) {
        int64_t value = s.loaded;
        const bool changed = Changed(i);
        if (changed) {
            if (row.kind == RowKind::Number)
                value = s.edit->GetValue() * (row.scale > 1 ? row.scale : 1);
            else if (row.kind == RowKind::Combo)
                value = s.combo->GetValue();
            else
                value = s.integer;
        }
        if (row.key) {
            if (changed)
                copy->SetKey(static_cast<uint32_t>(value));
        } else {
            copy->SetNumber(row.member, value);
        }
        return;
    }
    switch (row.kind) {
    case RowKind::Check:
        copy->SetNumber(row.member, ::SendMessageA(ctl, BM_GETCHECK, 0, 0));
        break;
    case RowKind::List: {
        const LRESULT sel = ::SendMessageA(ctl, CB_GETCURSEL, 0, 0);
        if (sel == CB_ERR)   // nothing selected: the member keeps its value
            break;
        if (!row.values)
            copy->SetNumber(row.member, sel + row.offset);
        else if (sel < row.valueCount)
            copy->SetNumber(row.member, row.values[sel]);
        break;
    }
    case RowKind::Radio: {
        bool none = true;
        for (uint8_t r = 0; r < row.radioCount && none; ++r)
            if (::SendDlgItemMessageA(m_hDlg, row.radios[r].control, BM_GETCHECK, 0, 0) == BST_CHECKED) {
                copy->SetNumber(row.member, row.radios[r].value);
                none = false;
            }
        if (none && row.storesNone)
            copy->SetNumber(row.member, row.noneValue);
        break;
    }
    case RowKind::Text:
        copy->SetText(row.member, s.text.GetString());
        break;
    case RowKind::TextCut: {
        std::string text = s.text.GetString();
        if (row.max > 0 && text.size() > static_cast<size_t>(row.max))
            text.resize(static_cast<size_t>(row.max));
        copy->SetText(row.member, text);
        break;
    }
    case RowKind::Hex: {
        const MemberRow* member = copy->Members().Find(row.member);
        if (!member)
            break;
        const HexBytes10 bytes = HexTextToBytes(s.text.GetString());
        const size_t n = member->length < bytes.size() ? member->length : bytes.size();
        std::memcpy(copy->Image() + member->offset, bytes.data(), n);
        break;
    }
    default:
        break;
    }
}

void CControlRows::Store(CMemberRecord* copy) const
{
    if (!copy || !m_hDlg)
        return;
    // The key first: what the table derives from it comes before the rows.
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].key)
            StoreRow(i, copy);
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (!m_rows[i].key)
            StoreRow(i, copy);
}
