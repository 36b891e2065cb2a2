/*
 * Formats, reads and checks fixed-point numbers held as scaled 64-bit integers, and plays edits on
 * a field's text. An edit changes the text first, then has it normalised, stripped of zeros and
 * checked leniently, and goes back to the saved state when the check fails. Leaving the field
 * applies the strict check and falls back to a bound. The edit state holds no rules itself; it
 * takes them from the model passed in.
 */
#include "records/NumberModel.h"

#include "records/NumberKey.h"

#include <algorithm>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

uint64_t Magnitude(int64_t v)
{
    // Safe for INT64_MIN: negate in unsigned arithmetic.
    return v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
}

int DigitsOf(uint64_t m)
{
    int n = 1;
    while (m >= 10) {
        m /= 10;
        ++n;
    }
    return n;
}

} // namespace

int NumberModel::DigitCount(int64_t value) { return DigitsOf(Magnitude(value)); }

bool NumberModel::SetRange(int64_t minimum, int64_t maximum, uint8_t digits, int8_t decimals,
                           uint8_t showZero)
{
    int dec = decimals == -1 ? int(m_localeDecimals) : (decimals < 0 ? 0 : int(decimals));
    // Compared with digits as passed, before 0 is resolved below, so an automatic digit count goes
    // only with 0 decimals.
    if (minimum > maximum || dec > int(digits) || dec > kMaxDecimals)
        return false;
    int dig = digits;
    // The longer bound decides: -1000 to 50 gives 4 digits, the sign not counted.
    if (dig == 0)
        dig = std::max(DigitsOf(Magnitude(minimum)), DigitsOf(Magnitude(maximum)));
    // A text of more than 18 digits would not fit in 64 bits.
    dig = std::min(dig, kMaxDigits);
    m_minimum = minimum;
    m_maximum = maximum;
    m_decimals = uint8_t(dec);
    m_digits = uint8_t(dig);
    m_showZero = showZero;
    m_negativeAllowed = minimum < 0 ? 1 : 0;
    return true;
}

bool NumberModel::SetSeparators(char decimal, char group)
{
    if (decimal != 0 && decimal == group)
        return false;
    m_decimalSep = decimal;
    m_groupSep = 0; // digits are never grouped
    return true;
}

std::string NumberModel::Format(int64_t value) const
{
    std::string digits = std::to_string(Magnitude(value));
    if (m_decimals > 0) {
        // Pads so that a digit stands before the separator: 5 with two decimals becomes 005 and
        // then 0.05.
        if (digits.size() < size_t(m_decimals) + 1)
            digits.insert(0, size_t(m_decimals) + 1 - digits.size(), '0');
        digits.insert(digits.size() - m_decimals, 1, m_decimalSep);
    }
    if (value < 0)
        digits.insert(0, 1, '-');
    return digits;
}

bool NumberModel::FormatValue(int64_t value, std::string& text) const
{
    text.clear();
    if (value < m_minimum || value > m_maximum || DigitCount(value) > m_digits)
        return false;
    text = Format(value);
    return true;
}

int64_t NumberModel::Parse(const std::string& text) const
{
    size_t p = 0;
    bool negative = false;
    if (p < text.size() && text[p] == '-') {
        negative = true;
        ++p;
    }
    std::string joined;
    size_t sep = text.find(m_decimalSep, p);
    if (m_decimalSep == 0 || sep == std::string::npos) {
        joined = text.substr(p);
        joined.append(m_decimals, '0');
    } else {
        std::string frac = text.substr(sep + 1);
        // A short fraction is filled on the right, so 12.5 with two decimals joins to 1250, not
        // 125; a text without a separator gets all its decimals as zeros above.
        if (frac.size() < m_decimals)
            frac.append(m_decimals - frac.size(), '0');
        joined = text.substr(p, sep - p) + frac;
    }
    // Leading digits, saturating at the 64-bit limits.
    return ReadKeyDigits(joined, negative);
}

// Judges form only, so an empty text or, where negatives are allowed, a lone '-' passes and typing
// can go on from there.
bool NumberModel::IsWellFormed(const std::string& text) const
{
    size_t p = 0;
    if (m_negativeAllowed && !text.empty() && text[0] == '-')
        p = 1;
    int digits = 0, fracDigits = 0;
    bool sep = false;
    for (; p < text.size(); ++p) {
        char c = text[p];
        if (IsDigit(c)) {
            ++digits;
            if (sep)
                ++fracDigits;
            if (digits > m_digits || fracDigits > m_decimals)
                return false;
        } else if (c == m_decimalSep && c != 0) {
            // A separator needs room for a digit after it: with 4 digits allowed, 1234 cannot take
            // one.
            if (m_decimals == 0 || sep || digits >= m_digits)
                return false;
            sep = true;
        } else {
            return false;
        }
    }
    return true;
}

