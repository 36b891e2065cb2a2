/*
 * Checks fixed-point number entry: a NumberModel holds the range, digit count, decimals and
 * separator, and a NumberEditState holds the text and selection being edited. Values are integers
 * scaled by the decimals, so 1250 with two decimals is "12,50". Each edit is tried against the
 * model and either accepted or undone completely. While typing, a value still too small is let
 * through; leaving the field then pads the text or brings it into the range. SetRange has to
 * succeed before a model is used.
 */
#include "records/NumberModel.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

NumberModel Model(int64_t lo, int64_t hi, uint8_t digits, int8_t decimals, uint8_t showZero,
                  char sep = ',')
{
    // The 2 is the count of locale decimals, which SetRange uses only when it is given -1 as
    // decimals.
    NumberModel m(sep, 2);
    EXPECT_TRUE(m.SetRange(lo, hi, digits, decimals, showZero));
    return m;
}

// Plays a sequence of typed characters; returns false at the first refusal.
bool TypeAll(const NumberModel& m, NumberEditState& s, const std::string& keys)
{
    // Characters accepted before a refusal stay in the state, so a failed sequence leaves a
    // partial text.
    for (char c : keys)
        if (!s.Type(m, c))
            return false;
    return true;
}

// The whole part has at least one digit and the decimals are padded with zeros: 5 with two
// decimals becomes "0,05", and -5 with three becomes "-0,005". Parsing the text must give the same
// value back.
TEST(NumberModel, CanonicalForms)
{
    struct Case {
        int64_t lo, hi;
        uint8_t digits;
        int8_t decimals;
        char sep;
        int64_t value;
        const char* text;
    } cases[] = {
        {0, 999999, 8, 2, ',', 5, "0,05"},
        {0, 999999, 8, 2, ',', 1250, "12,50"},
        {-999, 999, 8, 2, ',', -12, "-0,12"},
        {0, 100, 7, 0, ',', 0, "0"},
        {0, 100, 7, 2, ',', 0, "0,00"},
        {-999999999, 999999999, 9, 3, ',', -999999999, "-999999,999"},
        {-999999999, 999999999, 9, 3, ',', -5, "-0,005"},
        {0, 235, 3, 1, ':', 235, "23:5"},
        {0, 100000000, 9, 4, '.', 10000, "1.0000"},
    };
    for (const Case& c : cases) {
        NumberModel m(c.sep, 2);
        ASSERT_TRUE(m.SetRange(c.lo, c.hi, c.digits, c.decimals, 1));
        std::string text;
        EXPECT_TRUE(m.FormatValue(c.value, text)) << c.value;
        EXPECT_EQ(c.text, text) << c.value;
        EXPECT_EQ(c.value, m.Parse(text)) << text;
    }
}

TEST(NumberModel, FormatValueRefusesOutOfRangeAndTooManyDigits)
{
    NumberModel m = Model(-50, 5000, 3, 0, 1);
    // Starting with a text that is not empty shows that a refused FormatValue clears its output.
    std::string text = "x";
    EXPECT_FALSE(m.FormatValue(5001, text));
    EXPECT_EQ("", text);
    EXPECT_FALSE(m.FormatValue(-51, text));
    EXPECT_FALSE(m.FormatValue(1000, text)); // four digits, three allowed
    EXPECT_TRUE(m.FormatValue(-50, text));   // the sign is not a digit
    EXPECT_EQ("-50", text);
}

// Decimals that were not typed count as zeros: with two decimals "1,5" is 150 and "12" is 1200. An
// empty text and a lone minus both read as 0.
TEST(NumberModel, ParseReadsTextAsFixedPoint)
{
    NumberModel m = Model(-999999, 999999, 8, 2, 1);
    struct Case {
        const char* text;
        int64_t value;
    } cases[] = {
        {"", 0},      {"-", 0},     {"1,5", 150}, {"12", 1200}, {",5", 50},
        {"-0,12", -12}, {"0,05", 5}, {"7,", 700},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, m.Parse(c.text)) << '"' << c.text << '"';
}

TEST(NumberModel, ParseSaturatesInsteadOfOverflowing)
{
    // Parse does not apply the model's range or digit count. A value far above the maximum of 10
    // still comes back, held only at the limits of int64_t.
    NumberModel m = Model(0, 10, 1, 0, 1);
    EXPECT_EQ(std::numeric_limits<int64_t>::max(), m.Parse("99999999999999999999999"));
    EXPECT_EQ(std::numeric_limits<int64_t>::min(), m.Parse("-99999999999999999999999"));
    EXPECT_EQ(std::numeric_limits<int64_t>::min(), m.Parse("-9223372036854775808"));
}

