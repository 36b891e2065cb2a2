// PLU road benchmark (not a test): 1000 PLUs transmitted to the simulated
// register and received back through the program's own road (the PLU
// table, the register device, the record transfer, portavo.dll), with the
// simulator delaying every reply by the time its frames take on a real line.
// Prints the wall time of each road, the time the line model predicts for
// the frames exchanged, their ratio and the host CPU time.
//
// usage: plu_road_bench PORT BAUD STATS   (STATS: the simulator's counters file, a Unix path)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "bench/common/WinBenchTiming.h"
#include "comm/EcrRK4.h"
#include "comm/SerialPort.h"
#include "comm/win/PortavoLink.h"
#include "records/LogFile.h"
#include "records/ResultCodes.h"
#include "records/TableTypes.h"
#include "tables/Plu/PluTable.h"

namespace {

constexpr uint32_t kRecords = 1000;

void Fill(CPluTable& table)
{
    for (uint32_t key = 1; key <= kRecords; ++key) {
        CRecord* created = nullptr;
        if (table.CreateRecords(1, &created) != 1)
            return;
        auto* plu = static_cast<CPluRecord*>(created);
        plu->SetKey(key);
        table.InitNewRecord(plu);
        plu->SetBarcode(8590000000000ull + key);
        plu->SetPrice1(1000 + key);
        plu->SetPrice2(2000 + key);
        table.Append(plu, 0);
        plu->SetMark(1);
    }
}

struct Road {
    const char* name;
    double wall;
    double cpu;
    double model;
    double frames;
    int result;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: plu_road_bench PORT BAUD STATS\n");
        return 2;
    }
    const int port = std::atoi(argv[1]);
    const int baud = std::atoi(argv[2]);
    const std::string stats = argv[3];

    RegisterPluTables(nullptr);
    InstallPortavoLink();
    SetLogLauncher([](const std::string&) {});
    GetSerialPortList().Clear();
    auto serial = std::make_unique<CSerialPort>(port);
    serial->SetBaudRate(baud);
    GetSerialPortList().Add(std::move(serial));
    CEcrRK4 device;
    device.SetComPort(port);

    Road roads[2] = {{"transmit", 0, 0, 0, 0, 0}, {"receive", 0, 0, 0, 0, 0}};
    std::map<std::string, double> before = benchtiming::ReadStats(stats);

    CPluTable sent(TT_PLU, false);
    Fill(sent);
    device.GetRecordMemberList(TT_PLU, false);
    double t0 = benchtiming::Now(), c0 = benchtiming::CpuSeconds();
    roads[0].result = device.Transmit(&sent);
    roads[0].wall = benchtiming::Now() - t0;
    roads[0].cpu = benchtiming::CpuSeconds() - c0;
    Sleep(400);   // the simulator writes its counters once the line is quiet
    std::map<std::string, double> afterTransmit = benchtiming::ReadStats(stats);

    CPluTable back(TT_PLU, false);
    t0 = benchtiming::Now();
    c0 = benchtiming::CpuSeconds();
    roads[1].result = device.Receive(&back, true, 1, kRecords, false);
    roads[1].wall = benchtiming::Now() - t0;
    roads[1].cpu = benchtiming::CpuSeconds() - c0;
    Sleep(400);
    std::map<std::string, double> afterReceive = benchtiming::ReadStats(stats);

    // Each road's share of the counters.
    std::map<std::string, double>* marks[3] = {&before, &afterTransmit, &afterReceive};
    for (int i = 0; i < 2; ++i) {
        std::map<std::string, double> d;
        for (const char* k : {"bytes_in", "bytes_out", "frames_in", "frames_out"})
            d[k] = (*marks[i + 1])[k] - (*marks[i])[k];
        roads[i].model = benchtiming::LineModelSeconds(d, baud);
        roads[i].frames = d["frames_in"] + d["frames_out"];
    }

    std::printf("%u PLUs through the program's transfer road at %d Bd (received back: %d)\n\n", kRecords, baud,
                back.GetRecordCount());
    std::printf("%-9s %8s %10s %10s %7s %9s %7s %8s\n", "road", "result", "wall s", "model s", "ratio", "host CPU",
                "CPU %", "frames");
    bool ok = back.GetRecordCount() == static_cast<int>(kRecords);
    for (const Road& r : roads) {
        ok = ok && r.result == RC_OK;
        std::printf("%-9s %8d %10.2f %10.2f %7.3f %9.2f %6.1f%% %8.0f\n", r.name, r.result, r.wall, r.model,
                    r.model > 0 ? r.wall / r.model : 0.0, r.cpu, r.wall > 0 ? 100 * r.cpu / r.wall : 0.0, r.frames);
    }
    std::printf("\ngoal: wall time at most 1.05 x the model, host CPU at most 10%% of the wall time\n");
    return ok ? 0 : 1;
}
