// CSV export and import of records: the column choice, the line format, the
// import's refusals and its log.
#include "records/CsvExport.h"
#include "records/CsvFile.h"
#include "records/CsvImport.h"
#include "records/LogFile.h"

#include <gtest/gtest.h>

#include "tests/records/TestFiles.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace fs = std::filesystem;

namespace {

using testfiles::ReadAll;
using testfiles::WriteAll;

// Stands in for the program's message table: turns a message id into its template, with the
// placeholders (%L, %R, %v and so on) left for the import to fill. An id outside the map gives an
// empty string, so a new message needs its text here before a test can compare it.
std::string EnglishMessage(uint32_t id)
{
    static const std::map<uint32_t, std::string> texts = {
        {10500, "Can not import line %L. Wrong record number \"%R\"."},
        {10501, "Can not import line %L. Record number %R is out of range."},
        {10503, "Error on line %L, record number %R:"},
        {10504, " - Value \"%v\" of attribute \"%a\" (%n) is out of range."},
        {10505, " - Bad (incorrect) value \"%v\" of attribute \"%a\" (%n)."},
        {10506, " - Line %L contains data: '%D'"},
        {10507, " - Atribute \"%a\" (%n) not found.%v"},
        {10508, " - Error on read of atribute \"%a\" (%n) - value \"%v\"."},
    };
    auto it = texts.find(id);
    return it == texts.end() ? std::string() : it->second;
}

// A record of three members: 1 number (u32, 1..999999), 2 name (text of 8),
// 3 price (amount), 4 stock (quantity).
struct FakeRecord {
    // The defaults matter to the tests: a member that the import refuses or doesn't find keeps the
    // value it has here, so 0 or an empty text in a result means the member was not set.
    uint32_t number = 0;
    // Eight characters and a terminator. Set copies at most 8 bytes over a cleared array, so the
    // last byte stays zero and strcmp can rely on it.
    char name[9] = {};
    // Price and stock count ten-thousandths: 125000 is 12.5, and the smallest step, 1, is 0.0001.
    int64_t price = 0;
    int64_t stock = 0;

