// Record core benchmark (not a test: it prints figures and asserts nothing).
//
//   bench_records [count] [work-dir]
//
// Builds `count` (default 999999) records of 93 bytes in the PLU table's
// member layout, saves them, copies the file with cp, loads it, and inserts
// the same number of keys in random order; prints each time, the peak memory
// of each phase and the targets beside them.
#include <sys/resource.h>
#include <sys/stat.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "bench/common/PluBenchRecord.h"
#include "records/EditedTable.h"
#include "records/MemberValue.h"

namespace {

using namespace benchplu;

class CPluBenchTable : public CEditedTable {
public:
    CPluBenchTable() : CEditedTable(0)
    {
        SetMaxRecords(-1);
        std::vector<FieldDefRow> rows;
        for (const MemberRow& m : kMembers)
            rows.push_back(FieldDefRow{m.id, m.type, m.length, 3100u + m.id, 1, 0});
        BuildFieldDescs(static_cast<int>(rows.size()), rows.data());
    }
    ~CPluBenchTable() override { RemoveAll(1); }
    int CreateRecords(uint32_t n, CRecord** out) override
    {
        for (uint32_t i = 0; i < n; ++i)
            out[i] = new CPluRecord(this);
        return static_cast<int>(n);
    }
};

CPluRecord* MakeRecord(CRecordTable* t, uint32_t key)
{
    auto* r = new CPluRecord(t);
    r->d.key = key;
    r->d.barcode = 8594000000000ull + key;
    std::snprintf(r->d.name, sizeof r->d.name, "PLU %u", key);
    r->d.price1 = key * 100;
    r->d.stock = 50000;
    r->d.flags[1] = 1;
    return r;
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Peak resident memory since the last reset, in bytes (Linux).
void ResetPeak()
{
    std::ofstream f("/proc/self/clear_refs");
    f << "5";
}

uint64_t PeakBytes()
{
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtoull(line.c_str() + 6, nullptr, 10) * 1024;
    struct rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    return static_cast<uint64_t>(ru.ru_maxrss) * 1024;
}

uint64_t CurrentBytes()
{
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtoull(line.c_str() + 6, nullptr, 10) * 1024;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const uint32_t count = argc > 1 ? static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 999999;
    std::string dir = argc > 2 ? argv[2] : "/tmp";
    std::string path = dir + "/casmira_bench_" + std::to_string(getpid()) + ".plu";
    std::string copy = path + ".cp";

    std::printf("record core benchmark: %u records of 93 bytes\n", count);
    // Memory is measured per phase from the resident size at its start, with
    // freed memory given back to the system between phases.
    auto release = [] { malloc_trim(0); };
    uint64_t baseSave = CurrentBytes();

    // Build in key order (the append path).
    auto t0 = std::chrono::steady_clock::now();
    auto table = std::make_unique<CPluBenchTable>();
    for (uint32_t k = 1; k <= count; ++k)
        table->Append(MakeRecord(table.get(), k), 0);
    double tBuild = Seconds(t0);

    table->SetPathName(path);
    t0 = std::chrono::steady_clock::now();
    ResultCode rc = table->SaveFile(0);
    double tSave = Seconds(t0);
    uint64_t peakSave = PeakBytes();
    struct stat st{};
    stat(path.c_str(), &st);
    const double fileBytes = static_cast<double>(st.st_size);
    if (rc != RC_OK) {
        std::printf("save failed: %d\n", rc);
        return 1;
    }
    table.reset();
    release();

    // The reference: copying the same file (warm cache, like the save above).
    std::string cmd = "cp '" + path + "' '" + copy + "'";
    t0 = std::chrono::steady_clock::now();
    if (std::system(cmd.c_str()) != 0)
        std::printf("cp failed\n");
    double tCopy = Seconds(t0);

    ResetPeak();
    uint64_t baseLoad = CurrentBytes();
    t0 = std::chrono::steady_clock::now();
    table = std::make_unique<CPluBenchTable>();
    table->SetPathName(path);
    rc = table->LoadFile();
    double tLoad = Seconds(t0);
    uint64_t peakLoad = PeakBytes();
    bool loadedOk = rc == RC_OK && table->GetRecordCount() == static_cast<int>(count);
    table.reset();
    release();

    std::vector<uint32_t> keys(count);
    std::iota(keys.begin(), keys.end(), 1u);
    std::shuffle(keys.begin(), keys.end(), std::mt19937(12345));
    ResetPeak();
    uint64_t baseInsert = CurrentBytes();
    t0 = std::chrono::steady_clock::now();
    table = std::make_unique<CPluBenchTable>();
    for (uint32_t k : keys)
        table->InsertSorted(MakeRecord(table.get(), k), 0);
    double tInsert = Seconds(t0);
    uint64_t peakInsert = PeakBytes();
    bool sorted = true;
    for (int i = 1; i < table->GetRecordCount(); ++i)
        if (table->GetAt(i - 1)->GetKey() >= table->GetAt(i)->GetKey())
            sorted = false;
    table.reset();

    std::remove(path.c_str());
    std::remove(copy.c_str());

    const double mb = 1024.0 * 1024.0;
    auto ratio = [&](double t) { return tCopy > 0 ? t / tCopy : 0.0; };
    std::printf("file size             %10.1f MB\n", fileBytes / mb);
    std::printf("build (append)        %10.3f s\n", tBuild);
    std::printf("cp of the file        %10.3f s\n", tCopy);
    std::printf("save                  %10.3f s  (%.1fx cp; target <= 3x)\n", tSave, ratio(tSave));
    std::printf("load                  %10.3f s  (%.1fx cp; target <= 3x)%s\n", tLoad, ratio(tLoad),
                loadedOk ? "" : "  LOAD FAILED");
    std::printf("random-order insert   %10.3f s  (target < 2 s)%s\n", tInsert, sorted ? "" : "  NOT SORTED");
    auto mem = [&](const char* what, uint64_t peak, uint64_t base) {
        double used = static_cast<double>(peak > base ? peak - base : 0);
        std::printf("peak memory %-10s %10.1f MB  (%.2fx file; target <= 1.6x)\n", what, used / mb,
                    fileBytes > 0 ? used / fileBytes : 0.0);
    };
    mem("build+save", peakSave, baseSave);
    mem("load", peakLoad, baseLoad);
    mem("insert", peakInsert, baseInsert);
    return loadedOk && sorted ? 0 : 1;
}
