// The register's clock texts: reading "DDMMYY" and "HHMMSS" into calendar
// values, leniently for the pickers and strictly for the checks, and
// writing them back.
#include <gtest/gtest.h>

#include "records/ClockText.h"

namespace {

TEST(ClockTexts, LoadAndStore)
{
    const struct {
        const char* date;
        const char* time;
        int day, month, year, hour, minute, second;
    } cases[] = {
        {"030224", "070509", 3, 2, 2024, 7, 5, 9},
        {"010138", "000000", 1, 1, 2038, 0, 0, 0},
        {"010139", "235959", 1, 1, 1939, 23, 59, 59},
        {"311299", "120000", 31, 12, 1999, 12, 0, 0},
        {"010100", "000001", 1, 1, 2000, 0, 0, 1},
        // Each character is read as (character - '0') mod 10.
        {"0:0;38", "1A0000", 0, 1, 2038, 17, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        ClockFields f = ParseClockTexts(c.date, c.time);
        EXPECT_EQ(c.day, f.day);
        EXPECT_EQ(c.month, f.month);
        EXPECT_EQ(c.year, f.year);
        EXPECT_EQ(c.hour, f.hour);
        EXPECT_EQ(c.minute, f.minute);
        EXPECT_EQ(c.second, f.second);
    }
    EXPECT_EQ("030224", FormatClockDate(3, 2, 2024));
    EXPECT_EQ("010139", FormatClockDate(1, 1, 1939));
    EXPECT_EQ("070509", FormatClockTime(7, 5, 9));
}

TEST(ClockTexts, StrictReadingTakesOnlyRealDatesAndTimes)
{
    const struct {
        const char* text;
        bool date;   // read as a date, else as a time
        bool real;
        int a, b, c;  // day, month, year / hour, minute, second
    } cases[] = {
        {"030226", true, true, 3, 2, 2026},  {"290200", true, true, 29, 2, 2000},
        {"311298", true, true, 31, 12, 1998}, {"290299", true, false, 0, 0, 0},
        {"300226", true, false, 0, 0, 0},              {"000126", true, false, 0, 0, 0},
        {"011326", true, false, 0, 0, 0},              {"991399", true, false, 0, 0, 0},
        {"ab0101", true, false, 0, 0, 0},              {"01012", true, false, 0, 0, 0},
        {"0101260", true, false, 0, 0, 0},             {"235959", false, true, 23, 59, 59},
        {"000000", false, true, 0, 0, 0},     {"246000", false, false, 0, 0, 0},
        {"106000", false, false, 0, 0, 0},             {"1011x2", false, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ClockFields f;
        const bool real = c.date ? ReadClockDate(c.text, &f) : ReadClockTime(c.text, &f);
        ASSERT_EQ(c.real, real);
        if (!real)
            continue;
        EXPECT_EQ(c.a, c.date ? f.day : f.hour);
        EXPECT_EQ(c.b, c.date ? f.month : f.minute);
        EXPECT_EQ(c.c, c.date ? f.year : f.second);
    }
}

// Every year the pickers offer comes back from its two digits as itself;
// the years beyond them come back as another century.
TEST(ClockTexts, TheTwoYearDigitsCarryTheFirstToTheLastYear)
{
    for (int year = kClockFirstYear; year <= kClockLastYear; ++year) {
        ClockFields f;
        ASSERT_TRUE(ReadClockDate(FormatClockDate(1, 1, year), &f)) << year;
        EXPECT_EQ(year, f.year);
        EXPECT_EQ(year, ClockYearFromTwoDigits(year % 100));
    }
    EXPECT_NE(kClockFirstYear - 1, ClockYearFromTwoDigits((kClockFirstYear - 1) % 100));
    EXPECT_NE(kClockLastYear + 1, ClockYearFromTwoDigits((kClockLastYear + 1) % 100));
    EXPECT_EQ(100, kClockLastYear - kClockFirstYear + 1);
}

} // namespace
