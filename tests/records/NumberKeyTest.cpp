/*
 * Checks how texts become numbers and then sort keys. Texts go through ReadSignedKey and
 * ReadDecimalKey, bare digits through ReadKeyDigits, and NumberKeyOf and OrderedDecimal turn the
 * results into integers. What matters for those integers is their order under plain comparison, so
 * most key tests compare pairs and not exact values.
 */
#include "records/NumberKey.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// White space and one sign may stand before the number, and reading ends at the first character
// that does not fit. A sign must touch its digits, so "- 3" and "--3" read as 0, as does a text
// without digits. The signed reading drops the fraction toward zero: "-2.75" gives -2.
TEST(NumberKey, Readings)
{
    struct Case {
        const char* text;
        int64_t signedKey;
        double decimalKey;
    } cases[] = {
        {"", 0, 0},
        {"abc", 0, 0},
        {"nan", 0, 0},
        {"12", 12, 12},
        {"  -12abc", -12, -12},
        {"\t+7", 7, 7},
        {"\r\n\v\f9", 9, 9},
        {"1.25 kg", 1, 1.25},
        {"-.5", 0, -0.5},
        {"-2.75", -2, -2.75},
        {"- 3", 0, 0},
        {"--3", 0, 0},
        {"3-", 3, 3},
        {"0007.50", 7, 7.5},
        {"9223372036854775807", INT64_MAX, 9223372036854775807.0},
        {"9223372036854775808", INT64_MAX, 9223372036854775808.0},
        {"99999999999999999999", INT64_MAX, 1e20},
        {"-9223372036854775808", INT64_MIN, -9223372036854775808.0},
        {"-99999999999999999999", INT64_MIN, -1e20},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.signedKey, ReadSignedKey(c.text)) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(c.decimalKey, ReadDecimalKey(c.text)) << '"' << c.text << '"';
    }
    // Three hundred and fifty digits stay a number that compares.
    const std::string huge(350, '9');
    // 350 nines lie beyond the largest double, about 1.8e308, so the decimal reading is checked
    // only by comparison, on both sides of zero.
    EXPECT_EQ(INT64_MAX, ReadSignedKey(huge));
    EXPECT_LT(ReadDecimalKey("1"), ReadDecimalKey(huge));
    EXPECT_GT(ReadDecimalKey("-1"), ReadDecimalKey("-" + huge));
}

// The sign comes in as a flag here, so a space or '+' already ends the digits and gives 0. The two
// limits differ by one: 9223372036854775808 saturates as a positive number but is exactly
// INT64_MIN as a negative one.
TEST(NumberKey, DigitsWithoutSignOrSpace)
{
    struct Case {
        const char* text;
        bool negative;
        int64_t value;
    } cases[] = {
        {"1250", false, 1250},     {"1250", true, -1250},
        {" 5", false, 0},          {"+5", false, 0},
        {"12x3", false, 12},       {"", true, 0},
        {"9223372036854775807", false, INT64_MAX},
        {"9223372036854775808", false, INT64_MAX},
        {"9223372036854775808", true, INT64_MIN},
        {"9223372036854775809", true, INT64_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, ReadKeyDigits(c.text, c.negative)) << c.text << ' ' << c.negative;
}

// Each pair: under the kind, the first text's key is below the second's.
TEST(NumberKey, KeysOrderAsTheKindSays)
{
    struct Case {
        SortKind kind;
        const char* lower;
        const char* higher;
    } cases[] = {
        {SortKind::Decimal, "-5.00", "2.00"},
        {SortKind::Decimal, "-12.50", "-5.00"},
        {SortKind::Decimal, "-0.01", "0"},
        {SortKind::Decimal, "0", "0.01"},
        {SortKind::Decimal, "1.25", "1.5"},
        {SortKind::Decimal, "9.99", "10"},
        {SortKind::Decimal, "-1e9", "-0.5"},     // "-1" is read: the 'e' ends it
        {SortKind::Signed, "-9", "9"},
        {SortKind::Signed, "-10", "-9"},
        {SortKind::Signed, "9", "10"},
        {SortKind::Signed, "-99999999999999999999", "-9223372036854775807"},
        {SortKind::Unsigned, "0", "5"},
        {SortKind::Unsigned, "5", "9223372036854775807"},
        {SortKind::Unsigned, "9223372036854775807", "-9223372036854775808"},
        {SortKind::Unsigned, "18446744073709551615", "-1"},   // the first saturates
        {SortKind::Unsigned, "-2", "-1"},
    };
    // Under Unsigned a negative text ranks above the positive ones, as its 64 bits would without a
    // sign: -1 is the highest key and -2 comes just below it.
    for (const Case& c : cases)
        EXPECT_LT(NumberKeyOf(c.kind, c.lower), NumberKeyOf(c.kind, c.higher))
            << int(c.kind) << ' ' << c.lower << " < " << c.higher;
    // Equal numbers are equal keys, whatever their texts.
    EXPECT_EQ(NumberKeyOf(SortKind::Decimal, "-0"), NumberKeyOf(SortKind::Decimal, "0.00"));
    EXPECT_EQ(NumberKeyOf(SortKind::Decimal, "2.50"), NumberKeyOf(SortKind::Decimal, " 2.5 kg"));
    EXPECT_EQ(NumberKeyOf(SortKind::Signed, "+7"), NumberKeyOf(SortKind::Signed, "7"));
    EXPECT_EQ(0, NumberKeyOf(SortKind::Text, "123"));
}

TEST(NumberKey, OrderedDecimalKeepsTheOrderOfDoubles)
{
    const double values[] = {-1e300, -2.5, -1, -1e-300, 0, 1e-300, 0.1, 1, 2.5, 1e300};
    for (size_t i = 1; i < sizeof values / sizeof values[0]; ++i)
        EXPECT_LT(OrderedDecimal(values[i - 1]), OrderedDecimal(values[i])) << values[i];
    // The two zeros have different bit patterns but must share one key, or equal numbers would
    // sort apart.
    EXPECT_EQ(OrderedDecimal(-0.0), OrderedDecimal(0.0));
}

} // namespace