    // The export's side of the record: copies the member with this id into out, or returns
    // RC_NO_ATTRIBUTE and leaves out alone for an id the record lacks. The ids must agree with the
    // descriptors that SetUp adds.
    ResultCode Get(uint16_t id, MemberValue* out) const
    {
        switch (id) {
        case 1: FillMemberValue(*out, MT_DWORD, 4, &number, 4); return RC_OK;
        case 2: {
            AllocMemberValue(*out, MT_TEXT, 8);
            TextToValue(name, *out);
            return RC_OK;
        }
        case 3: FillMemberValue(*out, MT_AMOUNT, 8, &price, 8); return RC_OK;
        case 4: FillMemberValue(*out, MT_QUANTITY, 8, &stock, 8); return RC_OK;
        default: return RC_NO_ATTRIBUTE;
        }
    }
    // The import's side. The numeric members are checked against their limits first and assigned
    // on RC_OK alone, so a refused value leaves the member as it was, and the result code tells
    // the import which message to log.
    ResultCode Set(uint16_t id, MemberValue* v)
    {
        switch (id) {
        case 1: {
            // The lower limit of 1 makes a key of 0 a number that reads well but is out of range,
            // which BadKeyDropsTheLineWithItsLogLines tells apart from a key that is no number.
            ResultCode rc = ValidateValue(MT_DWORD, *v, 1, 999999);
            if (rc == RC_OK)
                number = ValueToInt32(*v);
            return rc;
        }
        case 2: {
            std::string t = ValueToText(*v, true);
            // Clearing the whole array first keeps the tail of a longer earlier name from showing
            // behind a shorter one, and supplies the terminator that memcpy does not write.
            std::memset(name, 0, sizeof name);
            std::memcpy(name, t.data(), std::min<size_t>(t.size(), 8));
            return RC_OK;
        }
        case 3: {
            // Prices start at 0, so "-1.5" is refused as out of range, while the stock below
            // accepts the same text as -15000. The upper limit is 999999999.9999.
            ResultCode rc = ValidateValue(MT_AMOUNT, *v, 0, 9999999999999);
            if (rc == RC_OK)
                price = static_cast<int64_t>(ValueToUInt64(*v));
            return rc;
        }
        case 4: {
            ResultCode rc = ValidateValue(MT_QUANTITY, *v, -99999999999, 99999999999);
            if (rc == RC_OK)
                stock = ValueToInt64(*v);
            return rc;
        }
        default: return RC_NO_ATTRIBUTE;
        }
    }
    // Compares the names as C strings, so bytes behind the terminator don't count.
    bool operator==(const FakeRecord& o) const
    {
        return number == o.number && std::strcmp(name, o.name) == 0 && price == o.price && stock == o.stock;
    }
};

// Gives each test an empty working directory of its own, a log clock that stands still and a
// launcher that notes log names instead of opening a viewer. The directory, clock and launcher
// belong to the whole process, so SetUp keeps the previous ones and TearDown puts them back.
class CsvImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_old = fs::current_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() / (std::string("casmira_csvimp_") + info->name());
        // Leftovers of an interrupted run must go: the log's name is the same in every run because
        // the clock is fixed, and a stale log would defeat the check that no log file exists.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        fs::current_path(m_dir);
        // The launcher captures this, so it must be replaced before the fixture is destroyed;
        // TearDown does that.
        m_oldLauncher = SetLogLauncher([this](const std::string& n) { m_shown.push_back(n); });
        // Fixes the time that names the log, so the tests can expect 2008_02_03__09_05_07.log.
        m_oldClock = SetLogClock([] {
            LogTime t;
            t.year = 2008; t.month = 2; t.day = 3; t.hour = 9; t.minute = 5; t.second = 7;
            return t;
        });
        m_descs.Add(new CFieldDesc(1, MT_DWORD, 4, "Number"));
        m_descs.Add(new CFieldDesc(2, MT_TEXT, 8, "Name"));
        m_descs.Add(new CFieldDesc(3, MT_AMOUNT, 8, "Price"));
        m_descs.Add(new CFieldDesc(4, MT_QUANTITY, 8, "Stock"));
        // One row per descriptor, in the same order, because BuildCsvColumns pairs the two lists
        // by position. The count given to BuildFromEcrAttributes must follow when a row is added.
        const EcrAttrRow rows[] = {
            {1, 1, 5, 4, 1, 3, 3, 3, 3, 3},   // the key: locked on everywhere
            {2, 2, 6, 8, 1, 1, 1, 1, 1, 1},
            {3, 3, 0, 8, 1, 1, 1, 1, 1, 1},
            {4, 4, 1, 8, 1, 1, 1, 1, 1, 1},
        };
        m_attrs.BuildFromEcrAttributes(0, 0, 4, rows);
    }
    void TearDown() override
    {
        SetLogClock(m_oldClock);
        SetLogLauncher(m_oldLauncher);
        // Leave the directory before deleting it, since some platforms refuse to remove the
        // current one. The error_code form of remove_all keeps a failed clean-up from throwing out
        // of TearDown.
        fs::current_path(m_old);
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    // Builds the columns anew from the present descriptors and attributes, so a test can change
    // either list and see the effect at its next call.
    std::vector<CsvColumn> Columns(CsvDirection d)
    {
        return BuildCsvColumns(m_descs.GetSize(), [this](int i) { return m_descs.GetAt(i); }, &m_attrs, d);
    }

    // Imports the file's lines as the table's import does, into records kept
    // in file order; returns the log text ("" when no log was made).
    // With a setter, every member goes to it instead of the record's Set.
    std::string Import(const std::string& content, std::vector<FakeRecord>& out, const MemberSetter& setter = nullptr)
    {
        WriteAll("in.csv", content);
        CCsvFile csv, log;
        EXPECT_TRUE(csv.OpenRead("in.csv"));
        EXPECT_TRUE(log.OpenLog());
        CsvImportLog io{csv, log, EnglishMessage};
        const auto cols = Columns(CsvDirection::Import);
        while (csv.ReadLine()) {
            FakeRecord r;
            // Each line gets a fresh record, and it is kept only when the line is accepted; a
            // dropped key or an empty line returns false and the partly filled record goes away.
            // With a setter the kept record holds defaults, since nothing writes to it.
            if (ReadCsvRecordLine(io, cols, setter ? setter : [&r](uint16_t id, MemberValue* v) { return r.Set(id, v); }))
                out.push_back(r);
        }
        csv.Close();
        // CloseLog tells whether a log file was made. Without one there is no name to read, and
        // the empty string stands for an import without complaints.
        const bool made = log.CloseLog(0);
        return made ? ReadAll(log.GetCreatedName()) : std::string();
    }

    fs::path m_old, m_dir;
    std::vector<std::string> m_shown;
    LogLauncher m_oldLauncher;
    LogClock m_oldClock;
    CFieldDescArray m_descs;
    CFieldAttrList m_attrs;
};

