/*
 * Turns the leading number of a text into a signed 64-bit sort key. The signed and unsigned kinds
 * share one saturating digit reader, while decimals go through a double whose bits are then
 * rearranged to compare as an integer. Reading stops at the first character that does not fit, so
 * a malformed text gives the number read so far, or 0.
 */
#include "records/NumberKey.h"

#include <cstring>
#include <limits>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Position after the leading white space and sign; negative set by a '-'.
size_t SkipToDigits(std::string_view text, bool& negative)
{
    size_t p = 0;
    while (p < text.size() && IsSpace(text[p]))
        ++p;
    negative = false;
    if (p < text.size() && (text[p] == '-' || text[p] == '+'))
        negative = text[p++] == '-';
    return p;
}

} // namespace

int64_t ReadKeyDigits(std::string_view text, bool negative)
{
    // The negative side reaches one further, to 2^63, the magnitude of INT64_MIN.
    const uint64_t limit = negative ? uint64_t(std::numeric_limits<int64_t>::max()) + 1
                                    : uint64_t(std::numeric_limits<int64_t>::max());
    uint64_t v = 0;
    for (char c : text) {
        if (!IsDigit(c))
            break;
        const unsigned d = unsigned(c - '0');
        // Tested before multiplying, so v * 10 + d cannot pass limit: at v = 922337203685477580 a
        // positive reading still takes a 7 but saturates on an 8.
        if (v > (limit - d) / 10) {
            v = limit;
            break;
        }
        v = v * 10 + d;
    }
    if (!negative)
        return int64_t(v);
    // 2^63 has no positive int64_t to negate, so its result is returned directly.
    return v == limit ? std::numeric_limits<int64_t>::min() : -int64_t(v);
}

int64_t ReadSignedKey(std::string_view text)
{
    bool negative;
    const size_t p = SkipToDigits(text, negative);
    return ReadKeyDigits(text.substr(p), negative);
}

double ReadDecimalKey(std::string_view text)
{
    bool negative;
    size_t p = SkipToDigits(text, negative);
    double v = 0;
    while (p < text.size() && IsDigit(text[p]))
        v = v * 10 + (text[p++] - '0');
    if (p < text.size() && text[p] == '.') {
        ++p;
        double scale = 0.1;
        while (p < text.size() && IsDigit(text[p])) {
            v += (text[p++] - '0') * scale;
            scale /= 10;
        }
    }
    // A long run of digits can reach infinity; the cap keeps the value finite.
    if (v > std::numeric_limits<double>::max())
        v = std::numeric_limits<double>::max();
    return negative ? -v : v;
}

int64_t OrderedDecimal(double value)
{
    if (value == 0)
        return 0;   // +0 and -0 are one key
    int64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // Sign and magnitude: a negative double's magnitude bits grow as it falls.
    return bits < 0 ? -(bits & std::numeric_limits<int64_t>::max()) : bits;
}

int64_t NumberKeyOfSigned(SortKind kind, int64_t value)
{
    // Flipping the top bit makes a signed compare follow the unsigned order: 0 becomes INT64_MIN
    // and sorts first, -1 becomes INT64_MAX and sorts last.
    if (kind == SortKind::Unsigned)
        return int64_t(uint64_t(value) ^ (uint64_t{1} << 63));
    return value;
}

int64_t NumberKeyOf(SortKind kind, std::string_view text)
{
    switch (kind) {
    case SortKind::Decimal: return OrderedDecimal(ReadDecimalKey(text));
    case SortKind::Signed:
    case SortKind::Unsigned: return NumberKeyOfSigned(kind, ReadSignedKey(text));
    case SortKind::Text: break;
    }
    return 0;
}
