/*
 * Moves member values between their stored bytes and the numbers and texts the program works with.
 * Text on its way in is checked by IsValidNumberText, turned into a digit string by
 * NormaliseDecimals, read by ReadLeadingInt64 and written by StoreLE. On the way out, the ValueTo
 * readers pick by the value's own type between ReadLE for numbers and ReadText for texts.
 * ValidateValue and ValueToCheckedNumber share ReadForTarget, so both judge a value's form alike.
 * The state kept between calls is a per-thread cache of small buffers, which AllocMemberValue
 * takes from and FreeMemberValue fills.
 */
#include "records/MemberValue.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

#include "records/CharTable.h"

namespace {

// Small value buffers are reused: a table's save asks every record for every
// member, and each answer is a tiny allocation freed at once. Freed buffers
// of up to kCachedMax bytes wait here (per thread) for the next request of
// their length. They are ordinary new[] buffers, so a value freed with
// delete[] instead of FreeMemberValue is still freed correctly. The cache is
// trivially destructible (cheap to reach); at most a few hundred small
// buffers stay with a thread that ends.
constexpr size_t kCachedMax = 32;
// Sixteen for each length from 1 to 32 bounds a thread's cache at 512 buffers, 16 * 528 = 8448
// bytes of data. The limit must fit the uint8_t counters below.
constexpr uint8_t kPerLength = 16;

// One stack of free buffers per exact length, with `count` as its height. Row 0 stays unused
// because a length of 0 allocates nothing.
struct BufferCache {
    uint8_t* bufs[kCachedMax + 1][kPerLength];
    uint8_t count[kCachedMax + 1];
};

thread_local BufferCache t_cache{};

} // namespace

uint16_t NumberTypeWidth(MemberType type)
{
    switch (type) {
    case MT_BYTE: return 1;
    case MT_DEC2: case MT_WORD: return 2;
    case MT_DWORD: return 4;
    case MT_AMOUNT: case MT_QUANTITY: case MT_BARCODE: return 8;
    default: return 0;
    }
}

// A buffer still held by the value is simply overwritten here, so a value being reused must go
// through FreeMemberValue first.
bool AllocMemberValue(MemberValue& value, MemberType type, uint16_t length)
{
    value.type = static_cast<int16_t>(type);
    value.length = length;
    value.data = nullptr;
    if (length == 0)
        return true;
    // The length test has to come first: it keeps a large length from indexing past the end of
    // `count`.
    if (length <= kCachedMax && t_cache.count[length]) {
        value.data = t_cache.bufs[length][--t_cache.count[length]];
        // A reused buffer still holds the bytes of its previous value. Clearing it gives the same
        // zeroed start as the new[] below.
        std::memset(value.data, 0, length);
        return true;
    }
    value.data = new (std::nothrow) uint8_t[length]();
    if (!value.data) {
        value.type = -1;
        value.length = 0;
        return false;
    }
    return true;
}

bool FillMemberValue(MemberValue& value, MemberType type, uint16_t length,
                     const void* src, size_t srcLen)
{
    if (!AllocMemberValue(value, type, length))
        return false;
    // A short source leaves the zeroed tail as padding: 3 characters in a length of 5 end in two
    // NULs. A longer source is cut at the length, and a null one leaves the value all zero.
    if (src && length)
        std::memcpy(value.data, src, srcLen < length ? srcLen : length);
    return true;
}

// The length decides which stack the buffer joins, so it must still be the length it was allocated
// with; otherwise a later request would get a buffer of the wrong size. A buffer from another
// thread may be freed here and then joins this thread's cache. After the reset, a second call does
// nothing.
void FreeMemberValue(MemberValue& value)
{
    if (value.data && value.length && value.length <= kCachedMax &&
        t_cache.count[value.length] < kPerLength)
        t_cache.bufs[value.length][t_cache.count[value.length]++] = value.data;
    else
        delete[] value.data;
    value.data = nullptr;
    value.type = -1;
    value.length = 0;
}

