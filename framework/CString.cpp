/*
 * Implements a string class over one std::string, m_s. Positions and counts outside the text are
 * clamped or answered with an empty string, zero or -1, which keeps std::string from throwing, and
 * null text is accepted. Extracting methods return new strings, while editing methods change m_s
 * in place. All formatting goes through FormatV. Direct writing goes through GetBuffer, after
 * which ReleaseBuffer must set the length right.
 */
#include "framework/CString.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {
const char kBlanks[] = " \t\r\n";

// Only a to z change, whatever the locale; accented letters of a code page stay as they are.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
}

CString::CString(const char* text, int length)
{
    // Stops at a terminator or at length, whichever comes first: "abc" with 10 gives "abc", with 2
    // gives "ab". The text needs no terminator within length.
    if (text && length > 0)
        m_s.assign(text, strnlen(text, static_cast<size_t>(length)));
}

CString::CString(char ch, int repeat)
{
    if (repeat > 0)
        m_s.assign(static_cast<size_t>(repeat), ch);
}

char CString::GetAt(int index) const
{
    if (index < 0 || index >= GetLength())
        return '\0';
    return m_s[static_cast<size_t>(index)];
}

void CString::SetAt(int index, char ch)
{
    if (index >= 0 && index < GetLength())
        m_s[static_cast<size_t>(index)] = ch;
}

