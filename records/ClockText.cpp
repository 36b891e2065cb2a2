/*
 * Converts between six-digit clock texts and calendar numbers, in a lenient and a strict way.
 * ParseClockTexts takes whatever it is given and cannot fail, while ReadClockDate and
 * ReadClockTime first check the form and then the ranges. Both ways share Pair for the digits and
 * ClockYearFromTwoDigits for the century.
 */
#include "records/ClockText.h"

#include <cstdio>

namespace {

int Digit(const std::string& text, size_t i)
{
    // A position past the end reads as 0, so short or empty texts are accepted.
    int d = i < text.size() ? static_cast<unsigned char>(text[i]) - '0' : 0;
    // The second step brings negative remainders into 0 to 9: a space gives 32 - 48 = -16, then
    // -6, then 4.
    return (d % 10 + 10) % 10;
}

int Pair(const std::string& text, size_t i) { return Digit(text, i) * 10 + Digit(text, i + 1); }

std::string TwoDigits(int a, int b, int c)
{
    // Each number is reduced to 0 to 99, so the result has exactly six digits: 2024 gives 24 and
    // -1 gives 99.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d%02d%02d", (a % 100 + 100) % 100, (b % 100 + 100) % 100,
                  (c % 100 + 100) % 100);
    return buf;
}

} // namespace

// In the result tm_mon counts from 0, so a caller adds 1 before passing it to FormatClockDate.
std::tm LocalTimeNow()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return local;
}

// With 39 as the limit, 38 gives 2038 and 39 gives 1939.
int ClockYearFromTwoDigits(int yy) { return yy < kClockFirstYear % 100 ? 2000 + yy : 1900 + yy; }

namespace {

// The three two-digit numbers of six digits; false for anything else.
bool ReadPairs(const std::string& text, int pairs[3])
{
    if (text.size() != static_cast<size_t>(kClockTextLength))
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    for (int i = 0; i < 3; ++i)
        pairs[i] = Pair(text, 2 * static_cast<size_t>(i));
    return true;
}

// The month must already be 1 to 12, since it indexes the array.
int DaysInMonth(int month, int year)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

} // namespace

bool ReadClockDate(const std::string& ddmmyy, ClockFields* f)
{
    int p[3];
    if (!ReadPairs(ddmmyy, p))
        return false;
    const int year = ClockYearFromTwoDigits(p[2]);
    // The month is tested before DaysInMonth uses it. "290224" passes because 2024 is a leap year;
    // "290223" fails.
    if (p[1] < 1 || p[1] > 12 || p[0] < 1 || p[0] > DaysInMonth(p[1], year))
        return false;
    // The fields are written only after all checks, so a refused text leaves f as it was.
    f->day = p[0];
    f->month = p[1];
    f->year = year;
    return true;
}

bool ReadClockTime(const std::string& hhmmss, ClockFields* f)
{
    int p[3];
    if (!ReadPairs(hhmmss, p) || p[0] > 23 || p[1] > 59 || p[2] > 59)
        return false;
    f->hour = p[0];
    f->minute = p[1];
    f->second = p[2];
    return true;
}

// Nothing is range-checked: "000000" as a date gives day 0, month 0 and year 2000.
ClockFields ParseClockTexts(const std::string& ddmmyy, const std::string& hhmmss)
{
    ClockFields f;
    f.day = Pair(ddmmyy, 0);
    f.month = Pair(ddmmyy, 2);
    f.year = ClockYearFromTwoDigits(Pair(ddmmyy, 4));
    f.hour = Pair(hhmmss, 0);
    f.minute = Pair(hhmmss, 2);
    f.second = Pair(hhmmss, 4);
    return f;
}

std::string FormatClockDate(int day, int month, int year) { return TwoDigits(day, month, year); }

std::string FormatClockTime(int hour, int minute, int second) { return TwoDigits(hour, minute, second); }