// Builds an expected record; price and stock are given in ten-thousandths, and a name over 8
// characters is cut just as Set cuts it.
FakeRecord Rec(uint32_t n, const char* name, int64_t price, int64_t stock)
{
    FakeRecord r;
    r.number = n;
    std::memcpy(r.name, name, std::min<size_t>(std::strlen(name), 8));
    r.price = price;
    r.stock = stock;
    return r;
}

} // namespace

TEST_F(CsvImportTest, ColumnsFollowTheAttributesAndTheShorterList)
{
    // Index 2 is the price and index 3 the stock. Turning off one direction for each leaves
    // members 1, 2, 4 for export and 1, 2, 3 for import, which shows that the directions are
    // judged separately.
    m_attrs.GetAt(2)->SetExport(ATTR_OFF);
    m_attrs.GetAt(3)->SetImport(ATTR_OFF);
    auto ex = Columns(CsvDirection::Export);
    auto im = Columns(CsvDirection::Import);
    ASSERT_EQ(ex.size(), 3u);
    EXPECT_EQ(ex[2].memberId, 4);
    ASSERT_EQ(im.size(), 3u);
    EXPECT_EQ(im[2].memberId, 3);
    // The key's state is locked on, not plainly on, and it still counts as a column.
    EXPECT_EQ(im[0].importState, ATTR_LOCKED_ON);

    // An inactive descriptor takes no part.
    m_descs.GetAt(1)->SetActive(0);
    EXPECT_EQ(Columns(CsvDirection::Export).size(), 2u);

    // More descriptors than attributes (or the reverse): only common positions.
    m_descs.Add(new CFieldDesc(9, MT_BYTE, 1, "Extra"));
    // The fifth descriptor has no attribute at its position, so the count stays at 2: the number
    // and the stock, with the name still inactive.
    EXPECT_EQ(Columns(CsvDirection::Export).size(), 2u);
    CFieldAttrList shortList;
    const EcrAttrRow one[] = {{1, 1, 5, 4, 1, 3, 3, 3, 3, 3}};
    shortList.BuildFromEcrAttributes(0, 0, 1, one);
    EXPECT_EQ(BuildCsvColumns(m_descs.GetSize(), [this](int i) { return m_descs.GetAt(i); }, &shortList,
                              CsvDirection::Export).size(), 1u);
    // Without an attribute list there is no common position, so the result is empty and not every
    // descriptor.
    EXPECT_TRUE(BuildCsvColumns(4, [this](int i) { return m_descs.GetAt(i); }, nullptr,
                                CsvDirection::Export).empty());
}

TEST_F(CsvImportTest, ExportWritesTheLineFormat)
{
    CCsvFile csv;
    ASSERT_TRUE(csv.OpenWrite("out.csv", false));
    const auto cols = Columns(CsvDirection::Export);
    const FakeRecord recs[] = {Rec(1, "Milk", 125000, 125000), Rec(4000, "a;\"b", 123456, -5)};
    for (const FakeRecord& r : recs)
        EXPECT_TRUE(WriteCsvRecordLine(csv, cols, [&r](uint16_t id, MemberValue* v) { return r.Get(id, v); }));
    csv.Close();
    // Texts are quoted and numbers are not, and a separator or quote inside a text goes out as it
    // is, without doubling. A price has two decimals and is rounded (123456 is 12.3456, written
    // 12.35), while a stock keeps four, so -5 becomes -0.0005.
    EXPECT_EQ(ReadAll("out.csv"), "1;\"Milk\";12.50;12.5000\r\n4000;\"a;\"b\";12.35;-0.0005\r\n");
}

