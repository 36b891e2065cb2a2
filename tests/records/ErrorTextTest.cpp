/*
 * Checks how stored strings become error messages, and the three-way comparison helpers. The
 * fixture swaps the global string source for a small table, so GetErrorText and LoadResString look
 * up known entries whose quotation marks are part of the text. Lookups of absent ids give an empty
 * string, which is what leads to the "Unknown error" fallback.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "framework/TextUtil.h"
#include "records/ErrorText.h"

namespace {

// A few entries as the English string table stores them.
CString TestStrings(unsigned id)
{
    static const std::map<unsigned, const char*> table = {
        {108, "\"Error\""},
        {10001, "\"Bad attribute value!\""},
        {10017, "\"Time out!\""},
        {12289, "\"Incorrect operation or data identifier\""},
        {12324, "\"Unknown error\""},
        {5, "a text that codes below 10000 never show"},
    };
    auto it = table.find(id);
    return it == table.end() ? CString() : CString(it->second);
}

class ErrorTextTest : public ::testing::Test {
protected:
    // SetStringSource returns the source it replaces. TearDown puts that one back, so the small
    // table doesn't leak into other tests of the same program.
    void SetUp() override { m_old = SetStringSource(&TestStrings); }
    void TearDown() override { SetStringSource(m_old); }
    StringSourceFn m_old = nullptr;
};

}  // namespace

TEST_F(ErrorTextTest, StripQuotes)
{
    struct Case { const char* in; const char* out; };
    // The results fit taking one mark off each end, front first, as long as a character remains.
    // Three marks lose the first and the last and leave one; a pair loses the first, and the other
    // stays as the last character.
    const Case cases[] = {
        {"\"\"", "\""},                // two marks: one stays
        {"\"", "\""},                  // one mark: unchanged
        {"\"Time out!\"", "Time out!"},
        {"Time out!", "Time out!"},
        {"\"open", "open"},
        {"close\"", "close"},
        {"\"x\"", "x"},
        {"", ""},
        {"\"\"\"", "\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StripQuotes(c.in), c.out) << "input [" << c.in << "]";
}

TEST_F(ErrorTextTest, KnownCodes)
{
    EXPECT_EQ(GetErrorText(10017), "Time out!");
    EXPECT_EQ(GetErrorText(10017, "", false), "\"Time out!\"");
    // The detail goes on a line of its own after CR LF, and the marks are stripped from the
    // message before it is joined.
    EXPECT_EQ(GetErrorText(10001, "Price", true), "Bad attribute value!\r\nPrice");
    EXPECT_EQ(GetErrorText(12289), "Incorrect operation or data identifier");
    EXPECT_EQ(LoadResString(108), "\"Error\"");   // captions keep their marks
    EXPECT_EQ(LoadResString(4711), "");
}

TEST_F(ErrorTextTest, UnknownCodes)
{
    struct Case { uint32_t code; const char* text; };
    // The code appears in hex and decimal. Hex takes four digits while the code fits 16 bits and
    // eight beyond: 10502 is 0x2906, 70000 is 0x00011170.
    const Case cases[] = {
        {5, "Unknown error: 0x0005 (5)"},            // has a text, but below 10000
        {108, "Unknown error: 0x006C (108)"},        // string 108 exists
        {10502, "Unknown error: 0x2906 (10502)"},    // no text
        {70000, "Unknown error: 0x00011170 (70000)"},
        {0xFFFFFFFFu, "Unknown error: 0xFFFFFFFF (4294967295)"},
        {0, "Unknown error: 0x0000 (0)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetErrorText(c.code), c.text) << "code " << c.code;
    EXPECT_EQ(GetErrorText(70000, "detail"), "Unknown error: 0x00011170 (70000)\r\ndetail");
}

TEST_F(ErrorTextTest, Comparisons)
{
    const uint64_t big = uint64_t(1) << 63;
    EXPECT_EQ(CompareUInt64(big, 1), 1);
    // The same bits as above, but read as signed they are the smallest int64_t, so the order turns
    // round.
    EXPECT_EQ(CompareInt64(static_cast<int64_t>(big), 1), -1);
    EXPECT_EQ(CompareInt64(3, 3), 0);
    EXPECT_EQ(CompareUInt64(0, 1), -1);
    EXPECT_EQ(CompareDouble(1.5, 2.5), -1);
    EXPECT_EQ(CompareDouble(2.5, 2.5), 0);
    EXPECT_EQ(CompareDouble(3.5, 2.5), 1);
    // NaN yields -1 on either side, so swapping the arguments doesn't flip the sign as it does for
    // ordinary numbers.
    EXPECT_EQ(CompareDouble(NAN, 1.0), -1);
    EXPECT_EQ(CompareDouble(1.0, NAN), -1);
    EXPECT_EQ(CompareText("abc", "ABC"), 0);
    EXPECT_EQ(CompareText("abc", "abd"), -1);
    EXPECT_EQ(CompareText("b", "A"), 1);
}
