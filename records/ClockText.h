// The register's clock texts: a date as "DDMMYY" and a time as "HHMMSS",
// six characters each. The set clock request and the program mode
// parameters both carry them; the dialogs read them into date and time
// pickers and write the pickers back.
#pragma once

#include <ctime>
#include <string>

constexpr int kClockTextLength = 6;

// The years the two date digits stand for: a two-digit year below 39 is
// 20YY, else 19YY. The date pickers hold the user to these.
constexpr int kClockFirstYear = 1939;
constexpr int kClockLastYear = 2038;

// The calendar values of a clock text pair. Each digit is read as
// (character - '0') mod 10.
struct ClockFields {
    int day = 0, month = 0, year = 0;
    int hour = 0, minute = 0, second = 0;
};
// The PC's local time now.
std::tm LocalTimeNow();
ClockFields ParseClockTexts(const std::string& ddmmyy, const std::string& hhmmss);
int ClockYearFromTwoDigits(int yy);
// The same texts read strictly: true (and the day, month and year, or the
// hour, minute and second in f) only for six digits that make a real date
// or time of day.
bool ReadClockDate(const std::string& ddmmyy, ClockFields* f);
bool ReadClockTime(const std::string& hhmmss, ClockFields* f);
// "DDMMYY" (the last two digits of the year) and "HHMMSS".
std::string FormatClockDate(int day, int month, int year);
std::string FormatClockTime(int hour, int minute, int second);