TEST(NumberModel, SetRangeRules)
{
    NumberModel m(',', 3);
    EXPECT_FALSE(m.SetRange(0, 100, 0, 2, 1));   // automatic digit count allows no decimals
    EXPECT_FALSE(m.SetRange(10, 5, 3, 0, 1));    // minimum above maximum
    EXPECT_FALSE(m.SetRange(0, 100, 15, 11, 1)); // more than 10 decimals
    EXPECT_FALSE(m.SetRange(0, 100, 2, 3, 1));   // more decimals than digits

    // With 0 as the digit count, the count is taken from the limits: 12345 needs five digits. The
    // minimum of -5 is what allows a negative sign.
    ASSERT_TRUE(m.SetRange(-5, 12345, 0, 0, 0));
    EXPECT_EQ(5, m.Digits());
    EXPECT_TRUE(m.NegativeAllowed());
    EXPECT_FALSE(m.ShowZero());

    ASSERT_TRUE(m.SetRange(0, 100, 8, -1, 1)); // locale decimals
    EXPECT_EQ(3, m.Decimals());
    ASSERT_TRUE(m.SetRange(0, 100, 8, -7, 1)); // other negatives mean none
    EXPECT_EQ(0, m.Decimals());
    EXPECT_FALSE(m.NegativeAllowed());
}

TEST(NumberModel, DigitCountsAreClampedTo18)
{
    NumberModel m(',', 2);
    // The int64_t limits have 19 digits, so the automatic count is cut to 18, just as the explicit
    // 200 is below.
    ASSERT_TRUE(m.SetRange(std::numeric_limits<int64_t>::min(),
                           std::numeric_limits<int64_t>::max(), 0, 0, 1));
    EXPECT_EQ(18, m.Digits());
    ASSERT_TRUE(m.SetRange(0, 10, 200, 4, 1));
    EXPECT_EQ(18, m.Digits());
    EXPECT_FALSE(m.IsWellFormed("1234567890123456789"));
    // The separator is not counted as a digit: 14 whole digits and 4 decimals make exactly 18.
    EXPECT_TRUE(m.IsWellFormed("12345678901234,5678"));
}

