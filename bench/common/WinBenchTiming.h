// What the Windows benchmarks against the simulated register share: the
// clocks, the simulator's counters file and the model of the line that the
// wall time is compared with.
#pragma once

#include <windows.h>

#include <fstream>
#include <map>
#include <string>

namespace benchtiming {

inline double Now()
{
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

inline double CpuSeconds()
{
    FILETIME create, exit, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &create, &exit, &kernel, &user);
    auto s = [](FILETIME t) {
        ULARGE_INTEGER u;
        u.LowPart = t.dwLowDateTime;
        u.HighPart = t.dwHighDateTime;
        return static_cast<double>(u.QuadPart) / 1e7;
    };
    return s(kernel) + s(user);
}

// The simulator's counters ("name value" lines) from a Unix path.
inline std::map<std::string, double> ReadStats(const std::string& unixPath)
{
    std::string path = "Z:" + unixPath;
    for (char& c : path)
        if (c == '/') c = '\\';
    std::map<std::string, double> m;
    std::ifstream f(path);
    std::string k;
    double v;
    while (f >> k >> v) m[k] = v;
    return m;
}

// The model: every byte on the wire at 10 bits, and for every frame the host
// sends its 1 ms poll pause and 1 ms line pause; the first frame's line
// break costs 10 ms + 7 ms instead of the 1 ms pause.
inline double LineModelSeconds(std::map<std::string, double>& stats, int baud)
{
    const double bytes = stats["bytes_in"] + stats["bytes_out"];
    return bytes * 10.0 / baud + stats["frames_in"] * 0.002 + 0.016;
}

} // namespace benchtiming
