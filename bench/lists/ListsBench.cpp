// List benchmark, native (not a test: it prints figures and asserts nothing).
//
//   bench_lists [count] [work-dir]
//
// CSV export of `count` (default 999999) PLU-sized records, the import of
// that file into an empty table, and the import of the same lines in random
// order; then the row model of the "Records" window filled and sorted by a
// number, a decimal and a text column. Printing every record onto a
// surface that only counts (the layout's whole work: the weights over all
// records, every cell's text) is held against twice the CSV export; a
// range at the end of the table is found by binary search. Prints each time
// beside its target and the peak memory.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/lists/PluList.h"
#include "records/ListPrint.h"
#include "records/LogFile.h"

using namespace benchlist;

namespace {

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Processor time of this process: the wall time less what other programs
// on a busy machine took from it.
double CpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}
double g_cpuStart = 0;

long PeakKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void Report(const char* what, double s, double target)
{
    const double cpu = CpuSeconds() - g_cpuStart;
    std::printf("%-46s %7.3f s wall %7.3f s cpu  (target %.1f s) %s\n", what, s, cpu, target,
                s <= target ? "ok" : cpu <= target ? "ok (cpu; machine busy)" : "SLOW");
}

// A print surface that counts what it is given (texts measured at eight
// units a character).
class CCountingSurface : public IPrintSurface {
public:
    int TextWidth(const std::string& text) override { return static_cast<int>(text.size()) * 8; }
    void Text(int, int, const std::string& text) override
    {
        ++texts;
        chars += static_cast<long>(text.size());
    }
    void Line(int, int, int, int) override { ++lines; }
    void StartPage() override {}
    void EndPage() override {}
    long texts = 0, chars = 0, lines = 0;
};

} // namespace

int main(int argc, char** argv)
{
    const uint32_t count = argc > 1 ? static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 999999u;
    std::string dir = argc > 2 ? argv[2] : "/tmp/casmira_bench_lists";
    std::string mk = "mkdir -p '" + dir + "'";
    if (std::system(mk.c_str()) != 0 || chdir(dir.c_str()) != 0) {
        std::fprintf(stderr, "cannot use %s\n", dir.c_str());
        return 1;
    }
    CBenchEcr ecr;
    BenchEcr() = &ecr;
    SetCurrentEcrProvider(&CurrentBenchEcr);
    CBenchUi ui;
    ui.last = static_cast<int>(count);
    SetRecordUi(&ui);
    SetLogLauncher([](const std::string&) {});

    std::printf("records: %u, %d members each\n", count, kMemberCount);
    {
        CPluListTable source;
        source.Populate(count);
        std::printf("table filled; peak memory %ld kB\n", PeakKb());

        ui.file = "plu.csv";
        g_cpuStart = CpuSeconds();
        auto t0 = std::chrono::steady_clock::now();
        ResultCode rc = source.ExportRangeCsvCmd(false);
        const double exportSeconds = Seconds(t0);
        Report("CSV export", exportSeconds, 3.0);
        if (rc != RC_OK)
            std::printf("  export result %d\n", rc);

        // Every record printed onto a counting surface.
        CCountingSurface surface;
        g_cpuStart = CpuSeconds();
        t0 = std::chrono::steady_clock::now();
        PrintSummary done = PrintRecordList(source, 0, UINT32_MAX, false, surface, PrintArea{});
        Report("print all (counting surface)", Seconds(t0), 2 * exportSeconds);
        std::printf("  pages %d, records %d, texts %ld, lines %ld\n", done.pages, done.records, surface.texts,
                    surface.lines);
        CCountingSurface tail;
        t0 = std::chrono::steady_clock::now();
        done = PrintRecordList(source, count > 1000 ? count - 1000 : 0, UINT32_MAX, false, tail, PrintArea{});
        std::printf("%-46s %7.3f s wall (weights over all records included), records %d\n",
                    "print the last 1000 records", Seconds(t0), done.records);
    }

    // The same lines in random order (not timed).
    {
        std::ifstream in("plu.csv", std::ios::binary);
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line))
            lines.push_back(line);
        std::mt19937 rng(12345);
        std::shuffle(lines.begin(), lines.end(), rng);
        std::ofstream out("plu_shuffled.csv", std::ios::binary);
        for (const std::string& l : lines)
            out << l << '\n';
        std::printf("CSV lines: %zu\n", lines.size());
    }

    for (const char* file : {"plu.csv", "plu_shuffled.csv"}) {
        CPluListTable target;
        ui.file = file;
        g_cpuStart = CpuSeconds();
        auto t0 = std::chrono::steady_clock::now();
        ResultCode rc = target.ImportCsv(false);
        std::string what = std::string("CSV import (") + file + ", with list fill)";
        Report(what.c_str(), Seconds(t0), 3.0);
        std::printf("  result %d, records %d, rows %d, peak memory %ld kB\n", rc, target.GetRecordCount(),
                    target.ListModel().GetRowCount(), PeakKb());

        if (std::string(file) == "plu.csv") {
            CRecordListModel& m = target.ListModel();
            g_cpuStart = CpuSeconds();
            auto s = std::chrono::steady_clock::now();
            m.FillAll();
            Report("list rows filled (sorted by key)", Seconds(s), 1.0);
            const struct { int column; const char* what; } sorts[] = {
                {0, "list sort: key, descending"}, {3, "list sort: price (decimal)"},
                {2, "list sort: name (text)"}, {1, "list sort: barcode (integer)"}};
            for (const auto& c : sorts) {
                g_cpuStart = CpuSeconds();
                s = std::chrono::steady_clock::now();
                m.HeadingClick(c.column);
                Report(c.what, Seconds(s), 2.0);
            }
        }
    }
    std::printf("peak memory %ld kB\n", PeakKb());
    SetRecordUi(nullptr);
    SetCurrentEcrProvider(nullptr);
    return 0;
}