namespace {

// Little-endian unsigned number of at most `n` bytes from the value, never
// more than it holds; missing bytes count as zero.
uint64_t ReadLE(const MemberValue& v, size_t n)
{
    if (!v.data)
        return 0;
    if (n > v.length)
        n = v.length;
    // Shifting a 64-bit number by 64 or more is undefined, so bytes after the eighth are ignored.
    if (n > 8)
        n = 8;
    uint64_t r = 0;
    // The lowest byte comes first: 34 12 gives 0x1234. The cast before the shift keeps high bytes
    // from being shifted out of an int.
    for (size_t i = 0; i < n; ++i)
        r |= static_cast<uint64_t>(v.data[i]) << (8 * i);
    return r;
}

// The characters of a text value up to its length or first NUL.
std::string TextOf(const MemberValue& v)
{
    if (!v.data || v.length == 0)
        return std::string();
    const char* p = reinterpret_cast<const char*>(v.data);
    size_t n = 0;
    // A text that fills its whole length has no NUL, so the length test must come before the
    // character is read.
    while (n < v.length && p[n] != '\0')
        ++n;
    return std::string(p, n);
}

// A text read with `decimals` implied decimals, or unscaled when negative.
int64_t ReadText(const MemberValue& v, int decimals)
{
    // The text "12,5" gives 125000 with 4 decimals and 1250 with 2. Unscaled, the digit reader
    // stops at the comma and gives 12.
    std::string t = TextOf(v);
    if (decimals >= 0)
        NormaliseDecimals(t, decimals);
    return ReadLeadingInt64(t.c_str(), t.size());
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// Expects a character that IsHexDigit accepts; anything else would fall through to the upper-case
// case and give a meaningless number.
int HexNibble(char c)
{
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// Keeps the low `n` bytes, at most 8, and drops the rest. A negative number passed in as unsigned
// is stored in two's complement, which the signed readers restore when all eight bytes are kept.
void StoreLE(uint8_t* dst, uint64_t v, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        dst[i] = static_cast<uint8_t>(v >> (8 * i));
}

std::string FormatDouble(double d, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, d);
    return buf;
}

} // namespace

int64_t ReadLeadingInt64(const char* text, size_t length)
{
    size_t i = 0;
    while (i < length && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' ||
                          text[i] == '\r' || text[i] == '\v' || text[i] == '\f'))
        ++i;
    bool neg = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) {
        neg = text[i] == '-';
        ++i;
    }
    // Accumulate negatively so that the minimum is reachable, saturating.
    const int64_t minV = std::numeric_limits<int64_t>::min();
    int64_t acc = 0;
    bool saturated = false;
    for (; i < length && IsDigit(text[i]); ++i) {
        int d = text[i] - '0';
        if (saturated)
            continue;
        // Division truncates toward zero, so this refuses exactly the digits that would pass the
        // minimum. With acc at -922337203685477580 a digit 8 still fits and reaches the minimum,
        // while a 9 saturates.
        if (acc < (minV + d) / 10) {
            saturated = true;
            continue;
        }
        acc = acc * 10 - d;
    }
    if (saturated)
        return neg ? minV : std::numeric_limits<int64_t>::max();
    if (neg)
        return acc;
    // The minimum has no positive counterpart, so an unsigned 9223372036854775808 becomes the
    // maximum instead of overflowing in the negation.
    return acc == minV ? std::numeric_limits<int64_t>::max() : -acc;
}

void NormaliseDecimals(std::string& text, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 10)
        decimals = 10;
    size_t sep = text.find_first_of(",.");
    if (sep == std::string::npos) {
        text.append(static_cast<size_t>(decimals), '0');
        return;
    }
    // For "12,5" with 4 decimals, one digit follows the separator, so three zeros are added and
    // removing the comma leaves "125000". For "1,239" with 2, the text is cut to "1,23" and
    // becomes "123".
    size_t after = text.size() - sep - 1;
    if (after > static_cast<size_t>(decimals))
        text.resize(sep + 1 + decimals);
    else
        text.append(static_cast<size_t>(decimals) - after, '0');
    text.erase(sep, 1);
}

