// Link benchmark (not a test): portavo.dll against the simulated register,
// which delays every reply by the time the frames would take on a real line.
// For each run it transmits 1000 PLU-sized records (75 value bytes each) and
// receives them back, and prints the wall time, the time a model of the line
// predicts for exactly the frames exchanged, their ratio and the CPU time of
// this process. A run on an undelayed line gives the time per record.
//
// usage: link_bench PORT,BAUD,STATS [PORT,BAUD,STATS ...]
//   BAUD 0 means an undelayed line (the port is opened at 38400 Bd);
//   STATS is the simulator's counters file (a Unix path).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/common/WinBenchTiming.h"
#include "linklib/Portavo.h"

namespace {

const int kRecords = 1000;

using benchtiming::CpuSeconds;
using benchtiming::Now;
using benchtiming::ReadStats;

void Put16(std::vector<uint8_t>& b, unsigned v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, unsigned v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void Put64(std::vector<uint8_t>& b, unsigned long long v)
{
    Put32(b, static_cast<unsigned>(v));
    Put32(b, static_cast<unsigned>(v >> 32));
}

struct Times {
    bool ok = false;
    double transmit = 0, receive = 0, total = 0, cpu = 0;
};

// One session: connect, transmit kRecords, receive them back, disconnect.
Times Run(int port, int baud)
{
    Times t;
    const int addr = 2;
    if (CreateComm(port, baud) != LINK_OK) {
        std::fprintf(stderr, "CreateComm(COM%d, %d) failed\n", port, baud);
        return t;
    }
    SetConnectType(0);
    double cpu0 = CpuSeconds();
    double t0 = Now();
    char t1[20] = "NV900RK 4.00 00", t2[20] = "BENCH";
    int st = -1, h = 0, cookie = 0xBE7C, tmp;
    bool ok = Connect(addr, t1, t2, &st) == LINK_OK && st == 0;
    h = cookie;
    ok = ok && OpenSet(addr, 0, "", "", &h, &st) == LINK_OK && st == 0;
    std::vector<HeaderEntry> hdr = {{0, 5, 4}, {1, 8, 8}, {2, 6, 20}, {3, 0, 8}, {4, 0, 8}, {5, 1, 8}};
    for (uint16_t id = 6; id <= 24; ++id) hdr.push_back({id, 3, 1});
    tmp = h;
    ok = ok && SetHeader(addr, &tmp, static_cast<int>(hdr.size()), hdr.data(), &st) == LINK_OK && st == 0;
    int count = 1;
    uint32_t obj[4] = {1, 2, 3, 4};
    tmp = h;
    ok = ok && CreateObject(addr, &tmp, &count, obj, &st) == LINK_OK && st == 0;
    for (int k = 1; ok && k <= kRecords; ++k) {
        std::vector<uint8_t> b;
        Put16(b, 12 + 75);
        Put16(b, 6 + 75);
        Put16(b, 25);
        Put32(b, obj[0]);
        Put16(b, 0);
        Put32(b, static_cast<unsigned>(k));
        Put64(b, 8590000000000ull + k);
        char name[21];
        std::snprintf(name, sizeof name, "BENCH PLU %-10d", k);
        b.insert(b.end(), name, name + 20);
        Put64(b, k * 100ull);
        Put64(b, k * 50ull);
        Put64(b, 0);
        for (int i = 6; i <= 24; ++i) b.push_back(i == 7 ? 1 : 0);
        tmp = h;
        ok = SaveChanges(addr, &tmp, reinterpret_cast<const LinkRecordBlock*>(b.data()), &st) == LINK_OK && st == 0;
    }
    tmp = h;
    ok = ok && ReleaseObject(addr, &tmp, &count, obj, &st) == LINK_OK;
    tmp = h;
    ok = ok && CloseSet(addr, &tmp, &st) == LINK_OK;
    double t1s = Now();

    // Receive them back: the transmitted fields, four objects per fetch.
    h = cookie;
    ok = ok && OpenSet(addr, 0, "", "", &h, &st) == LINK_OK && st == 0;
    int n = 0;
    tmp = h;
    ok = ok && GetCount(addr, &tmp, &n, &st) == LINK_OK && n == kRecords;
    std::vector<uint16_t> ids;
    for (const HeaderEntry& e : hdr) ids.push_back(e.memberId);
    tmp = h;
    ok = ok && BindObject(addr, &tmp, static_cast<int>(ids.size()), ids.data(), &st) == LINK_OK && st == 0;
    count = 4;
    tmp = h;
    ok = ok && CreateObject(addr, &tmp, &count, obj, &st) == LINK_OK && count == 4;
    std::vector<uint8_t> block(LINK_MESSAGE_SIZE);
    int received = 0;
    for (int fetch = 0; ok; ++fetch) {
        int c = 4;
        tmp = h;
        ok = (fetch ? FetchNext : FetchFirst)(addr, &tmp, &c, obj, reinterpret_cast<LinkRecordBlock*>(block.data()),
                                              &st) == LINK_OK &&
             st == 0;
        if (!ok) break;
        unsigned total = block[0] | (block[1] << 8), stride = block[2] | (block[3] << 8);
        bool end = false;
        for (unsigned off = 6; off + 6 <= total && stride; off += stride) {
            if (block[off + 4] | block[off + 5]) {
                end = true;
                break;
            }
            ++received;
        }
        if (end) break;
    }
    ok = ok && received == kRecords;
    tmp = h;
    ReleaseObject(addr, &tmp, &count, obj, &st);
    tmp = h;
    CloseSet(addr, &tmp, &st);
    ok = Disconnect(addr, &st) == LINK_OK && ok;
    double t2s = Now();
    t.cpu = CpuSeconds() - cpu0;
    ReleaseComm();
    t.transmit = t1s - t0;
    t.receive = t2s - t1s;
    t.total = t2s - t0;
    t.ok = ok;
    if (!ok) std::fprintf(stderr, "the run at %d Bd failed (received %d)\n", baud, received);
    return t;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: link_bench PORT,BAUD,STATS ...\n");
        return 2;
    }
    std::printf("%d PLU records (75 value bytes) transmitted and received back\n\n", kRecords);
    std::printf("%8s %10s %10s %7s %9s %7s %8s %10s\n", "baud", "wall s", "model s", "ratio", "host CPU", "CPU %",
                "frames", "line bytes");
    bool allOk = true;
    std::vector<std::string> undelayed;
    for (int i = 1; i < argc; ++i) {
        int port = 0, baud = 0;
        char stats[1024] = {0};
        if (std::sscanf(argv[i], "%d,%d,%1023s", &port, &baud, stats) != 3) {
            std::fprintf(stderr, "bad run '%s'\n", argv[i]);
            return 2;
        }
        Times t = Run(port, baud ? baud : 38400);
        allOk = allOk && t.ok;
        Sleep(400);  // the simulator writes its counters once the line is quiet
        std::map<std::string, double> s = ReadStats(stats);
        double frames = s["frames_in"] + s["frames_out"];
        double bytes = s["bytes_in"] + s["bytes_out"];
        if (baud == 0) {
            char line[200];
            std::snprintf(line, sizeof line,
                          "undelayed pseudo-terminal: %.2f ms per record transmitted, %.2f ms per record received "
                          "(%.0f frames, CPU %.1f%% of wall)",
                          1000 * t.transmit / kRecords, 1000 * t.receive / kRecords, frames,
                          t.total > 0 ? 100 * t.cpu / t.total : 0.0);
            undelayed.push_back(line);
            continue;
        }
        double model = benchtiming::LineModelSeconds(s, baud);
        std::printf("%8d %10.2f %10.2f %7.3f %9.2f %6.1f%% %8.0f %10.0f\n", baud, t.total, model,
                    model > 0 ? t.total / model : 0.0, t.cpu, t.total > 0 ? 100 * t.cpu / t.total : 0.0, frames, bytes);
    }
    for (const std::string& l : undelayed) std::printf("\n%s\n", l.c_str());
    std::printf("\ngoal: wall time at most 1.05 x the model, host CPU at most 10%% of the wall time\n");
    return allOk ? 0 : 1;
}
