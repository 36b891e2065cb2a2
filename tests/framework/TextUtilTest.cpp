/*
 * Checks strict integer parsing, the splitting of Windows paths and the replaceable source of
 * string texts. The parsers return success separately from the value, so the tests look at both.
 * The string source is shared state, which its test puts back at the end.
 */
#include <gtest/gtest.h>

#include <climits>

#include "framework/TextUtil.h"

TEST(TextUtil, IntegerParsingTakesTheWholeText)
{
    struct Case { const char* text; bool ok; int64_t value; };
    const Case cases[] = {
        {"12", true, 12},     {" -7 ", true, -7},   {"+3", true, 3},
        {"12abc", false, 0},  {"", false, 0},       {"-", false, 0},
        {"1 2", false, 0},    {"0x10", false, 0},
        {"9223372036854775807", true, INT64_MAX},
        {"-9223372036854775808", true, INT64_MIN},
        {"9223372036854775808", false, 0},
    };
    for (const Case& c : cases) {
        // The marker value shows that a failed parse leaves the caller's variable untouched.
        int64_t v = -99;
        EXPECT_EQ(ParseInt64(c.text, &v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : -99) << c.text;
    }
    uint64_t u = 0;
    EXPECT_TRUE(ParseUInt64("18446744073709551615", &u));
    EXPECT_EQ(u, UINT64_MAX);
    // One above the largest value must fail rather than wrap to 0.
    EXPECT_FALSE(ParseUInt64("18446744073709551616", &u));
    EXPECT_FALSE(ParseUInt64("-1", &u));
    int64_t r;
    // Both bounds belong to the range: 32 passes, 33 and 1 do not.
    EXPECT_TRUE(ParseIntInRange("32", 2, 32, &r));
    EXPECT_FALSE(ParseIntInRange("33", 2, 32, &r));
    EXPECT_FALSE(ParseIntInRange("1", 2, 32, &r));
}

TEST(TextUtil, Paths)
{
    EXPECT_EQ(PathFolder("C:\\prog\\x.exe"), "C:\\prog\\");
    EXPECT_EQ(PathFolder("x.exe"), "");
    EXPECT_EQ(PathFileName("C:\\prog\\x.exe"), "x.exe");
    EXPECT_EQ(PathTitle("C:\\prog\\Casmira.exe"), "Casmira");
    // The dot belongs to the folder, so it must not be taken for the start of an extension.
    EXPECT_EQ(PathTitle("C:\\a.b\\noext"), "noext");
    EXPECT_EQ(PathReplaceExtension("C:\\prog\\x.exe", "HLP"), "C:\\prog\\x.HLP");
    EXPECT_EQ(PathReplaceExtension("C:\\a.b\\noext", "chm"), "C:\\a.b\\noext.chm");
}

TEST(TextUtil, StringSourceIsReplaceable)
{
    StringSourceFn old = SetStringSource([](unsigned id) { return id == 7 ? CString("seven") : CString(); });
    EXPECT_EQ(LoadStringFromSource(7), "seven");
    EXPECT_EQ(LoadStringFromSource(8), "");
    // Later tests would otherwise get their texts from the lambda.
    SetStringSource(old);
}
