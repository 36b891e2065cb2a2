// The number rules of the numeric edit and combo controls (CNumEdit,
// CNumComboBox), kept apart from any window so they can be tested natively.
//
// A control holds a fixed-point number: a signed 64-bit integer with a set
// number of implied decimals (12.50 with two decimals is 1250). The text the
// user sees uses the control's decimal separator; both '.' and ',' typed are
// turned into it. The model answers:
//  - whether a text is well formed and how it compares with the range,
//  - the canonical text of a value (SetValue) and the value of a text
//    (GetValue),
//  - what a typed character, a paste or a deletion leaves (NumberEditState),
//  - what the text becomes when the field is left or entered.
//
// Digit counts are kept at 18 at most, so every accepted text fits in a
// signed 64-bit integer; reading an overlong text saturates instead of
// overflowing.
#pragma once

#include <cstdint>
#include <string>

enum class NumberCheck { InRange, TooBig, TooSmall, Bad };

class NumberModel {
public:
    static constexpr int kMaxDigits = 18;
    static constexpr int kMaxDecimals = 10;

    NumberModel() = default;
    // The locale's decimal separator (already reduced to one character by
    // the caller) and its number of currency digits.
    NumberModel(char decimalSeparator, uint8_t localeDecimals)
        : m_decimalSep(decimalSeparator), m_localeDecimals(localeDecimals) {}

    // Range and format. decimals -1 takes the locale's decimals, any other
    // negative value means 0; digits 0 means as many digits as the larger
    // bound needs. Refused (false, nothing stored) when minimum > maximum,
    // when decimals exceed the digit count as passed, or exceed 10.
    bool SetRange(int64_t minimum, int64_t maximum, uint8_t digits, int8_t decimals,
                  uint8_t showZero);
    // Refused when both are the same non-NUL character; digits are never
    // grouped whatever the second argument.
    bool SetSeparators(char decimal, char group);

    // Canonical text of value; false (and "") when the value lies outside
    // the range or has more digits than allowed.
    bool FormatValue(int64_t value, std::string& text) const;
    // Canonical text without any range check (used for the bounds).
    std::string Format(int64_t value) const;
    // Value of a shown text: integer part and decimals padded to the
    // decimal count, read as one signed decimal integer (saturating). An
    // empty text or a lone '-' gives 0. No validation.
    int64_t Parse(const std::string& text) const;

    bool IsWellFormed(const std::string& text) const;
    // lenient: while typing (a non-negative minimum only refuses negative
    // values); strict: when the field is left.
    NumberCheck Check(const std::string& text, bool strict) const;
    // Turns every '.' and ',' into the decimal separator; true when changed.
    bool NormaliseSeparators(std::string& text) const;
    // Drops leading zeros that stand before another digit ("007" -> "7",
    // "00,5" -> "0,5"); returns how many characters were dropped.
    int StripLeadingZeros(std::string& text) const;

    // The text after leaving the field (edit: combo = false).
    std::string LeaveText(const std::string& text, bool combo) const;
    // The zero text: "0" or "0" + separator + as many zeros as decimals.
    std::string ZeroText() const;

    char DecimalSeparator() const { return m_decimalSep; }
    char GroupSeparator() const { return m_groupSep; }
    uint8_t LocaleDecimals() const { return m_localeDecimals; }
    bool ShowZero() const { return m_showZero != 0; }
    bool NegativeAllowed() const { return m_negativeAllowed != 0; }
    int Digits() const { return m_digits; }
    int Decimals() const { return m_decimals; }
    int64_t Minimum() const { return m_minimum; }
    int64_t Maximum() const { return m_maximum; }

    // Number of decimal digits of |value| (0 has one digit).
    static int DigitCount(int64_t value);

private:
    char m_decimalSep = '.';
    char m_groupSep = 0;
    uint8_t m_localeDecimals = 2;
    uint8_t m_showZero = 0;
    uint8_t m_negativeAllowed = 0;
    uint8_t m_digits = 7;
    uint8_t m_decimals = 0;
    int64_t m_maximum = 100;
    int64_t m_minimum = 0;
};

// The text and selection of a numeric field, with the control's editing
// primitives, so that a sequence of keys can be played without a window.
// The Win32 controls use the same steps around the real edit control.
struct NumberEditState {
    std::string text;
    int selStart = 0;
    int selEnd = 0;

    // A typed character (Backspace is '\b'): applied, separators
    // normalised, lenient check. Refused: text and selection restored and
    // false returned (the control beeps). Accepted: leading zeros dropped.
    bool Type(const NumberModel& model, char ch);
    // Delete key: removes the selection or the character after the caret.
    bool Delete(const NumberModel& model);
    // Paste of a text over the selection.
    bool Paste(const NumberModel& model, const std::string& clip);
    // Leaving the field.
    void Leave(const NumberModel& model, bool combo);

    // After a change: separators normalised, leading zeros dropped (the
    // selection moving with them), lenient check. Refused: back to saved,
    // false.
    bool Settle(const NumberModel& model, const NumberEditState& saved);

private:
    void Replace(const std::string& with);
};