// Only the form counts here, not the range. Beginnings such as "" and "-" pass because typing goes
// through them. "12345," fails because all five digits are used and none is left for a decimal,
// while "1234,5" just fits.
TEST(NumberModel, WellFormedTexts)
{
    NumberModel neg = Model(-1000, 1000, 5, 2, 1);
    NumberModel pos = Model(0, 1000, 5, 2, 1);
    NumberModel whole = Model(0, 1000, 5, 0, 1);
    struct Case {
        const NumberModel* m;
        const char* text;
        bool ok;
    } cases[] = {
        {&pos, "", true},        {&pos, "12,34", true},   {&pos, "12,345", false},
        {&pos, "1,2,3", false},  {&pos, "12.3", false},   {&pos, "-1", false},
        {&neg, "-1", true},      {&neg, "-", true},       {&neg, "--1", false},
        {&neg, "1-", false},     {&pos, "123,45", true},  {&pos, "123456", false},
        {&pos, "12345,", false}, {&pos, "1234,5", true},  {&pos, "1a", false},
        {&whole, "12,", false},  {&whole, "12", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.ok, c.m->IsWellFormed(c.text)) << '"' << c.text << '"';
}

// The lenient check refuses only what more digits cannot repair. 5 can still grow to 50, but -51
// is already below -50 and further digits would take it lower still.
TEST(NumberModel, LenientAndStrictChecks)
{
    NumberModel m = Model(10, 99, 2, 0, 1);
    EXPECT_EQ(NumberCheck::InRange, m.Check("5", false)); // passing through 5 toward 50
    EXPECT_EQ(NumberCheck::TooSmall, m.Check("5", true));
    EXPECT_EQ(NumberCheck::InRange, m.Check("99", false));
    EXPECT_EQ(NumberCheck::Bad, m.Check("100", false)); // three digits, two allowed
    NumberModel n = Model(-50, 50, 3, 0, 1);
    EXPECT_EQ(NumberCheck::TooSmall, n.Check("-51", false));
    EXPECT_EQ(NumberCheck::TooBig, n.Check("51", false));
    EXPECT_EQ(NumberCheck::Bad, n.Check("5x", false));
}

TEST(NumberModel, TypingWithCommaSeparator)
{
    // Range 0..999999, two decimals, eight digits, separator ','.
    NumberModel m = Model(0, 999999, 8, 2, 1);
    NumberEditState s;
    ASSERT_TRUE(m.FormatValue(1250, s.text));
    EXPECT_EQ("12,50", s.text);

    s = NumberEditState();
    // Type puts the model's separator in place of the '.', so either character can be typed. Leave
    // then fills the missing decimal.
    EXPECT_TRUE(TypeAll(m, s, "1.5"));
    EXPECT_EQ("1,5", s.text);
    EXPECT_EQ(150, m.Parse(s.text));
    s.Leave(m, false);
    EXPECT_EQ("1,50", s.text);
}

TEST(NumberModel, TypingRefusalsRestoreTextAndSelection)
{
    NumberModel m = Model(1, 4, 1, 0, 1);
    NumberEditState s;
    // With a maximum of 4 a single 5 is already too big. The 0 below is accepted and only raised
    // to the minimum of 1 by Leave.
    EXPECT_FALSE(s.Type(m, '5'));
    EXPECT_EQ("", s.text);
    EXPECT_TRUE(s.Type(m, '0')); // below the minimum is fine while typing
    EXPECT_EQ("0", s.text);
    s.Leave(m, false);
    EXPECT_EQ("1", s.text);

    NumberModel p = Model(0, 999, 3, 0, 1);
    // The '2' is selected, so an accepted character would replace it. After a refusal the text and
    // both ends of the selection must be as before.
    s = NumberEditState{"12", 1, 2};
    EXPECT_FALSE(s.Type(p, '-'));
    EXPECT_EQ("12", s.text);
    EXPECT_EQ(1, s.selStart);
    EXPECT_EQ(2, s.selEnd);
    EXPECT_FALSE(s.Type(p, 'x'));

    NumberModel n = Model(-100, 100, 3, 0, 1);
    s = NumberEditState();
    EXPECT_TRUE(s.Type(n, '-'));
    EXPECT_EQ("-", s.text);
    EXPECT_EQ(0, n.Parse(s.text));
}

TEST(NumberModel, HappyHourTimes)
{
    NumberModel m(',', 2);
    ASSERT_TRUE(m.SetSeparators(':', 0));
    // With one decimal and ':' as separator, 235 is written "23:5". The range then limits both
    // parts, without any rule of its own for times.
    ASSERT_TRUE(m.SetRange(0, 235, 3, 1, 1));
    NumberEditState s;
    EXPECT_TRUE(TypeAll(m, s, "23.5"));
    EXPECT_EQ("23:5", s.text);
    EXPECT_EQ(235, m.Parse(s.text));
    EXPECT_EQ(NumberCheck::Bad, m.Check("235:", false)); // no room for decimals
    EXPECT_EQ(NumberCheck::TooBig, m.Check("24:", false)); // reads as 240 > 235
    s = NumberEditState();
    EXPECT_TRUE(s.Type(m, '2'));
    EXPECT_FALSE(s.Type(m, '4')); // 24 already reads as 240
    EXPECT_EQ("2", s.text);
    EXPECT_TRUE(TypeAll(m, s, "3:"));
    // "23:6" would read as 236, one above the maximum, while "23:" reads as 230 and stays.
    EXPECT_FALSE(s.Type(m, '6'));
    EXPECT_EQ("23:", s.text);
}

TEST(NumberModel, SetSeparatorsRefusesEqualCharacters)
{
    NumberModel m(',', 2);
    // Equal characters are refused before anything is changed, so the old ',' is still in place.
    EXPECT_FALSE(m.SetSeparators(':', ':'));
    EXPECT_EQ(',', m.DecimalSeparator());
    EXPECT_TRUE(m.SetSeparators('.', ','));
    EXPECT_EQ('.', m.DecimalSeparator());
    // The second character passes the comparison with the first, but GroupSeparator still answers
    // 0 afterwards.
    EXPECT_EQ(0, m.GroupSeparator());
}

// One zero must remain when a separator or nothing follows it: "00,5" becomes "0,5" and "0" stays.
TEST(NumberModel, LeadingZerosAreDropped)
{
    NumberModel m = Model(0, 9999, 6, 2, 1);
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"007", "7"}, {"00,5", "0,5"}, {"0,5", "0,5"}, {"0", "0"}, {"", ""}};
    for (const Case& c : cases) {
        std::string t = c.in;
        m.StripLeadingZeros(t);
        EXPECT_EQ(c.out, t);
    }
    NumberEditState s{"0", 1, 1};
    // The text becomes "05" and then loses its zero, so the caret has to move back by one to stay
    // behind the 5.
    EXPECT_TRUE(s.Type(m, '5'));
    EXPECT_EQ("5", s.text);
    EXPECT_EQ(1, s.selStart);
    // '.' typed after a zero with ',' as separator keeps the zero.
    s = NumberEditState{"0", 1, 1};
    EXPECT_TRUE(s.Type(m, '.'));
    EXPECT_EQ("0,", s.text);
}