int CString::Compare(const char* text) const
{
    int r = strcmp(m_s.c_str(), text ? text : "");
    // strcmp promises only a sign, so it is folded to exactly -1, 0 or 1.
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* text) const
{
    const unsigned char* a = reinterpret_cast<const unsigned char*>(m_s.c_str());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(text ? text : "");
    for (;; ++a, ++b) {
        // Folding to lower case affects the order: '_' (95) comes before 'b' (98), so "a_" sorts
        // below "aB". Unsigned bytes put codes above 127 after ASCII.
        unsigned char ca = static_cast<unsigned char>(LowerAscii(static_cast<char>(*a)));
        unsigned char cb = static_cast<unsigned char>(LowerAscii(static_cast<char>(*b)));
        // A shorter string ends in 0 here and so sorts first: "ab" is below "abc".
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

CString CString::Left(int count) const
{
    if (count <= 0)
        return CString();
    return CString(m_s.substr(0, static_cast<size_t>(count)));
}

CString CString::Right(int count) const
{
    if (count <= 0)
        return CString();
    // Without this test the unsigned subtraction below would wrap for a count beyond the length,
    // and substr would throw.
    if (count >= GetLength())
        return *this;
    return CString(m_s.substr(m_s.size() - static_cast<size_t>(count)));
}

CString CString::Mid(int first) const
{
    // The full length is more than can follow first; substr cuts it at the end.
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    // The count is not reduced along with first: Mid(-2, 3) of "abcdef" is "abc".
    if (first < 0)
        first = 0;
    if (first >= GetLength() || count <= 0)
        return CString();
    return CString(m_s.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::SpanIncluding(const char* chars) const
{
    // When every character belongs to the set, n is npos and the whole text is returned. A null
    // set gives an empty result.
    size_t n = m_s.find_first_not_of(chars ? chars : "");
    return CString(m_s.substr(0, n));
}

CString CString::SpanExcluding(const char* chars) const
{
    // With a null set nothing stops the span, so the whole text is returned.
    size_t n = m_s.find_first_of(chars ? chars : "");
    return CString(m_s.substr(0, n));
}

int CString::Find(char ch, int start) const
{
    if (start < 0 || start > GetLength())
        return -1;
    size_t p = m_s.find(ch, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const char* text, int start) const
{
    // A start equal to the length is allowed: an empty text is found there, any other gives -1.
    if (!text || start < 0 || start > GetLength())
        return -1;
    size_t p = m_s.find(text, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(char ch) const
{
    size_t p = m_s.rfind(ch);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::FindOneOf(const char* chars) const
{
    size_t p = m_s.find_first_of(chars ? chars : "");
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::Replace(char from, char to)
{
    int n = 0;
    for (char& c : m_s)
        if (c == from) {
            c = to;
            ++n;
        }
    return n;
}

int CString::Replace(const char* from, const char* to)
{
    // An empty pattern matches everywhere, so the loop below would never end.
    if (!from || !*from)
        return 0;
    std::string rep = to ? to : "";
    size_t flen = strlen(from);
    int n = 0;
    size_t p = 0;
    while ((p = m_s.find(from, p)) != std::string::npos) {
        m_s.replace(p, flen, rep);
        // Skips the inserted text, so replacing "a" by "aa" in "aba" ends with "aabaa" and a count
        // of 2.
        p += rep.size();
        ++n;
    }
    return n;
}

int CString::Remove(char ch)
{
    size_t before = m_s.size();
    std::string out;
    out.reserve(before);
    for (char c : m_s)
        if (c != ch)
            out += c;
    m_s.swap(out);
    return static_cast<int>(before - m_s.size());
}

int CString::Insert(int index, char ch)
{
    char t[2] = {ch, 0};
    // A zero character would make an empty text, so nothing is inserted.
    if (ch == 0)
        return GetLength();
    return Insert(index, t);
}

int CString::Insert(int index, const char* text)
{
    if (index < 0)
        index = 0;
    if (index > GetLength())
        index = GetLength();
    if (text)
        m_s.insert(static_cast<size_t>(index), text);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    if (index < 0)
        index = 0;
    // erase cuts the count at the end of the text. A negative index has become 0 with the count
    // unchanged: Delete(-1, 2) on "abc" leaves "c".
    if (count > 0 && index < GetLength())
        m_s.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

CString& CString::MakeUpper()
{
    for (char& c : m_s)
        c = UpperAscii(c);
    return *this;
}

CString& CString::MakeLower()
{
    for (char& c : m_s)
        c = LowerAscii(c);
    return *this;
}

CString& CString::MakeReverse()
{
    m_s.assign(m_s.rbegin(), m_s.rend());
    return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::TrimLeft() { return TrimLeft(kBlanks); }
CString& CString::TrimRight() { return TrimRight(kBlanks); }
CString& CString::Trim(char ch) { return TrimRight(ch).TrimLeft(ch); }

CString& CString::TrimLeft(char ch)
{
    // A zero character makes an empty set, and nothing is trimmed.
    char t[2] = {ch, 0};
    return TrimLeft(t);
}

CString& CString::TrimRight(char ch)
{
    char t[2] = {ch, 0};
    return TrimRight(t);
}

CString& CString::TrimLeft(const char* chars)
{
    size_t p = m_s.find_first_not_of(chars ? chars : "");
    // npos means that every character is in the set, so the whole text goes.
    m_s.erase(0, p == std::string::npos ? m_s.size() : p);
    return *this;
}

CString& CString::TrimRight(const char* chars)
{
    size_t p = m_s.find_last_not_of(chars ? chars : "");
    // Keeps everything up to the last character outside the set: for "  a " p is 2 and erasing
    // starts at 3.
    m_s.erase(p == std::string::npos ? 0 : p + 1);
    return *this;
}

void CString::FormatV(const char* format, va_list args)
{
    if (!format) {
        m_s.clear();
        return;
    }
    va_list copy;
    // The measuring pass uses up its argument list, so it works on a copy and leaves args for the
    // second pass.
    va_copy(copy, args);
    int n = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0) {
        m_s.clear();
        return;
    }
    // One extra byte holds the terminator. The separate buffer also lets an argument point into
    // this string's own text, which stays intact until the assign.
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    vsnprintf(buf.data(), buf.size(), format, args);
    m_s.assign(buf.data(), static_cast<size_t>(n));
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const char* format, ...)
{
    // Formatted apart, so the present text is kept and may itself be an argument.
    CString more;
    va_list args;
    va_start(args, format);
    more.FormatV(format, args);
    va_end(args);
    m_s += more.m_s;
}

char* CString::GetBuffer(int minLength)
{
    // Grows but never shrinks; the added zero bytes count in GetLength until ReleaseBuffer. "ab"
    // with 10 has length 10, and ReleaseBuffer(-1) brings it back to 2 if nothing was written.
    if (minLength > GetLength())
        m_s.resize(static_cast<size_t>(minLength));
    // The pointer holds only until the string is next changed. For an empty string it points at
    // the terminator, with no room to write text.
    return &m_s[0];
}

char* CString::GetBufferSetLength(int length)
{
    // Sets the length exactly, so unlike GetBuffer it can cut the text.
    m_s.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return &m_s[0];
}

void CString::ReleaseBuffer(int newLength)
{
    // A negative length means up to the first zero byte. A length beyond the current size is
    // ignored, so this call can only shorten.
    if (newLength < 0)
        m_s.resize(strlen(m_s.c_str()));
    else if (static_cast<size_t>(newLength) <= m_s.size())
        m_s.resize(static_cast<size_t>(newLength));
}

CString FormatString(const char* format, ...)
{
    CString s;
    va_list args;
    va_start(args, format);
    s.FormatV(format, args);
    va_end(args);
    return s;
}
