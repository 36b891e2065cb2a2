// The files of the tables of one record that are no parameter set (the
// financial report, the journal, the clock request) without their record:
// refused before any table is touched, and by the loader with the table's
// record kept (tests/records/RecordlessFiles.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "tables/FinReport/FinReportTable.h"
#include "tables/Journal/JournalTables.h"
#include "tables/Requests/RequestTables.h"
#include "tests/records/RecordlessFiles.h"

namespace fs = std::filesystem;

TEST(RecordlessTableFiles, AreRefusedAndTheTableKeepsItsRecord)
{
    ASSERT_TRUE(RegisterFinReportTables(nullptr, nullptr));
    ASSERT_TRUE(RegisterJournalTables(nullptr));
    ASSERT_TRUE(RegisterRequestTables({}));
    const fs::path dir = fs::temp_directory_path() / "casmira-recordless-tables";
    fs::create_directories(dir);
    const std::vector<int> checked = testfiles::ExpectRecordlessFilesRefused(dir.string());
    for (int type : {TT_FIN_REPORT, TT_JOURNAL_BINARY, TT_JOURNAL_TEXT, TT_JOURNAL_TEXT_READ, TT_SET_CLOCK})
        EXPECT_NE(checked.end(), std::find(checked.begin(), checked.end(), type)) << "type " << type;
    fs::remove_all(dir);
}
