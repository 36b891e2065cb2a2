// The parameter sets' files without their record, over every set of the
// type table: refused before any table is touched, and by the loader with
// the set's record kept (tests/records/RecordlessFiles.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "params/ExtDev/ExtDevSet.h"
#include "params/FiscCore/FiscCoreSet.h"
#include "params/FuncText/FuncTextSet.h"
#include "params/IdNumbers/IdNumbersSet.h"
#include "params/JournalFlags/JournalFlagsSet.h"
#include "params/LogFlags/LogFlagsSet.h"
#include "params/MemRanges/MemRangesSet.h"
#include "params/ProgMode/ProgModeSet.h"
#include "params/ServiceMode/ServiceModeSet.h"
#include "params/TaxLevels/TaxLevelsSet.h"
#include "params/TextLogo/TextLogoSet.h"
#include "tests/params/ParamsTestKit.h"
#include "tests/records/RecordlessFiles.h"

namespace fs = std::filesystem;

// Registers the thirteen set types listed here, lets a shared helper try files that lack the set's
// record, and then checks that the helper covered each type. The list serves twice, as what must
// have been checked and as what is withdrawn at the end, so a new set has to be added both here
// and to the registrations.
const std::initializer_list<int> kSets = {TT_PROG_MODE, TT_TAX, TT_TEXT_LOGO, TT_EXT_DEV, TT_JOURNAL_PARAM,
                                          TT_FISC_CORE, TT_ID_NUMBERS, TT_FUNC_TEXT, TT_MEM_RANGES, TT_SERVICE_MODE,
                                          TT_LOG_FLAGS, TT_MASTER_CURRENCY, TT_ID_REREGISTER};

// Withdraws the sets again: other tests register their own.
struct SetsScope {
    // Also runs when a registration fails and the test returns early, so sets registered up to
    // that point are withdrawn too.
    ~SetsScope() { paramstest::WithdrawSets(kSets); }
};

TEST(RecordlessSetFiles, AreRefusedAndTheSetKeepsItsRecord)
{
    // Declared before the first registration, so that every way out of the test passes through its
    // destructor.
    SetsScope scope;
    ASSERT_TRUE(RegisterProgModeSet(nullptr));
    ASSERT_TRUE(RegisterTaxLevelsSet(nullptr));
    ASSERT_TRUE(RegisterTextLogoSet(nullptr));
    ASSERT_TRUE(RegisterExtDevSet(nullptr));
    ASSERT_TRUE(RegisterJournalFlagsSet(nullptr));
    ASSERT_TRUE(RegisterFiscCoreSets(nullptr));
    ASSERT_TRUE(RegisterIdNumbersSets(nullptr, nullptr));
    ASSERT_TRUE(RegisterFuncTextSet(nullptr));
    ASSERT_TRUE(RegisterMemRangesSet(nullptr));
    ASSERT_TRUE(RegisterServiceModeSet(nullptr));
    ASSERT_TRUE(RegisterLogFlagsSet(nullptr));
    const fs::path dir = fs::temp_directory_path() / "casmira-recordless-sets";
    fs::create_directories(dir);
    // The helper returns the types it actually tried. Without the loop below, a set it passed over
    // would go unnoticed and the test would still succeed.
    const std::vector<int> checked = testfiles::ExpectRecordlessFilesRefused(dir.string());
    for (int type : kSets)
        EXPECT_NE(checked.end(), std::find(checked.begin(), checked.end(), type)) << "type " << type;
    fs::remove_all(dir);
}
