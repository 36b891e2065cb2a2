// Control rows: a record dialog's controls given as a table, one row per
// control (control id, member, kind and the kind's details), and the one
// engine that sets the controls up, loads them from a record, checks them
// in the data exchange and stores them into a record's copy. The record
// dialogs (CRecordDlg and CRecordNavDlg), the parameter-set dialogs and the
// pages of a tabbed dialog all run on it; a dialog writes its own code only
// for what rows cannot say.
//
// Kinds:
//  - Number: a numeric field (CNumEdit) with a range, digits in all,
//    implied decimals, optional separators (':' for a time) and a display
//    scale (the field shows member / scale, integer division; a changed
//    field stores shown * scale). A Key number row is the record's key.
//  - Combo: a numeric combo box (CNumComboBox) whose items are the range
//    min..max or the given values; the maximum may be known only at run
//    time (SetMax, or the row's maxFn).
//  - List: a combo box of items; item i stands for i + offset, or for
//    values[i] when the row lists values. Its items come from the
//    template, or from the row's fill function, called with the value on
//    every load. A value no item stands for leaves nothing selected; with
//    nothing selected the member keeps its value.
//  - Check: a check box; a value above 2 shows unchecked (and is then
//    written back as 0).
//  - Radio: a group of radio buttons, each standing for a value (any ids,
//    a button may be hidden); none checked keeps the member, or stores the
//    row's NoneStores value.
//  - Integer: a plain edit exchanged as a whole number within the row's
//    range (the data exchange refuses others, an empty text too, naming
//    that range), with an optional spin control.
//  - Byte: a plain edit exchanged as a byte: a text that is no number from
//    0 to 255 is refused as such, then the row's range; nothing is cut to a
//    byte before the checks.
//  - Text: at most max characters: typing stops there and a longer text
//    (set from outside the keyboard) is refused by the exchange.
//  - TextCut: any length passes; the stored text is cut at max
//    characters (typing stops there too with LimitTyping).
//  - Text, TextCut and Radio rows marked KeepsTyped are never loaded from
//    the record: they keep what was typed or chosen (a password), and a
//    store writes it.
//  - Hex: bytes of the member edited as two upper-case hexadecimal digits
//    each (at most max bytes; 0: the member's length); the exchange refuses
//    a text that is no whole pairs of hexadecimal digits (an empty text
//    stores zero bytes).
//
// The rule of the number rows (Number, Combo, Integer, Byte): a field whose
// text the user did not change since it was loaded writes back exactly the
// value it was loaded with, whatever the field can show or its range takes
// (the canonical text a numeric field gives itself on entering or leaving,
// "0" for a value it showed empty, is no change); only a changed field is
// checked. The key row writes
// the key only when its text changed, and before every other row, so that
// members the table derives from the key never undo what the same store
// writes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/win/Afx.h"
#include "records/win/NumEdit.h"

class CDataExchange;
class CMemberRecord;
class CRecord;

enum class RowKind : uint8_t { Check, List, Number, Integer, Text, Combo, Radio, Byte, TextCut, Hex };

// A radio button of a Radio row and the value it stands for.
struct RadioChoice {
    int control;
    int64_t value;
};

// The items of a List row filled at run time: fills combo for value.
using RowFillFn = void (*)(HWND combo, int64_t value);
// A maximum known only at run time.
using RowMaxFn = int64_t (*)();

struct ControlRow {
    int control;
    uint16_t member;
    RowKind kind;
    int64_t min = 0;        // Number, Combo, Integer, Byte: the range
    int64_t max = 0;        // Text, TextCut, Hex: the most characters (Hex: bytes)
    uint8_t digits = 0;     // Number, Combo: digits in all, decimals included (Combo 0: of max)
    int8_t decimals = 0;    // Number, Combo: implied decimals
    int spin = 0;           // Integer: its spin control (0 none)
    // The details of the other kinds (set with the modifiers below).
    int64_t scale = 1;                  // Number: the field shows member / scale
    char decimalSep = 0;                // Number, Combo: separators (0: the locale's)
    char groupSep = 0;
    bool key = false;                   // Number: the record's key
    bool limitTyping = false;           // TextCut: typing stops at max
    int8_t offset = 0;                  // List: item i stands for i + offset
    const int64_t* values = nullptr;    // List, Combo: the values the items stand for
    uint16_t valueCount = 0;
    const RadioChoice* radios = nullptr;   // Radio: its buttons
    uint8_t radioCount = 0;
    bool storesNone = false;            // Radio: none checked stores noneValue
    int64_t noneValue = 0;
    RowFillFn fill = nullptr;           // List: fills the items on load
    RowMaxFn maxFn = nullptr;           // Number, Combo: the maximum, asked on set-up
    bool keepsTyped = false;            // Text, TextCut, Radio: a load leaves the control as it is

