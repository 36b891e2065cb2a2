/*
 * Parses decimal numbers, cuts paths into pieces, and forwards string loading and text comparison
 * to replaceable functions. The signed and unsigned parsers trim blanks, take the sign themselves
 * and leave digits and overflow to one shared routine. The two installed functions are
 * program-wide state; while none is set, loading gives an empty text and comparison folds ASCII
 * letters.
 */
#include "framework/TextUtil.h"

#include <cstring>
#include <limits>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Digits only, no sign; false on overflow or when there are none.
bool ParseDigits(const char* p, const char* end, uint64_t limit, uint64_t* out)
{
    if (p == end)
        return false;
    uint64_t v = 0;
    for (; p != end; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        unsigned d = static_cast<unsigned>(*p - '0');
        // Checked before multiplying, so v never exceeds limit or wraps. With limit 127 and v 12,
        // digit 7 passes (120 / 10 = 12) and digit 8 fails (119 / 10 = 11).
        if (v > (limit - d) / 10)
            return false;
        v = v * 10 + d;
    }
    *out = v;
    return true;
}

// Moves the caller's two pointers inwards. A text of blanks only ends with b == e, which
// ParseDigits refuses.
void TrimBounds(const char*& b, const char*& e)
{
    while (b != e && IsBlank(*b))
        ++b;
    while (e != b && IsBlank(e[-1]))
        --e;
}

StringSourceFn g_stringSource = nullptr;
TextCompareFn g_textCompare = nullptr;

int AsciiNoCase(const char* a, const char* b)
{
    return CString(a).CompareNoCase(b);
}

}  // namespace

bool ParseInt64(const char* text, int64_t* out)
{
    if (!text)
        return false;
    const char* b = text;
    const char* e = text + strlen(text);
    TrimBounds(b, e);
    bool negative = false;
    if (b != e && (*b == '-' || *b == '+')) {
        negative = *b == '-';
        ++b;
    }
    // The negative range reaches one further than the positive: 9223372036854775808 is accepted
    // only after a minus sign.
    uint64_t limit = negative ? uint64_t(std::numeric_limits<int64_t>::max()) + 1
                              : uint64_t(std::numeric_limits<int64_t>::max());
    uint64_t v;
    if (!ParseDigits(b, e, limit, &v))
        return false;
    // The magnitude of the minimum does not fit int64_t, so it cannot be converted first and then
    // negated.
    if (negative)
        *out = v == uint64_t(std::numeric_limits<int64_t>::max()) + 1
                   ? std::numeric_limits<int64_t>::min()
                   : -static_cast<int64_t>(v);
    else
        *out = static_cast<int64_t>(v);
    return true;
}

bool ParseUInt64(const char* text, uint64_t* out)
{
    if (!text)
        return false;
    const char* b = text;
    const char* e = text + strlen(text);
    TrimBounds(b, e);
    // A '-' is left in place for ParseDigits to refuse, so even "-0" fails.
    if (b != e && *b == '+')
        ++b;
    return ParseDigits(b, e, std::numeric_limits<uint64_t>::max(), out);
}

bool ParseIntInRange(const char* text, int64_t low, int64_t high, int64_t* out)
{
    // Parsed into a local, so *out stays untouched when only the range check fails.
    int64_t v;
    if (!ParseInt64(text, &v) || v < low || v > high)
        return false;
    *out = v;
    return true;
}

static int LastSeparator(const CString& path)
{
    int a = path.ReverseFind('\\');
    int b = path.ReverseFind('/');
    return a > b ? a : b;
}

CString PathFolder(const CString& path)
{
    int p = LastSeparator(path);
    return p < 0 ? CString() : path.Left(p + 1);
}

CString PathFileName(const CString& path)
{
    // Without a separator the index is -1, so Mid(0) returns the whole path.
    return path.Mid(LastSeparator(path) + 1);
}

CString PathTitle(const CString& path)
{
    CString name = PathFileName(path);
    // Only the last dot counts: "a.tar.gz" gives "a.tar".
    int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

CString PathReplaceExtension(const CString& path, const char* newExt)
{
    int sep = LastSeparator(path);
    int dot = path.ReverseFind('.');
    // A dot before the last separator belongs to a folder: "C:\a.b\c" with "HLP" becomes
    // "C:\a.b\c.HLP".
    CString base = (dot > sep) ? path.Left(dot) : path;
    return base + "." + newExt;
}

StringSourceFn SetStringSource(StringSourceFn source)
{
    StringSourceFn old = g_stringSource;
    g_stringSource = source;
    return old;
}

CString LoadStringFromSource(unsigned id)
{
    return g_stringSource ? g_stringSource(id) : CString();
}

TextCompareFn SetTextCompare(TextCompareFn compare)
{
    TextCompareFn old = g_textCompare;
    g_textCompare = compare;
    return old;
}

int CompareTextNoCase(const char* a, const char* b)
{
    // Null is replaced here, so an installed comparison never receives it.
    return (g_textCompare ? g_textCompare : AsciiNoCase)(a ? a : "", b ? b : "");
}