// Also reads types 9 and 10, which the MemberType list does not name; ReadForTarget relies on
// that, as the other readers give 0 for them. A negative text wraps to unsigned and comes back
// intact when cast to int64_t.
uint64_t ValueToUInt64(const MemberValue& v)
{
    switch (v.type) {
    case 3: return ReadLE(v, 1);
    case 2: case 4: return ReadLE(v, 2);
    case 5: return ReadLE(v, 4);
    case 0: case 1: case 8: case 9: case 10: return ReadLE(v, 8);
    case 6: return static_cast<uint64_t>(ReadText(v, 4));
    default: return 0;
    }
}

// Stored numbers are taken as they are, without rescaling: a byte 5 gives 5, which a quantity
// shows as 0.0005. A text "5" is scaled and gives 50000.
int64_t ValueToInt64(const MemberValue& v)
{
    switch (v.type) {
    case 3: return static_cast<int64_t>(ReadLE(v, 1));
    case 2: case 4: return static_cast<int64_t>(ReadLE(v, 2));
    case 5: return static_cast<int64_t>(ReadLE(v, 4));
    case 0: case 1: case 8: return static_cast<int64_t>(ReadLE(v, 8));
    case 6: return ReadText(v, 4);
    default: return 0;
    }
}

// Wider numbers keep their low 16 bits, so 70000 gives 4464. A text is scaled by 100.
uint16_t ValueToUInt16Dec2(const MemberValue& v)
{
    switch (v.type) {
    case 3: return static_cast<uint16_t>(ReadLE(v, 1));
    case 2: case 4: case 5: case 0: case 1: case 8: return static_cast<uint16_t>(ReadLE(v, 2));
    case 6: return static_cast<uint16_t>(ReadText(v, 2));
    default: return 0;
    }
}

uint8_t ValueToByte(const MemberValue& v)
{
    switch (v.type) {
    case 3: case 2: case 4: case 5: case 0: case 1: case 8: return static_cast<uint8_t>(ReadLE(v, 1));
    case 6: return static_cast<uint8_t>(ReadText(v, 0));
    default: return 0;
    }
}

// Differs from ValueToUInt16Dec2 in how it reads texts: "12,5" gives 12 here and 1250 there.
uint16_t ValueToUInt16(const MemberValue& v)
{
    switch (v.type) {
    case 3: return static_cast<uint16_t>(ReadLE(v, 1));
    case 2: case 4: case 5: case 0: case 1: case 8: return static_cast<uint16_t>(ReadLE(v, 2));
    case 6: return static_cast<uint16_t>(ReadText(v, 0));
    default: return 0;
    }
}

// The result is unsigned despite the name, so a text "-1" gives 4294967295.
uint32_t ValueToInt32(const MemberValue& v)
{
    switch (v.type) {
    case 3: return static_cast<uint32_t>(ReadLE(v, 1));
    case 2: case 4: return static_cast<uint32_t>(ReadLE(v, 2));
    case 5: case 0: case 1: case 8: return static_cast<uint32_t>(ReadLE(v, 4));
    case 6: return static_cast<uint32_t>(ReadText(v, 0));
    default: return 0;
    }
}

// Matches ValueToInt64 except for texts, which are not multiplied by 10000, so a barcode text
// keeps its digits.
int64_t ValueToInt64Plain(const MemberValue& v)
{
    switch (v.type) {
    case 3: return static_cast<int64_t>(ReadLE(v, 1));
    case 2: case 4: return static_cast<int64_t>(ReadLE(v, 2));
    case 5: return static_cast<int64_t>(ReadLE(v, 4));
    case 0: case 1: case 8: return static_cast<int64_t>(ReadLE(v, 8));
    case 6: return ReadText(v, -1);
    default: return 0;
    }
}