TEST_F(CsvImportTest, ExportThenImportGivesTheSameRecords)
{
    // These prices are whole hundredths, such as 99999900 for 9999.99, because the export rounds
    // to two decimals and a finer price would not come back equal. 999999 is the highest key Set
    // accepts.
    const std::vector<FakeRecord> recs = {Rec(1, "Milk", 125000, 125000), Rec(2, "", 0, 0),
                                          Rec(999999, "Bread 1", 99999900, -120000)};
    {
        // The writer lives in this block so that it is destroyed, and the file complete, before
        // ReadAll opens it below.
        CCsvFile csv;
        ASSERT_TRUE(csv.OpenWrite("round.csv", false));
        const auto cols = Columns(CsvDirection::Export);
        for (const FakeRecord& r : recs)
            WriteCsvRecordLine(csv, cols, [&r](uint16_t id, MemberValue* v) { return r.Get(id, v); });
    }
    std::vector<FakeRecord> back;
    EXPECT_EQ(Import(ReadAll("round.csv"), back), "");
    EXPECT_EQ(back, recs);
    EXPECT_TRUE(m_shown.empty());   // all lines valid: no log file, no viewer
    EXPECT_FALSE(fs::exists("2008_02_03__09_05_07.log"));
}

TEST_F(CsvImportTest, FieldsQuotesAndShortLines)
{
    std::vector<FakeRecord> got;
    const std::string log = Import("1;\"A\"\r\n"
                                   "12;5\r\n"
                                   "3;X;1.5;2\r\n"
                                   "\r\n"                  // empty: skipped, not logged
                                   "4;\"Long name here\";7\n",
                                   got);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], Rec(1, "A", 0, 0));
    EXPECT_EQ(got[1], Rec(12, "5", 0, 0));
    EXPECT_EQ(got[2], Rec(3, "X", 15000, 20000));
    EXPECT_EQ(got[3], Rec(4, "Long nam", 70000, 0));   // text cut at the member's 8
    // Missing members are logged under one heading per line.
    EXPECT_EQ(log,
              "Error on line 1, record number 1:\r\n"
              " - Atribute \"Price\" (3) not found.\r\n"
              " - Line 1 contains data: '1;\"A\"'\r\n"
              "Error on line 2, record number 12:\r\n"
              " - Atribute \"Price\" (3) not found.\r\n"
              " - Line 2 contains data: '12;5'\r\n"
              "Error on line 5, record number 4:\r\n"
              " - Atribute \"Stock\" (4) not found.\r\n"
              " - Line 5 contains data: '4;\"Long name here\";7'\r\n");
    EXPECT_EQ(m_shown, (std::vector<std::string>{"2008_02_03__09_05_07.log"}));
}

TEST_F(CsvImportTest, TrailingSeparatorLeavesTheNextMemberNotFound)
{
    // Nothing after the last separator means that the stock is missing, not empty. An empty field
    // with another one behind it is different: it reads as 0 and is not logged.
    std::vector<FakeRecord> got;
    const std::string log = Import("5;\"N\";1.00;\r\n", got);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], Rec(5, "N", 10000, 0));
    EXPECT_NE(log.find(" - Atribute \"Stock\" (4) not found."), std::string::npos);
}

TEST_F(CsvImportTest, BadKeyDropsTheLineWithItsLogLines)
{
    std::vector<FakeRecord> got;
    // Three ways to lose a line: a key that is no number, a key below the limit of 1, and an empty
    // key, which counts as a wrong number and not as a missing member. The fourth line shows that
    // the import goes on afterwards.
    const std::string log = Import("x1;\"A\";1;1\r\n"
                                   "0;\"B\";1;1\r\n"
                                   ";\"C\";1;1\r\n"
                                   "7;\"D\";1;1\r\n",
                                   got);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].number, 7u);
    EXPECT_EQ(log,
              "Can not import line 1. Wrong record number \"x1\".\r\n"
              " - Line 1 contains data: 'x1;\"A\";1;1'\r\n"
              "Can not import line 2. Record number 0 is out of range.\r\n"
              " - Line 2 contains data: '0;\"B\";1;1'\r\n"
              "Can not import line 3. Wrong record number \"\".\r\n"
              " - Line 3 contains data: ';\"C\";1;1'\r\n");
}

