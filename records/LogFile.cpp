/*
 * Builds log names from a time and hands closed logs to a viewer. GetLogTime asks the clock in the
 * slot and falls back to system UTC when that is empty; MakeLogName formats the result. The clock
 * and launcher live in function-level statics, which the setters swap and the readers consult on
 * each call, so a replacement takes effect at once.
 */
#include "records/LogFile.h"

#include <cstdio>
#include <ctime>

namespace {

LogClock& ClockSlot()
{
    // Built on first use, so a static initializer elsewhere can already install a clock.
    static LogClock clock;
    return clock;
}

LogLauncher& LauncherSlot()
{
    static LogLauncher launcher;
    return launcher;
}

LogTime SystemUtcTime()
{
    std::time_t now = std::time(nullptr);
    std::tm tmv{};
#ifdef _WIN32
    gmtime_s(&tmv, &now);
#else
    gmtime_r(&now, &tmv);
#endif
    LogTime t;
    // tm counts years from 1900 and months from 0.
    t.year = tmv.tm_year + 1900;
    t.month = tmv.tm_mon + 1;
    t.day = tmv.tm_mday;
    t.hour = tmv.tm_hour;
    t.minute = tmv.tm_min;
    t.second = tmv.tm_sec;
    return t;
}

} // namespace

std::string FormatLogName(const LogTime& t)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "%d_%02d_%02d__%02d_%02d_%02d.log",
                  t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

LogTime GetLogTime()
{
    LogClock& clock = ClockSlot();
    return clock ? clock() : SystemUtcTime();
}

std::string MakeLogName()
{
    return FormatLogName(GetLogTime());
}

std::string LogNameVariant(const std::string& name, int attempt)
{
    if (attempt <= 0)
        return name;
    std::string base = name;
    std::string ext;
    std::string::size_type dot = name.rfind('.');
    std::string::size_type slash = name.find_last_of("\\/");
    // A dot before the last slash belongs to a folder: "a.b/run" with attempt 1 becomes
    // "a.b/run_2".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        base = name.substr(0, dot);
        ext = name.substr(dot);
    }
    return base + "_" + std::to_string(attempt + 1) + ext;
}

LogClock SetLogClock(LogClock clock)
{
    LogClock old = ClockSlot();
    ClockSlot() = std::move(clock);
    return old;
}

LogLauncher SetLogLauncher(LogLauncher launcher)
{
    LogLauncher old = LauncherSlot();
    LauncherSlot() = std::move(launcher);
    return old;
}

void LaunchLogViewer(const std::string& fileName)
{
    LogLauncher& launcher = LauncherSlot();
    if (launcher)
        launcher(fileName);
}

std::string NotepadCommand(const std::string& fileName)
{
    return "notepad.exe " + fileName;
}
