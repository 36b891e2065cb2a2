// Feeds arbitrary bytes to the CSV import of a small listed table, as the
// user would import a file: separators, quoting, line ends, overlong texts
// and numbers out of range all come from the input. The first byte picks
// the table: its maximum, its largest key, the records it already holds and
// the answers to the overwrite question. After the import the table must be
// in strictly ascending key order, within its maximum, with one list row
// per record, and every result code must be one the import may give.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "records/LogFile.h"
#include "tests/records/ListedTableFixture.h"

namespace fs = std::filesystem;
using namespace listtest;

namespace {

bool ExpectedMemberCode(ResultCode rc)
{
    return rc == RC_OK || rc == RC_BAD_VALUE || rc == RC_OUT_OF_RANGE;
}

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

class FuzzRecord : public TestRecord {
public:
    using TestRecord::TestRecord;
    ResultCode SetMember(uint16_t id, MemberValue* v) override
    {
        const ResultCode rc = TestRecord::SetMember(id, v);
        Check(ExpectedMemberCode(rc));
        return rc;
    }
};

class FuzzTable : public TestTable {
public:
    FuzzTable(int max, uint32_t limit) : TestTable(0, max) { keyLimit = limit; }
    TestRecord* MakeRecord() override { return new FuzzRecord(this); }
};

FakeEcr* g_ecr = nullptr;
FakeUi* g_ui = nullptr;
fs::path g_dir;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_dir = fs::temp_directory_path() / ("casmira_fuzz_csv_" + std::to_string(getpid()));
    fs::create_directories(g_dir);
    fs::current_path(g_dir);
    std::atexit([] {
        std::error_code ec;
        fs::current_path(g_dir.parent_path(), ec);
        fs::remove_all(g_dir, ec);
    });
    g_ecr = new FakeEcr;
    g_ui = new FakeUi;
    CurrentEcr() = g_ecr;
    SetCurrentEcrProvider(&CurrentFake);
    SetRecordUi(g_ui);
    SetLogLauncher([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t setup = data[0];
    {
        std::FILE* f = std::fopen("in.csv", "wb");
        if (!f)
            return 0;
        if (size > 1)
            std::fwrite(data + 1, 1, size - 1, f);
        std::fclose(f);
    }
    static const int kMax[] = {1, 3, 40, 999999};
    const int max = kMax[setup & 3];
    const uint32_t limit = setup & 4 ? 0xFFFFFFFFu : 999999u;
    {
        FuzzTable table(max, limit);
        // Records the table already holds: up to three, within its maximum.
        const uint32_t held[] = {1, 2, limit == 999999u ? 999999u : 67108864u};
        for (int i = 0; i < int((setup >> 3) & 3) && i < max; ++i)
            table.Add(held[i], "held", 100);
        // Answers to the overwrite question: replace, keep, replace all,
        // keep all, or an answer outside them, as the bits say.
        g_ui->replaceAnswers.clear();
        g_ui->replaceAsked = 0;
        for (int i = 0; i < 8; ++i)
            g_ui->replaceAnswers.push_back(5 + ((setup >> 5) + i * 3) % 6);
        g_ui->fileName = "in.csv";

        const ResultCode rc = table.ImportCsv(false);
        Check(rc == RC_OK);
        Check(table.GetRecordCount() <= max);
        for (int i = 1; i < table.GetRecordCount(); ++i)
            Check(table.GetAt(i - 1)->GetKey() < table.GetAt(i)->GetKey());
        for (int i = 0; i < table.GetRecordCount(); ++i)
            Check(table.GetAt(i)->GetKey() >= 1 && table.GetAt(i)->GetKey() <= limit);
        Check(table.ListModel().GetRowCount() == table.GetRecordCount());
        for (int r = 0; r < table.ListModel().GetRowCount(); ++r)
            Check(table.PeekByKey(table.ListModel().GetRowKey(r)) != nullptr);
    }
    // The import logs of this run go.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(g_dir, ec))
        if (entry.path().filename() != "in.csv")
            fs::remove(entry.path(), ec);
    return 0;
}