    constexpr ControlRow Scale(int64_t s) const { ControlRow r = *this; r.scale = s; return r; }
    constexpr ControlRow Separators(char decimal, char group = 0) const
    {
        ControlRow r = *this;
        r.decimalSep = decimal;
        r.groupSep = group;
        return r;
    }
    constexpr ControlRow Key() const { ControlRow r = *this; r.key = true; return r; }
    constexpr ControlRow LimitTyping() const { ControlRow r = *this; r.limitTyping = true; return r; }
    constexpr ControlRow Offset(int8_t o) const { ControlRow r = *this; r.offset = o; return r; }
    template <size_t N>
    constexpr ControlRow Values(const int64_t (&v)[N]) const
    {
        ControlRow r = *this;
        r.values = v;
        r.valueCount = static_cast<uint16_t>(N);
        return r;
    }
    constexpr ControlRow NoneStores(int64_t v) const
    {
        ControlRow r = *this;
        r.storesNone = true;
        r.noneValue = v;
        return r;
    }
    constexpr ControlRow Fill(RowFillFn f) const { ControlRow r = *this; r.fill = f; return r; }
    constexpr ControlRow Max(RowMaxFn f) const { ControlRow r = *this; r.maxFn = f; return r; }
    // The control shows what the user last typed or chose, never the
    // record's member (a password typed for the register); a store still
    // writes it into the record.
    constexpr ControlRow KeepsTyped() const { ControlRow r = *this; r.keepsTyped = true; return r; }
};

// Rows of each kind.
constexpr ControlRow NumberRow(int control, uint16_t member, int64_t min, int64_t max, uint8_t digits,
                               int8_t decimals = 0)
{
    return ControlRow{control, member, RowKind::Number, min, max, digits, decimals};
}
constexpr ControlRow ComboRow(int control, uint16_t member, int64_t min, int64_t max)
{
    return ControlRow{control, member, RowKind::Combo, min, max};
}
constexpr ControlRow ListRow(int control, uint16_t member) { return ControlRow{control, member, RowKind::List}; }
constexpr ControlRow CheckRow(int control, uint16_t member) { return ControlRow{control, member, RowKind::Check}; }
template <size_t N>
constexpr ControlRow RadioRow(uint16_t member, const RadioChoice (&choices)[N])
{
    ControlRow r{choices[0].control, member, RowKind::Radio};
    r.radios = choices;
    r.radioCount = static_cast<uint8_t>(N);
    return r;
}
constexpr ControlRow IntegerRow(int control, uint16_t member, int64_t min, int64_t max, int spin = 0)
{
    return ControlRow{control, member, RowKind::Integer, min, max, 0, 0, spin};
}
constexpr ControlRow ByteRow(int control, uint16_t member, int64_t min, int64_t max)
{
    return ControlRow{control, member, RowKind::Byte, min, max};
}
constexpr ControlRow TextRow(int control, uint16_t member, int64_t maxChars)
{
    return ControlRow{control, member, RowKind::Text, 0, maxChars};
}
constexpr ControlRow TextCutRow(int control, uint16_t member, int64_t maxChars)
{
    return ControlRow{control, member, RowKind::TextCut, 0, maxChars};
}
constexpr ControlRow HexRow(int control, uint16_t member, int64_t maxBytes = 0)
{
    return ControlRow{control, member, RowKind::Hex, 0, maxBytes};
}

class CControlRows {
public:
    CControlRows() = default;
    CControlRows(const ControlRow* rows, int count) { Assign(rows, count); }
    CControlRows(const CControlRows&) = delete;
    CControlRows& operator=(const CControlRows&) = delete;

    void Assign(const ControlRow* rows, int count);
    bool Empty() const { return m_rows.empty(); }
    const std::vector<ControlRow>& Rows() const { return m_rows; }
    // A run-time maximum for the row of control (before Init).
    void SetMax(int control, int64_t max);

    // In OnInitDialog: subclasses the numeric fields of dialog and sets
    // ranges, items, separators and typing limits.
    void Init(CWnd* dialog);
    // The data exchange of the rows (storing: the checks that refuse).
    void Exchange(CDataExchange* dx);
    // The record's members into the controls.
    void Load(CMemberRecord* record);
    // The controls into copy (after a successful Exchange).
    void Store(CMemberRecord* copy) const;

    // The numeric control of a Number / Combo row, or null.
    CNumEdit* NumEdit(int control) const;
    CNumComboBox* NumCombo(int control) const;

private:
    struct State {
        std::unique_ptr<CNumEdit> edit;
        std::unique_ptr<CNumComboBox> combo;
        int64_t loaded = 0;        // the member's value at the last load
        std::string loadedText;    // the field's text right after the load
        long long integer = 0;     // Integer, Byte: the exchanged value
        CString text;              // Text, TextCut, Hex: the exchanged text
    };
    const ControlRow* FindRow(int control, size_t* index) const;
    std::string FieldText(size_t i) const;
    // The field's text differs from the loaded one by the user's doing.
    bool Changed(size_t i) const;
    void StoreRow(size_t i, CMemberRecord* copy) const;

    std::vector<ControlRow> m_rows;
    std::vector<State> m_state;
    HWND m_hDlg = nullptr;
};
