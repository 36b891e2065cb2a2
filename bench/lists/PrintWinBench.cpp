// Printing benchmark under Wine (not a test: it prints figures and asserts
// nothing).
//
//   bench_print_win.exe [count] [unix-output-file]
//
// Prints `count` (default 10000) PLU-sized records on the test printer of
// the Windows tests (Wine's PostScript driver with the committed A4 page
// description, tests/records/win/TestPrinter.h) into a file, and reports
// the whole time and the time per page.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/lists/PluList.h"
#include "records/win/ListPrinterWin.h"
#include "tests/records/win/TestPrinter.h"

using namespace benchlist;

int main(int argc, char** argv)
{
    const uint32_t count = argc > 1 ? static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 10000u;
    const std::string unixOut = argc > 2 ? argv[2] : "/tmp/casmira-print-bench.ps";
    const char* printer = "Casmira Test Printer (bench)";
    if (!testprinter::EnsureTestPrinter(printer, CASMIRA_TEST_PPD, unixOut)) {
        std::fprintf(stderr, "the test printer could not be made\n");
        return 1;
    }
    CBenchEcr ecr;
    BenchEcr() = &ecr;
    SetCurrentEcrProvider(&CurrentBenchEcr);
    CBenchUi ui;
    SetRecordUi(&ui);
    SetPrintDialogHook([printer](HWND) {
        return PrintDialogAnswer{PrintDialogAnswer::Printer, CreateDCA("WINSPOOL", printer, nullptr, nullptr)};
    });
    {
        CPluListTable table;
        table.Populate(count);
        std::printf("records: %u, %d members each\n", count, kMemberCount);
        auto t0 = std::chrono::steady_clock::now();
        ResultCode rc = PrintListOnPrinter(&table, 0, UINT32_MAX, false);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const std::string ps = testprinter::ReadFileText("Z:" + unixOut);
        const size_t pages = testprinter::DscLines(ps, "%%Page:").size();
        std::printf("printed to %s: result %d, %lu pages, %lu bytes\n", unixOut.c_str(), rc,
                    static_cast<unsigned long>(pages), static_cast<unsigned long>(ps.size()));
        std::printf("%-44s %7.3f s, %.1f ms a page\n", "print all", s, pages ? s * 1000 / pages : 0.0);
    }
    SetPrintDialogHook(nullptr);
    SetRecordUi(nullptr);
    SetCurrentEcrProvider(nullptr);
    return 0;
}