// Outside a combo the text is rewritten in full form, and a zero becomes an empty text when
// showing zeros is off. In a combo a text within the range stays as typed, but an empty one is
// still filled in. A value below the minimum is raised in both cases.
TEST(NumberModel, LeavingTheField)
{
    NumberModel zeroOff = Model(0, 99999, 5, 2, 0);
    NumberModel zeroOn = Model(0, 99999, 5, 2, 1);
    NumberModel limits = Model(10, 99, 2, 0, 1);
    struct Case {
        const NumberModel* m;
        bool combo;
        const char* in;
        const char* out;
    } cases[] = {
        {&zeroOn, false, "12,5", "12,50"}, {&zeroOn, false, "", "0,00"},
        {&zeroOff, false, "", ""},         {&zeroOff, false, "0,0", ""},
        {&zeroOff, false, "3", "3,00"},    {&zeroOn, true, "12,5", "12,5"},
        {&zeroOff, true, "", "0,00"},      {&limits, false, "5", "10"},
        {&limits, true, "5", "10"},        {&limits, false, "", "10"},
        {&zeroOn, false, "999,99", "999,99"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.out, c.m->LeaveText(c.in, c.combo)) << '"' << c.in << '"';

    // Too big after the range changed under an existing text.
    NumberModel m = Model(0, 50, 3, 0, 1);
    // 80 is brought down to the maximum, whereas the malformed "8x" on the next line does not keep
    // the 8 it begins with.
    EXPECT_EQ("50", m.LeaveText("80", false));
    EXPECT_EQ("0", m.LeaveText("8x", false));
}

TEST(NumberModel, DeleteAndPasteAreFiltered)
{
    NumberModel m = Model(0, 999999, 8, 2, 1);
    NumberEditState s{"12,50", 2, 2};
    // Deleting the separator would leave 1250 with four digits after nothing:
    // "1250" reads as 125000, which is in range, so it is accepted.
    EXPECT_TRUE(s.Delete(m));
    EXPECT_EQ("1250", s.text);

    // The same kind of deletion fails under a smaller maximum, because removing the separator
    // multiplies the value by a hundred.
    NumberModel small = Model(0, 100, 5, 2, 1);
    s = NumberEditState{"1,50", 1, 1};
    EXPECT_FALSE(s.Delete(small)); // "150" reads as 150,00 > 100
    EXPECT_EQ("1,50", s.text);
    EXPECT_EQ(1, s.selStart);

    s = NumberEditState{"", 0, 0};
    EXPECT_TRUE(s.Paste(m, "3.25"));
    EXPECT_EQ("3,25", s.text);
    EXPECT_FALSE(s.Paste(m, "abc"));
    EXPECT_EQ("3,25", s.text);
    // With the whole text selected the paste would replace all of it. The second separator makes
    // the result malformed, so the old text must come back.
    s.selStart = 0;
    s.selEnd = 4;
    EXPECT_FALSE(s.Paste(m, "1,2,3"));
    EXPECT_EQ("3,25", s.text);
}

TEST(NumberModel, BackspaceTakesTheSamePath)
{
    NumberModel m = Model(0, 10000, 5, 2, 1);
    // Backspace removes the character before the caret, here the separator. The resulting text is
    // checked like that of any other edit.
    NumberEditState s{"1,50", 2, 2};
    EXPECT_FALSE(s.Type(m, '\b')); // "150" reads as 15000 > 10000
    EXPECT_EQ("1,50", s.text);
    // At the end of the text only the last decimal goes, and the value stays 150.
    s = NumberEditState{"1,50", 4, 4};
    EXPECT_TRUE(s.Type(m, '\b'));
    EXPECT_EQ("1,5", s.text);
}

} // namespace
