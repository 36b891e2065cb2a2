/*
 * Turns a result code into the text shown to the user and supplies three-way comparisons.
 * GetErrorText fetches its strings through LoadResString and cleans them with StripQuotes; the
 * comparisons share no state with it.
 */
#include "records/ErrorText.h"

#include "framework/TextUtil.h"
#include "records/ResultCodes.h"

namespace {
const uint32_t kUnknownErrorId = 12324;
const uint32_t kFirstProgramCode = 10000;
}

CString LoadResString(uint32_t id)
{
    return LoadStringFromSource(id);
}

CString StripQuotes(const CString& text)
{
    CString s = text;
    if (s.GetLength() > 1 && s[0] == '"')
        s = s.Mid(1);
    // The length is taken again after the first cut, so a text of two quote marks loses one and
    // keeps the other.
    if (s.GetLength() > 1 && s[s.GetLength() - 1] == '"')
        s = s.Left(s.GetLength() - 1);
    return s;
}

CString GetErrorText(uint32_t code, const CString& detail, bool strip)
{
    CString text = LoadResString(code);
    if (strip)
        text = StripQuotes(text);
    if (code < kFirstProgramCode || text.IsEmpty()) {
        text = StripQuotes(LoadResString(kUnknownErrorId));
        text += ": 0x";
        // The high half appears only when set: 5 gives "0005 (5)", 0x80070005 gives "80070005
        // (2147942405)".
        if (code > 0xFFFFu)
            text.AppendFormat("%04X", static_cast<unsigned>(code >> 16));
        text.AppendFormat("%04X (%lu)", static_cast<unsigned>(code & 0xFFFFu), static_cast<unsigned long>(code));
    }
    if (!detail.IsEmpty()) {
        text += "\r\n";
        text += detail;
    }
    return text;
}

int CompareInt64(int64_t a, int64_t b)
{
    // Compared rather than subtracted, since a difference could overflow.
    return a < b ? -1 : (a > b ? 1 : 0);
}

int CompareUInt64(uint64_t a, uint64_t b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

int CompareDouble(double a, double b)
{
    if (a > b)
        return 1;
    if (a == b)
        return 0;
    return -1;   // a < b, or a NaN on either side
}

int CompareText(const char* a, const char* b)
{
    int r = CompareTextNoCase(a, b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}
