// Time-named log files: the name of a new log, the clock it is taken from,
// and the one launcher that shows a closed log (Notepad in the program).
// Both the clock and the launcher can be replaced, so tests neither depend on
// the time of day nor start any program.
#pragma once

#include <functional>
#include <string>

struct LogTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// "%d_%02d_%02d__%02d_%02d_%02d.log" of the given time.
std::string FormatLogName(const LogTime& t);

// The current UTC time (through the replaceable clock).
LogTime GetLogTime();

// The name of a log started now: FormatLogName(GetLogTime()).
std::string MakeLogName();

// A name to try when the first choice already exists: attempt 0 is the name
// itself, attempt n > 0 puts "_<n+1>" before the ".log" ("..._07_2.log").
std::string LogNameVariant(const std::string& name, int attempt);

using LogClock = std::function<LogTime()>;
using LogLauncher = std::function<void(const std::string& fileName)>;

// Replace the clock; an empty function restores the system clock.
// Returns the clock that was in force.
LogClock SetLogClock(LogClock clock);

// Replace the launcher; returns the one that was in force. With no launcher
// set a closed log is simply left on disk.
LogLauncher SetLogLauncher(LogLauncher launcher);

// Show a closed log through the launcher in force (nothing when none is set).
void LaunchLogViewer(const std::string& fileName);

// The command line with which the program shows a log: "notepad.exe %s".
std::string NotepadCommand(const std::string& fileName);