std::string ValueToText(const MemberValue& v, bool convert)
{
    char buf[32];
    switch (v.type) {
    case 0:
        // The cast to int64_t brings back the sign before the division. A stored 12345 shows as
        // "1.23" here and as "1.2345" for a quantity.
        return FormatDouble(static_cast<double>(static_cast<int64_t>(ReadLE(v, 8))) / 10000.0, 2);
    case 1:
        return FormatDouble(static_cast<double>(static_cast<int64_t>(ReadLE(v, 8))) / 10000.0, 4);
    case 2:
        return FormatDouble(static_cast<double>(ReadLE(v, 2)) / 100.0, 2);
    case 3: case 4: case 5: case 8:
        std::snprintf(buf, sizeof buf, "%llu",
                      static_cast<unsigned long long>(ReadLE(v, v.type == 3 ? 1 : v.type == 4 ? 2 : v.type == 5 ? 4 : 8)));
        return buf;
    case 6: {
        std::string t = TextOf(v);
        // The conversion works in place on the string's own characters, so an empty text is
        // skipped.
        if (convert && !t.empty())
            EcrToPcText(&t[0], t.size());
        return t;
    }
    default:
        return std::string();
    }
}

bool IsValidNumberText(MemberType type, const std::string& text)
{
    if (type == MT_TEXT || type == MT_RAW)
        return true;
    // A trailing space would end up before the zeros NormaliseDecimals appends: "5 " with 2
    // decimals would become "5 00" and read as 5 instead of 500.
    if (text.empty() || text.back() == ' ')
        return false;
    char c = text[0];
    // The first character cannot be a separator, so ",5" is refused. A plus sign is refused too,
    // although ReadLeadingInt64 would accept one.
    if (!(IsDigit(c) || c == ' ' || (c == '-' && (type == MT_AMOUNT || type == MT_QUANTITY))))
        return false;
    int separators = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        c = text[i];
        if (c == ',' || c == '.') {
            if (++separators > 1)
                return false;
        } else if (!(IsDigit(c) || c == ' ')) {
            return false;
        }
    }
    return true;
}

// The caller sets type, length and buffer beforehand. Every refusal comes before the buffer is
// cleared, so a failed call leaves the old bytes in place.
int TextToValue(const std::string& text, MemberValue& value)
{
    if (value.type < 0 || value.type > 8)
        return 1;
    MemberType type = static_cast<MemberType>(value.type);
    if (!IsValidNumberText(type, text))
        return 1;
    if (!value.data && value.length)
        return 1;
    if (value.length)
        std::memset(value.data, 0, value.length);
    std::string t = text;
    switch (type) {
    case 0: case 1:
        NormaliseDecimals(t, 4);
        // "12,5" becomes 125000, stored as 48 E8 01 followed by zeros.
        StoreLE(value.data, static_cast<uint64_t>(ReadLeadingInt64(t.c_str(), t.size())),
                value.length < 8 ? value.length : 8);
        break;
    case 2:
        NormaliseDecimals(t, 2);
        StoreLE(value.data, static_cast<uint64_t>(ReadLeadingInt64(t.c_str(), t.size())),
                value.length < 2 ? value.length : 2);
        break;
    case 3: case 4: case 5: {
        // A fraction is dropped, not refused, and a number too large for the type loses its high
        // bytes: "300" in a byte stores 44.
        NormaliseDecimals(t, 0);
        size_t n = type == 3 ? 1 : type == 4 ? 2 : 4;
        StoreLE(value.data, static_cast<uint64_t>(ReadLeadingInt64(t.c_str(), t.size())),
                value.length < n ? value.length : n);
        break;
    }
    case 6: {
        // A text longer than the field is cut, and one that fills it exactly is stored without a
        // closing NUL.
        size_t n = text.size() < value.length ? text.size() : value.length;
        if (n)
            std::memcpy(value.data, text.data(), n);
        PcToEcrText(reinterpret_cast<char*>(value.data), value.length);
        break;
    }
    case 7:
        break;
    case 8:
        StoreLE(value.data, static_cast<uint64_t>(ReadLeadingInt64(t.c_str(), t.size())),
                value.length < 8 ? value.length : 8);
        break;
    }
    return 0;
}