NumberCheck NumberModel::Check(const std::string& text, bool strict) const
{
    if (!IsWellFormed(text))
        return NumberCheck::Bad;
    int64_t v = Parse(text);
    if (v > m_maximum)
        return NumberCheck::TooBig;
    // A positive minimum cannot be enforced while typing: with a range of 10 to 50, the 1 of 15
    // must pass the lenient check.
    if (strict || m_minimum < 0) {
        if (v < m_minimum)
            return NumberCheck::TooSmall;
    } else if (v < 0) {
        return NumberCheck::TooSmall;
    }
    return NumberCheck::InRange;
}

bool NumberModel::NormaliseSeparators(std::string& text) const
{
    bool changed = false;
    for (char& c : text) {
        if ((c == '.' || c == ',') && c != m_decimalSep) {
            c = m_decimalSep;
            changed = true;
        }
    }
    return changed;
}

int NumberModel::StripLeadingZeros(std::string& text) const
{
    int n = 0;
    // The last character stays, so a lone 0 is kept, as is the 0 of 0.5. Any character other than
    // the separator lets the zero go, so a '-' typed behind a lone 0 leaves just the '-'.
    while (text.size() > 1 && text[1] != m_decimalSep && text[0] == '0') {
        text.erase(0, 1);
        ++n;
    }
    return n;
}

std::string NumberModel::ZeroText() const
{
    std::string t = "0";
    if (m_decimals > 0) {
        t += m_decimalSep;
        t.append(m_decimals, '0');
    }
    return t;
}

std::string NumberModel::LeaveText(const std::string& text, bool combo) const
{
    std::string out;
    switch (Check(text, true)) {
    case NumberCheck::InRange:
        // A combo keeps its text as typed; only an empty one is filled in.
        if (combo)
            return text.empty() ? ZeroText() : text;
        out = text;
        if (out.empty() && m_showZero)
            out = ZeroText();
        // Parse yields its number before FormatValue clears out, so one string can be both source
        // and target.
        if (!out.empty())
            FormatValue(Parse(out), out);
        if (!m_showZero && Parse(out) == 0)
            out.clear();
        return out;
    case NumberCheck::TooBig:
        FormatValue(m_maximum, out);
        return out;
    case NumberCheck::TooSmall:
    case NumberCheck::Bad:
        break;
    }
    // Malformed text ends here too and is treated like a value that is too small.
    FormatValue(m_minimum, out);
    return out;
}

// ---------------------------------------------------------------------------

void NumberEditState::Replace(const std::string& with)
{
    int len = int(text.size());
    // A selection may run backwards or past the end; ordering and clamping keep replace from
    // throwing.
    int a = std::clamp(std::min(selStart, selEnd), 0, len);
    int b = std::clamp(std::max(selStart, selEnd), 0, len);
    text.replace(size_t(a), size_t(b - a), with);
    selStart = selEnd = a + int(with.size());
}

bool NumberEditState::Settle(const NumberModel& model, const NumberEditState& saved)
{
    // Must come before the stripping, which knows only the model's own separator: with ',' set, a
    // typed 0.5 would otherwise lose its zero.
    model.NormaliseSeparators(text);
    int dropped = model.StripLeadingZeros(text);
    // Dropped zeros shift the text left; a caret that stood among them stops at 0.
    selStart = std::max(0, selStart - dropped);
    selEnd = std::max(0, selEnd - dropped);
    if (model.Check(text, false) != NumberCheck::InRange) {
        *this = saved;
        return false;
    }
    return true;
}

bool NumberEditState::Type(const NumberModel& model, char ch)
{
    NumberEditState saved = *this;
    if (ch == '\b') {
        if (selStart == selEnd) {
            if (selStart <= 0 || selStart > int(text.size()))
                return true; // nothing to delete; the edit control does nothing
            // Backspace without a selection selects the character before the caret, so Replace
            // handles both cases.
            --selStart;
        }
        Replace("");
    } else {
        Replace(std::string(1, ch));
    }
    return Settle(model, saved);
}

bool NumberEditState::Delete(const NumberModel& model)
{
    NumberEditState saved = *this;
    if (selStart == selEnd) {
        // A caret at the end leaves nothing to delete, which counts as accepted, not refused.
        if (selEnd >= int(text.size()))
            return true;
        ++selEnd;
    }
    Replace("");
    return Settle(model, saved);
}

bool NumberEditState::Paste(const NumberModel& model, const std::string& clip)
{
    NumberEditState saved = *this;
    Replace(clip);
    return Settle(model, saved);
}

void NumberEditState::Leave(const NumberModel& model, bool combo)
{
    text = model.LeaveText(text, combo);
    selStart = selEnd = int(text.size());
}
