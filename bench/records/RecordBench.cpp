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

#include "records/EditedTable.h"
#include "records/MemberTable.h"
#include "records/MemberValue.h"

namespace {

// The PLU table's 29 members with their checks, 93 bytes per record.
enum : uint16_t { P_KEY = 0, P_BARCODE = 1, P_TEXT = 2, P_PRICE1 = 3, P_STOCK = 5, P_DPT = 7 };
// Each row starts with the member id, its offset in the record, its type and its length. Offsets
// are packed without gaps: every offset is the one before plus that member's length, as 12 + 20 =
// 32 for the first price, and the last member ends at 85 + 8 = 93. A changed length therefore
// moves all the offsets after it.
const MemberRow kPluRows[] = {
    {0, 0, MT_DWORD, 4, 3100, MR_RANGE, 1, 999999, 1},
    {1, 4, MT_BARCODE, 8, 3101, MR_RANGE, 0, 18},
    {2, 12, MT_TEXT, 20, 3102},
    {3, 32, MT_AMOUNT, 8, 3103, MR_RANGE, 0, 9999999999999},
    {4, 40, MT_AMOUNT, 8, 3104, MR_RANGE, 0, 9999999999999},
    {5, 48, MT_QUANTITY, 8, 3105, MR_RANGE, -99999999999, 99999999999},
    {6, 56, MT_BYTE, 1, 3106, MR_RANGE, 0, 255},
    {7, 57, MT_BYTE, 1, 3107, MR_RANGE, 1, 64, 1},
    {8, 58, MT_BYTE, 1, 3108, MR_RANGE, 0, 6},
    {9, 59, MT_BYTE, 1, 3109, MR_RANGE, 0, 15},
    {10, 60, MT_BYTE, 1, 3110, MR_RANGE, 0, 3},
    {11, 61, MT_BYTE, 1, 3111, MR_RANGE, 0, 1},
    {12, 62, MT_BYTE, 1, 3112, MR_RANGE, 0, 1},
    {13, 63, MT_BYTE, 1, 3113, MR_RANGE, 1, 8, 1},
    {14, 64, MT_BYTE, 1, 3114, MR_RANGE, 0, 1},
    {15, 65, MT_BYTE, 1, 3115, MR_RANGE, 0, 1},
    {16, 66, MT_BYTE, 1, 3116, MR_RANGE, 0, 1},
    {17, 67, MT_BYTE, 1, 3117, MR_RANGE, 0, 1},
    {18, 68, MT_BYTE, 1, 3118, MR_RANGE, 0, 1},
    {19, 69, MT_BYTE, 1, 3119, MR_RANGE, 0, 7},
    {20, 70, MT_BYTE, 1, 3120, MR_RANGE, 0, 1},
    {21, 71, MT_BYTE, 1, 3121, MR_RANGE, 0, 1},
    {22, 72, MT_BYTE, 1, 3122, MR_RANGE, 0, 1},
    {23, 73, MT_BYTE, 1, 3123, MR_RANGE, 0, 1},
    {24, 74, MT_BYTE, 1, 3124, MR_RANGE, 0, 1},
    {25, 75, MT_BYTE, 1, 3125, MR_RANGE, 0, 1},
    {26, 76, MT_BYTE, 1, 3126, MR_RANGE, 0, 1},
    {27, 77, MT_QUANTITY, 8, 3127},
    {28, 85, MT_AMOUNT, 8, 3128},
};
// The table and the records MakeRecord creates both use this one object, so they agree on the
// layout. It stands after the rows because it is built from them.
const CMemberTable kPluMembers(kPluRows, P_KEY);

class CPluBenchTable : public CEditedTable {
public:
    CPluBenchTable() : CEditedTable(0)
    {
        SetMaxRecords(-1);
        UseMemberTable(kPluMembers);
    }
    // Removes the records while the object is still a CPluBenchTable; once the base destructor
    // runs, virtual calls no longer reach the overrides of this class.
    ~CPluBenchTable() override { RemoveAll(1); }
    int CreateRecords(uint32_t n, CRecord** out) override { return CreateMemberRecords(n, out); }
};

// Creates a record for the given table without adding it; the caller passes it to Append or
// InsertSorted. All values follow from the key or are fixed, so the append and insert phases work
// on equal records.
CTableRecord* MakeRecord(CRecordTable* t, uint32_t key)
{
    CTableRecord* r = CTableRecord::Create(t, kPluMembers);
    r->SetKey(key);
    r->SetNumber(P_BARCODE, static_cast<int64_t>(8594000000000ull + key));
    r->SetText(P_TEXT, "PLU " + std::to_string(key));
    // Widened before the multiplication, so the product is formed in 64 bits.
    r->SetNumber(P_PRICE1, static_cast<int64_t>(key) * 100);
    r->SetNumber(P_STOCK, 50000);
    return r;
}

// Processor time of the process so far: user and system.
struct CpuTimes {
    double user, system;
};
CpuTimes Cpu()
{
    struct rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    // Seconds and microseconds are joined into one figure: 2 s and 500000 us give 2.5.
    return {ru.ru_utime.tv_sec + ru.ru_utime.tv_usec / 1e6, ru.ru_stime.tv_sec + ru.ru_stime.tv_usec / 1e6};
}
CpuTimes Since(CpuTimes a)
{
    CpuTimes b = Cpu();
    return {b.user - a.user, b.system - a.system};
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    // The steady clock is not moved by changes to the system time, so an interval can't come out
    // negative.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Peak resident memory since the last reset, in bytes (Linux).
void ResetPeak()
{
    // Writing 5 here makes Linux set the process's peak resident size back to its present size.
    // Without it a later phase would report the peak of an earlier, larger one.
    std::ofstream f("/proc/self/clear_refs");
    f << "5";
}

uint64_t PeakBytes()
{
    std::ifstream f("/proc/self/status");
    std::string line;
    // The label is six characters long; strtoull skips the blanks after it and stops at the unit.
    // The kernel gives kB, so 204800 becomes 209715200 bytes.
    while (std::getline(f, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtoull(line.c_str() + 6, nullptr, 10) * 1024;
    // Used when the status file has no peak line; on Linux this figure is in kB too.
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
    // With a base of 0 the phase is charged with the whole resident size.
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const uint32_t count = argc > 1 ? static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 999999;
    std::string dir = argc > 2 ? argv[2] : "/tmp";
    // The process id keeps the files of runs going on at the same time apart.
    std::string path = dir + "/casmira_bench_" + std::to_string(getpid()) + ".plu";
    std::string copy = path + ".cp";

    std::printf("record core benchmark: %u records of 93 bytes\n", count);
    // Memory is measured per phase from the resident size at its start, with
    // freed memory given back to the system between phases.
    auto release = [] { malloc_trim(0); };
    // Taken before the table exists, so the records count as memory used by the build and save
    // phase.
    uint64_t baseSave = CurrentBytes();

    // Build in key order (the append path).
    auto t0 = std::chrono::steady_clock::now();
    auto table = std::make_unique<CPluBenchTable>();
    for (uint32_t k = 1; k <= count; ++k)
        table->Append(MakeRecord(table.get(), k), 0);
    double tBuild = Seconds(t0);

    table->SetPathName(path);
    t0 = std::chrono::steady_clock::now();
    CpuTimes cpuSave = Cpu();
    ResultCode rc = table->SaveFile(0);
    double tSave = Seconds(t0);
    cpuSave = Since(cpuSave);
    // There is no peak reset between building and saving, so this one figure covers both and is
    // printed as "build+save".
    uint64_t peakSave = PeakBytes();
    // Zeroed first, so a failed stat leaves a size of 0, for which the memory ratio is printed as
    // 0.0.
    struct stat st{};
    stat(path.c_str(), &st);
    const double fileBytes = static_cast<double>(st.st_size);
    if (rc != RC_OK) {
        std::printf("save failed: %d\n", rc);
        return 1;
    }
    // The table must go before the trim, which can only give back memory already freed; otherwise
    // its pages would still count in the base of the load phase.
    table.reset();
    release();

    // The reference: copying the same file (warm cache, like the save above).
    std::string cmd = "cp '" + path + "' '" + copy + "'";
    t0 = std::chrono::steady_clock::now();
    if (std::system(cmd.c_str()) != 0)
        std::printf("cp failed\n");
    double tCopy = Seconds(t0);

    // The reset comes before the base is read, so peak and base start from about the same size and
    // their difference belongs to this phase.
    ResetPeak();
    uint64_t baseLoad = CurrentBytes();
    t0 = std::chrono::steady_clock::now();
    table = std::make_unique<CPluBenchTable>();
    table->SetPathName(path);
    CpuTimes cpuLoad = Cpu();
    rc = table->LoadFile();
    double tLoad = Seconds(t0);
    cpuLoad = Since(cpuLoad);
    uint64_t peakLoad = PeakBytes();
    // Worked out before the table is dropped. A load that reports success but yields another
    // number of records counts as failed.
    bool loadedOk = rc == RC_OK && table->GetRecordCount() == static_cast<int>(count);
    table.reset();
    release();

    // Filled before the base is read, so the key array, about 4 MB for 999999 keys, is not charged
    // to the insert phase.
    std::vector<uint32_t> keys(count);
    std::iota(keys.begin(), keys.end(), 1u);
    // The fixed seed gives the same order in each run with the same library, so insert times can
    // be compared.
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
    // Neighbours must rise strictly, so two equal keys fail as well as a wrong order. A table of
    // one record or none passes.
    for (int i = 1; i < table->GetRecordCount(); ++i)
        if (table->GetAt(i - 1)->GetKey() >= table->GetAt(i)->GetKey())
            sorted = false;
    table.reset();

    // Both files go only now, since the copy and load phases read the saved one.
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
    std::printf("  save cpu: user %.3f s, system %.3f s; load cpu: user %.3f s, system %.3f s\n",
                cpuSave.user, cpuSave.system, cpuLoad.user, cpuLoad.system);
    std::printf("random-order insert   %10.3f s  (target < 2 s)%s\n", tInsert, sorted ? "" : "  NOT SORTED");
    auto mem = [&](const char* what, uint64_t peak, uint64_t base) {
        // The sizes are unsigned, so a peak below the base would wrap to a huge number; it counts
        // as 0 instead. A peak of 150 MB over a base of 10 MB is 140 MB used, or 1.40x for a file
        // of 100 MB.
        double used = static_cast<double>(peak > base ? peak - base : 0);
        std::printf("peak memory %-10s %10.1f MB  (%.2fx file; target <= 1.6x)\n", what, used / mb,
                    fileBytes > 0 ? used / fileBytes : 0.0);
    };
    mem("build+save", peakSave, baseSave);
    mem("load", peakLoad, baseLoad);
    mem("insert", peakInsert, baseInsert);
    // The exit code reflects only the loaded count and the key order; a missed time or memory
    // target doesn't change it.
    return loadedOk && sorted ? 0 : 1;
}