TEST_F(CsvImportTest, TwoBadOptionalMembersShareOneHeading)
{
    std::vector<FakeRecord> got;
    // The price reads as a number but falls below Set's limit of 0, while "12a" is no number at
    // all, so the two messages differ. Neither costs the record, which is kept with zeros.
    const std::string log = Import("9;\"Z\";-1.5;12a\r\n", got);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], Rec(9, "Z", 0, 0));
    EXPECT_EQ(log,
              "Error on line 1, record number 9:\r\n"
              " - Value \"-1.5\" of attribute \"Price\" (3) is out of range.\r\n"
              " - Bad (incorrect) value \"12a\" of attribute \"Stock\" (4).\r\n");
}

TEST_F(CsvImportTest, UserDataIsNotExpandedAsPlaceholders)
{
    std::vector<FakeRecord> got;
    // The values themselves look like placeholders. If a filled-in value were searched again, %L
    // would turn into 1 here; the log has to show the field as it stood in the file.
    const std::string log = Import("%L%R;\"%a\";x%a%n%v;1\r\n", got);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(log,
              "Can not import line 1. Wrong record number \"%L%R\".\r\n"
              " - Line 1 contains data: '%L%R;\"%a\";x%a%n%v;1'\r\n");
    got.clear();
    // A valid key is needed to get past the key check and reach the message about a member's
    // value.
    const std::string log2 = Import("3;\"%a\";x%a%n%v;1\r\n", got);
    EXPECT_NE(log2.find(" - Bad (incorrect) value \"x%a%n%v\" of attribute \"Price\" (3)."), std::string::npos)
        << log2;
}

TEST_F(CsvImportTest, OverlongNumberFieldIsABadValue)
{
    std::vector<FakeRecord> got;
    // 200 digits exceed any 64-bit number. The field has to be reported as incorrect, without
    // wrapping into some price that fits.
    const std::string log = Import("3;\"a\";" + std::string(200, '9') + ";1\r\n", got);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].price, 0);
    EXPECT_NE(log.find("Bad (incorrect) value"), std::string::npos);
}

// A number field that is not one number (a second separator, a stray
// character, a sign inside it) is refused for its member with a line in the
// log, as other bad values are; the record keeps the member's default. The
// forms the export writes and the user types still read as before.
TEST_F(CsvImportTest, ANumberFieldThatIsNotOneNumberIsRefusedAndLogged)
{
    const char* const notNumbers[] = {"1.2.3", "1,2,3", "1.2,3", "1..2", "12a", "1 2", " 12", "12 ",
                                      "1-2",   "--1",   "1.-2",  "+5",   "0x10", "1e3"};
    for (const char* text : notNumbers) {
        SCOPED_TRACE(text);
        // Each text is tried as price and as stock, with a plain "1" in the other column, so that
        // the one expected log line can come from nowhere else.
        for (int column = 3; column <= 4; ++column) {
            const std::string price = column == 3 ? text : "1";
            const std::string stock = column == 4 ? text : "1";
            std::vector<FakeRecord> got;
            const std::string log = Import("8;\"N\";" + price + ";" + stock + "\r\n", got);
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(column == 3 ? got[0].price : got[0].stock, 0);
            const std::string line = std::string(" - Bad (incorrect) value \"") + text + "\" of attribute \"" +
                                     (column == 3 ? "Price\" (3)." : "Stock\" (4).");
            // Comparing the whole log also proves that a refused field is reported once and that
            // its spaces are kept, as in " 12".
            EXPECT_EQ(log, "Error on line 1, record number 8:\r\n" + line + "\r\n");
        }
    }

    // Point and comma both serve as the decimal separator, and digits may be missing on one side:
    // ".5" gives 5000 and "7." gives 70000. An empty price reads as 0 without a log line.
    const struct {
        const char* price;
        const char* stock;
        int64_t wantPrice, wantStock;
    } numbers[] = {
        {"12", "-3.25", 120000, -32500}, {"1.5", "1,5", 15000, 15000}, {"0,0012", "-0.5", 12, -5000},
        {".5", "7.", 5000, 70000},       {"", "-12", 0, -120000},
    };
    for (const auto& n : numbers) {
        SCOPED_TRACE(std::string(n.price) + " " + n.stock);
        std::vector<FakeRecord> got;
        const std::string log = Import(std::string("8;\"N\";") + n.price + ";" + n.stock + "\r\n", got);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].price, n.wantPrice);
        EXPECT_EQ(got[0].stock, n.wantStock);
        EXPECT_EQ(log, "");
    }

    // A member that takes a text without looking at it never sees one that
    // is not a number: the import refuses it first.
    std::vector<std::string> offered;
    std::vector<FakeRecord> got;
    // This setter accepts whatever it gets, so the refusal of "1.2.3" can't come from it. Member 3
    // is missing from the offered list, while member 4 behind it is still offered.
    const std::string log = Import("8;\"N\";1.2.3;2\r\n", got, [&offered](uint16_t id, MemberValue* v) {
        offered.push_back(std::to_string(id) + "=" + ValueToText(*v, false));
        return RC_OK;
    });
    EXPECT_EQ(offered, (std::vector<std::string>{"1=8", "2=N", "4=2"}));
    EXPECT_NE(log.find(" - Bad (incorrect) value \"1.2.3\" of attribute \"Price\" (3)."), std::string::npos) << log;
}

