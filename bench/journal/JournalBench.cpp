// Journal benchmark (not a test: it prints figures and asserts nothing).
//
//   bench_journal [blocks] [work-dir]
//
// Builds a text journal of `blocks` (default 10 000) blocks of 48 lines of
// 29 characters, saves it, copies the file with cp and loads it; makes the
// line index (the viewer's rows); exports the lines as text and copies the
// text with cp. Prints each time and the ratios to cp beside their targets
// (load and export at most 3x cp, rows under 0.5 s).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/journal/BenchJournal.h"
#include "records/CsvStream.h"
#include "records/MemberValue.h"
#include "tables/Journal/JournalLines.h"
#include "tables/Journal/JournalTables.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

double TimeCp(const std::string& from, const std::string& to)
{
    const std::string cmd = "cp '" + from + "' '" + to + "'";
    auto t = Clock::now();
    if (std::system(cmd.c_str()) != 0)
        std::fprintf(stderr, "cp failed\n");
    return Seconds(t);
}

long FileSize(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return -1;
    std::fseek(f, 0, SEEK_END);
    long n = std::ftell(f);
    std::fclose(f);
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    const int blocks = argc > 1 ? std::atoi(argv[1]) : 10000;
    const std::string dir = argc > 2 ? argv[2] : "/tmp";
    const std::string file = dir + "/bench-journal.txj", copy = dir + "/bench-journal-copy.txj";
    const std::string text = dir + "/bench-journal.txt", textCopy = dir + "/bench-journal-copy.txt";
    RegisterJournalTables(nullptr);

    {
        CJournalTable journal(TT_JOURNAL_TEXT, true);
        benchjournal::FillTextJournal(journal, blocks, [](char* line, int b, int l, int n) {
            std::snprintf(line, 30, "%06d/%02d  ITEM %-12d", b % 1000000, l, n % 100000000);
        });
        if (journal.SaveFileAs(file, 0) != RC_OK) {
            std::fprintf(stderr, "cannot save %s\n", file.c_str());
            return 1;
        }
    }

    const double cp = TimeCp(file, copy);
    CJournalTable loaded(TT_JOURNAL_TEXT, true);
    auto t = Clock::now();
    const ResultCode rc = loaded.OpenFile(file);
    const double load = Seconds(t);

    t = Clock::now();
    const CJournalLines lines = FillTextJournal(loaded);
    const double rows = Seconds(t);

    CCsvStream out;
    t = Clock::now();
    out.OpenWrite(text);
    const ResultCode written = lines.Export(out);
    const ResultCode closed = out.Close();
    const double exportTime = Seconds(t);
    const double cpText = TimeCp(text, textCopy);

    std::printf("journal: %d blocks, %zu lines, file %ld bytes, text %ld bytes (load %d, export %d/%d)\n", blocks,
                lines.Count(), FileSize(file), FileSize(text), rc, written, closed);
    std::printf("load    %8.3f s  cp %8.3f s  ratio %6.2f  (target <= 3)\n", load, cp, cp > 0 ? load / cp : 0.0);
    std::printf("rows    %8.3f s                        (target < 0.5 s)\n", rows);
    std::printf("export  %8.3f s  cp %8.3f s  ratio %6.2f  (target <= 3)\n", exportTime, cpText,
                cpText > 0 ? exportTime / cpText : 0.0);
    std::remove(file.c_str());
    std::remove(copy.c_str());
    std::remove(text.c_str());
    std::remove(textCopy.c_str());
    return 0;
}