namespace {

// The form check of ValidateValue, and the number (numeric targets) or the
// text (text and raw targets) whose range it checks.
ResultCode ReadForTarget(MemberType target, const MemberValue& value, int64_t& number, std::string& text)
{
    const bool numericTarget = target <= 5 || target == 8 || target == 9 || target == 10;
    const bool decimalsAllowed = target == 0 || target == 1 || target == 2 || target == 9 || target == 10;
    const int own = value.type;
    if (own < 0 || own > 10)
        return RC_BAD_VALUE;
    if (own == MT_RAW && target != MT_RAW)
        return RC_BAD_VALUE;

    number = 0;
    if (own == MT_TEXT) {
        std::string chars = TextOf(value);
        // An empty text has no character that could fail the test below, so it passes as the
        // number 0.
        if (numericTarget) {
            bool seenSep = false;
            for (size_t i = 0; i < chars.size(); ++i) {
                char c = chars[i];
                if (c == '.' || c == ',') {
                    // One separator: a second one makes no number of it.
                    if (!decimalsAllowed || seenSep)
                        return RC_BAD_VALUE;
                    seenSep = true;
                } else if (c == '-') {
                    // A minus sign may only stand first, and only for targets that take decimals.
                    if (i != 0 || seenSep || !decimalsAllowed)
                        return RC_BAD_VALUE;
                } else if (!IsDigit(c)) {
                    return RC_BAD_VALUE;
                }
            }
            if (target == MT_DEC2) {
                // A text for a hundredths field is read with the field's own
                // two decimals, as a number value of that type would be.
                std::string t = chars;
                NormaliseDecimals(t, 2);
                number = ReadLeadingInt64(t.c_str(), t.size());
            } else {
                number = decimalsAllowed ? ValueToInt64(value) : ValueToInt64Plain(value);
            }
        } else if (target == MT_RAW) {
            // The text must be hexadecimal digits, and its length is later checked in characters,
            // not bytes: "0A1B" counts as 4.
            for (char c : chars)
                if (!IsHexDigit(c))
                    return RC_BAD_VALUE;
            text = chars;
        } else if (target == MT_TEXT) {
            text = ValueToText(value, true);
        }
    } else {
        // The number stays in the value's own units: a word 250 offered for an amount is compared
        // as 250, not as 2500000.
        switch (own) {
        case 0: case 9: case 10: number = static_cast<int64_t>(ValueToUInt64(value)); break;
        case 1: number = ValueToInt64(value); break;
        case 2: number = ValueToUInt16Dec2(value); break;
        case 3: case 4: case 5: case 8: number = ValueToInt64Plain(value); break;
        default: break;
        }
        // A number offered for a text field is measured by its printed form: an amount of 12345
        // prints as "1.23" and has length 4.
        if (target == MT_TEXT || target == MT_RAW)
            text = ValueToText(value, true);
    }
    return RC_OK;
}

} // namespace

ResultCode ValueToCheckedNumber(MemberType target, const MemberValue& value, int64_t& number)
{
    std::string text;
    const bool numericTarget = target <= 5 || target == 8 || target == 9 || target == 10;
    ResultCode rc = numericTarget ? ReadForTarget(target, value, number, text) : RC_BAD_VALUE;
    // ReadForTarget can return before it sets the number, and it is not called at all for a target
    // that is not numeric, so the 0 is set here.
    if (rc != RC_OK)
        number = 0;
    return rc;
}