TEST(CsvNumberText, MatchesTheMemberTextForm)
{
    // The export writes numbers without printf where that gives the same
    // digits; every value here must read exactly as ValueToText reads it.
    std::vector<int64_t> values = {0, 1, -1, 49, 50, 51, 99, 100, 125, 150, 12345, 123456, -123456, -10, -50, -49,
                                   9999999999999, -9999999999999, 99999999999, (int64_t{1} << 44) - 1,
                                   int64_t{1} << 44, (int64_t{1} << 48) + 7, INT64_MAX, INT64_MIN};
    // A xorshift generator with a fixed start, so a failure repeats in the next run. The start
    // must not be 0, because the shifts would then yield 0 for ever.
    uint64_t x = 88172645463325252ull;
    for (int i = 0; i < 20000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        // One value spread over about plus or minus 10^13 and one between -1000 and 999, where
        // signs and leading zeros matter most.
        values.push_back(static_cast<int64_t>(x % 20000000000000ull) - 10000000000000);
        values.push_back(static_cast<int64_t>(x % 2000) - 1000);
    }
    for (int64_t v : values) {
        for (uint16_t type : {MT_AMOUNT, MT_QUANTITY, MT_BARCODE}) {
            CMemberValueBuf m;
            FillMemberValue(m, type, 8, &v, 8);
            std::string fast;
            // For the 8-byte types FastNumberText may decline a value by returning false; its text
            // is compared only when it accepts. The short types below must be accepted without
            // exception.
            if (FastNumberText(m, fast)) {
                ASSERT_EQ(fast, ValueToText(m, false)) << "type " << type << " value " << v;
            }
        }
        // Keeps the low 32 bits of the value, so negative and large inputs also give useful
        // patterns for the short types.
        const uint32_t small = static_cast<uint32_t>(v);
        for (uint16_t type : {MT_BYTE, MT_WORD, MT_DWORD, MT_DEC2}) {
            const uint16_t len = type == MT_BYTE ? 1 : type == MT_DWORD ? 4 : 2;
            CMemberValueBuf m;
            FillMemberValue(m, type, len, &small, len);
            std::string fast;
            ASSERT_TRUE(FastNumberText(m, fast));
            ASSERT_EQ(fast, ValueToText(m, false)) << "type " << type << " value " << small;
        }
    }
    CMemberValueBuf text;
    FillMemberValue(text, MT_TEXT, 3, "abc", 3);
    std::string out;
    // A text member has no number form, so the caller must be told to take another way.
    EXPECT_FALSE(FastNumberText(text, out));
}
