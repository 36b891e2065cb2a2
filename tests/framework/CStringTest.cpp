/*
 * Pins down the string class's edge behaviour through direct calls on short literals. Out-of-range
 * positions and counts are clamped or reported as -1 rather than failing. Several tests change one
 * string step by step, so each expectation rests on the edits above it.
 */
#include <gtest/gtest.h>

#include "framework/CString.h"

TEST(CString, PartsAreClampedToTheText)
{
    CString s("Quintaro");
    EXPECT_EQ(s.Left(3), "Qui");
    EXPECT_EQ(s.Left(100), "Quintaro");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Right(3), "aro");
    EXPECT_EQ(s.Right(100), "Quintaro");
    EXPECT_EQ(s.Mid(5), "aro");
    EXPECT_EQ(s.Mid(2, 3), "int");
    EXPECT_EQ(s.Mid(8), "");
    // The negative start is clamped to 0 while the count stays 2, which gives "Qu" and not an
    // empty string.
    EXPECT_EQ(s.Mid(-4, 2), "Qu");
    EXPECT_EQ(s.GetAt(8), '\0');
    EXPECT_EQ(s[0], 'Q');
}

TEST(CString, FindAndReplace)
{
    CString s("a;b;;c");
    EXPECT_EQ(s.Find(';'), 1);
    EXPECT_EQ(s.Find(';', 2), 3);
    EXPECT_EQ(s.Find(";;"), 3);
    EXPECT_EQ(s.Find('x'), -1);
    EXPECT_EQ(s.Find(';', 99), -1);
    EXPECT_EQ(s.ReverseFind(';'), 4);
    // The earliest match in the text wins, not the order of the set: b stands at 2, c at 5.
    EXPECT_EQ(s.FindOneOf("cb"), 2);
    EXPECT_EQ(s.Replace(";", "--"), 3);
    EXPECT_EQ(s, "a--b----c");
    EXPECT_EQ(s.Replace("", "x"), 0);
    EXPECT_EQ(s.Remove('-'), 6);
    EXPECT_EQ(s, "abc");
    s.Insert(1, "XY");
    s.Delete(0, 1);
    EXPECT_EQ(s, "XYbc");
}

TEST(CString, TrimAndCase)
{
    CString s(" \t text \r\n");
    s.Trim();
    EXPECT_EQ(s, "text");
    CString q("\"quoted\"");
    q.Trim('"');
    EXPECT_EQ(q, "quoted");
    CString all("   ");
    all.Trim();
    EXPECT_TRUE(all.IsEmpty());
    CString m("AbC\xe8");
    m.MakeUpper();
    EXPECT_EQ(m, "ABC\xe8");   // only ASCII letters change
    EXPECT_EQ(CString("abc").CompareNoCase("ABD"), -1);
    EXPECT_EQ(CString("abc").CompareNoCase("ABC"), 0);
}

TEST(CString, FormatHasPrintfSemantics)
{
    CString s;
    s.Format("COM%lu:%luBd", 3ul, 9600ul);
    EXPECT_EQ(s, "COM3:9600Bd");
    s.Format("%s%d", "PLU", 12);
    EXPECT_EQ(s, "PLU12");
    s.Format("%04X", 0x6Cu);
    EXPECT_EQ(s, "006C");
    CString longText;
    longText.Format("%0500d", 7);   // longer than any fixed buffer guess
    EXPECT_EQ(longText.GetLength(), 500);
    EXPECT_EQ(longText.Right(1), "7");
    s.AppendFormat("-%.2f", 1.005);
    // Only the prefix is compared, so how 1.005 rounds does not matter.
    EXPECT_EQ(s.Left(5), "006C-");
}

TEST(CString, BufferAccess)
{
    CString s;
    char* p = s.GetBuffer(10);
    strcpy(p, "abc");
    // Without an argument the length is taken from the NUL: 3, though 10 were asked for.
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_EQ(s, "abc");
    s.GetBufferSetLength(2);
    EXPECT_EQ(s, "ab");
    EXPECT_EQ(CString("abcdef", 3), "abc");
    EXPECT_EQ(CString('-', 3), "---");
    EXPECT_EQ(CString(static_cast<const char*>(nullptr)), "");
}