ResultCode ValidateValue(MemberType target, const MemberValue& value, int64_t min, int64_t max)
{
    int64_t number = 0;
    std::string text;
    ResultCode rc = ReadForTarget(target, value, number, text);
    if (rc != RC_OK)
        return rc;
    if (min == 0 && max == 0)
        return RC_OK;
    // The bounds are inclusive and in stored units, so a limit of 1.00 on an amount is passed as
    // 10000.
    if (target <= 5) {
        if (number < min || number > max)
            return RC_OUT_OF_RANGE;
    } else if (target == MT_TEXT || target == MT_RAW) {
        int64_t len = static_cast<int64_t>(text.size());
        if (len < min || len > max)
            return RC_OUT_OF_RANGE;
    } else if (target == MT_BARCODE) {
        // A barcode with its top bit set reads as negative and is refused. For the others the
        // range limits the count of decimal digits: 12345678 has 8, leading zeros in a text do not
        // count, and 0 has none.
        if (number < 0)
            return RC_OUT_OF_RANGE;
        int64_t digits = 0;
        for (int64_t n = number; n > 0; n /= 10)
            ++digits;
        if (digits < min || digits > max)
            return RC_OUT_OF_RANGE;
    }
    return RC_OK;
}

std::string FormatFixed(int64_t value, int8_t decimals)
{
    static const double kScale[] = {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0};
    // The test also guards the table index. 12345 with 2 decimals gives "123.45"; outside 0 to 5
    // it is shown as an amount, "1.23".
    if (decimals >= 0 && decimals <= 5)
        return FormatDouble(static_cast<double>(value) / kScale[decimals], decimals);
    return FormatDouble(static_cast<double>(value) / 10000.0, 2);
}

std::string FormatQty4(int64_t value)
{
    return FormatDouble(static_cast<double>(value) / 10000.0, 4);
}

std::string FormatByte(uint8_t value) { return std::to_string(static_cast<int>(value)); }
std::string FormatUInt32(uint32_t value) { return std::to_string(static_cast<unsigned long>(value)); }
std::string FormatInt32(int value) { return std::to_string(value); }

int64_t ParseFixed(const std::string& text, int8_t decimals)
{
    if (!IsValidNumberText(MT_AMOUNT, text))
        return 1;
    // The fallback matches the scale FormatFixed uses for decimals outside 0 to 5, so "12,5" is
    // then read as 125000.
    if (decimals < 0 || decimals > 5)
        decimals = 4;
    std::string t = text;
    NormaliseDecimals(t, decimals);
    return ReadLeadingInt64(t.c_str(), t.size());
}

int64_t ParseQty4(const std::string& text)
{
    if (!IsValidNumberText(MT_QUANTITY, text))
        return 1;
    std::string t = text;
    NormaliseDecimals(t, 4);
    return ReadLeadingInt64(t.c_str(), t.size());
}

// Keeps the low 8 bits of the number, so "300" gives 44.
uint8_t ParseByte(const std::string& text)
{
    if (!IsValidNumberText(MT_BYTE, text))
        return 1;
    std::string t = text;
    NormaliseDecimals(t, 0);
    return static_cast<uint8_t>(ReadLeadingInt64(t.c_str(), t.size()));
}

HexBytes10 HexTextToBytes(const std::string& text)
{
    HexBytes10 out{};
    size_t n = text.size() < 20 ? text.size() : 20;
    if (n % 2)
        return out;
    // All characters are checked before any byte is written, so a bad text never leaves a
    // half-filled result.
    for (size_t i = 0; i < n; ++i)
        if (!IsHexDigit(text[i]))
            return out;
    // The first digit of a pair is the high half. A shorter text fills from the front: "0A1B"
    // gives 0A 1B and eight zero bytes. Since `n` is even here, i + 1 stays within the text.
    for (size_t i = 0; i < n; i += 2)
        out[i / 2] = static_cast<uint8_t>(HexNibble(text[i]) << 4 | HexNibble(text[i + 1]));
    return out;
}

// The array parameter is really a pointer, so the caller must provide ten readable bytes. The
// result is 20 upper-case digits, which HexTextToBytes turns back into the same bytes.
std::string BytesToHexText(const uint8_t bytes[10])
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string s;
    s.reserve(20);
    for (int i = 0; i < 10; ++i) {
        s += kDigits[bytes[i] >> 4];
        s += kDigits[bytes[i] & 15];
    }
    return s;
}
