// The fiscal core parameters and the master currency settings: one member
// table under two set types, its defaults by language, member rules, the
// register parameters each type carries and the data file.
#include "params/FiscCore/FiscCoreSet.h"

#include "comm/EcrModel.h"
#include "records/DataFile.h"
#include "records/Language.h"
#include "records/TableFactory.h"
#include "tests/records/FileMembers.h"
#include "tests/records/TestFiles.h"
#include "tests/params/ParamsTestKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace paramstest;
namespace fs = std::filesystem;

// Checks two set types built on one member table, where they agree (defaults, file order, file
// contents) and where they differ (the register parameters each carries). A test makes a table by
// type, works on its single record and, for the file tests, saves it, sometimes changes the saved
// bytes, and opens the result in a fresh table. The types have to be registered before a table is
// made. The language is a global that one test changes, so the fixture keeps the old value and
// puts it back, and it also removes the test directory and withdraws both types.
class FiscCore : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(RegisterFiscCoreSets(nullptr));
        m_language = g_nLanguage;
        m_dir = fs::temp_directory_path() / "casmira-fisccore";
        fs::create_directories(m_dir);
    }
    // The language and the registered types outlive a test, so both are put back here; otherwise
    // tests that run later in the same program would see the last language tried and these two
    // types.
    void TearDown() override
    {
        g_nLanguage = m_language;
        fs::remove_all(m_dir);
        WithdrawSets({TT_FISC_CORE, TT_MASTER_CURRENCY});
    }
    fs::path Path(const std::string& name) const { return m_dir / name; }

    int m_language = 0;
    fs::path m_dir;
};

TEST_F(FiscCore, DefaultsFollowTheLanguage)
{
    // One expected value for each of three language groups. The columns are 64 bits wide because
    // limits such as 45000000000000000 do not fit in 32.
    struct Case {
        uint16_t member;
        int64_t english, czech, romanian;
    } cases[] = {
        {FCP_PRICE_DECIMALS, 2, 1, 2},   {FCP_TAX_DECIMALS, 2, 1, 2},     {FCP_TOTAL_DECIMALS, 2, 1, 2},
        {FCP_DISPLAY_DECIMALS, 2, 2, 2}, {FCP_TAX_ROUNDING, 0, 2, 0},     {FCP_NEGATIVE_DRAWER, 1, 1, 0},
        {FCP_TEXT_POSITION, 1, 0, 0},    {FCP_EXCHANGE_RATE, 900, 42231, 900},
        {FCP_UNIT_PRICE_DECIMALS, 255, 255, 255}, {FCP_RATE_FORMAT, 255, 255, 255},
        {FCP_SEC_ACTIVE, 1, 1, 1},       {FCP_QTY_DECIMALS, 3, 3, 3},     {FCP_DAILY_REPORT, 0, 0, 24},
        {FCP_TRAINING_PRINTING, 1, 1, 1}, {FCP_NEGATIVE_DAILY, 0, 0, 2},  {FCP_RECEIPT_COUNTING, 0, 0, 3},
        {FCP_NEGATIVE_SALE, 0, 0, 0},    {FCP_NON_FISCAL_CHAR, 0, 0, 1},  {FCP_RECEIPT_HEIGHT, 1, 1, 1},
        {FCP_HARDWARE_VALUE, 1, 1, 1},   {FCP_INTERNAL_DISPLAY, 1, 1, 1}, {FCP_INTERRUPTED_REPORT, 1, 0, 1},
        {FCP_REPORT_PRINTING, 1, 1, 1},  {FCP_REPORT_DECIMALS, 4, 4, 4},
        {FCP_LIMIT_QUANTITY, 1000000000, 1000000000, 1000000000},
        {FCP_LIMIT_UNIT_PRICE, 10000000000000, 10000000000000, 10000000000000},
        {FCP_LIMIT_PLU_TOTAL, 10000000000000, 10000000000000, 10000000000000},
        {FCP_LIMIT_SALE, 100000000000000, 100000000000000, 100000000000000},
        {FCP_LIMIT_DAILY, 100000000000000, 100000000000000, 100000000000000},
        {FCP_LIMIT_GT, 45000000000000000, 45000000000000000, 45000000000000000},
        {FCP_TAX_INFO, 1, 1, 1},         {FCP_DECIMAL_SEPARATOR, 0, 1, 1}, {FCP_DISPLAY_THOUSANDS, 1, 1, 1},
        {FCP_DATE_FORMAT, 1, 0, 0},      {FCP_TAX_ASSIGNMENT, 1, 1, 2},   {FCP_DUPLICATE_TITLE, 1, 0, 0},
        {FCP_PLU_NUMBER, 0, 0, 1},       {FCP_EQUALS_SIGN, 1, 1, 0},      {FCP_PRINT_COURSE, 1, 1, 1},
        {FCP_PRINT_SIDE, 0, 0, 0},
    };
    // Languages 2 and 4 have columns of their own; 0 and 7 both stand for the rest and expect the
    // English values and the dollar sign.
    struct Language {
        int number;
        const char* currency;
    } languages[] = {{0, "$"}, {2, "K\xC8"}, {4, "LEI"}, {7, "$"}};
    for (const Language& l : languages) {
        SCOPED_TRACE(l.number);
        // Set before Make, because the defaults under test are those a new record is given under
        // this language.
        g_nLanguage = l.number;
        for (int type : {TT_FISC_CORE, TT_MASTER_CURRENCY}) {
            auto t = Make(type);
            ASSERT_TRUE(t);
            CMemberRecord& r = Rec(*t);
            for (const Case& c : cases) {
                // Language 2 takes the Czech column, 4 the Romanian, any other number the English
                // one. The exchange rate is thus expected as 42231 under 2 and as 900 under 0, 4
                // and 7.
                const int64_t want = l.number == 2 ? c.czech : l.number == 4 ? c.romanian : c.english;
                EXPECT_EQ(want, r.Number(c.member)) << "member " << c.member;
            }
            EXPECT_EQ(l.currency, r.Text(FCP_CURRENCY_TEXT));
            // The second currency and the zeroed password are expected alike under each language
            // tried.
            EXPECT_EQ("EUR", r.Text(FCP_SEC_CURRENCY_TEXT));
            EXPECT_EQ(Bytes(kFiscCorePasswordLen, 0), Get(r, FCP_PASSWORD));
        }
    }
}

TEST_F(FiscCore, BothTypesAreOneRecordOfTheSameMembers)
{
    for (int type : {TT_FISC_CORE, TT_MASTER_CURRENCY}) {
        SCOPED_TRACE(type);
        auto t = Make(type);
        ASSERT_TRUE(t);
        EXPECT_EQ(type, t->GetType());
        ExpectNewSetFile(*t, "*noname*.fcp", "fcp");
        CMemberRecord& r = Rec(*t);
        EXPECT_TRUE(r.Members().CheckLayout());
        // File order: 0-10, 79, 11-18, 19, 80, 20-75, 76, then 78.
        std::vector<uint16_t> want;
        // Builds the order in runs, since 79 and 80 stand among lower ids and 77 has no place: 11
        // + 1 + 9 + 1 + 57 + 1 = 80 descriptions.
        for (uint16_t id = 0; id <= 10; ++id)
            want.push_back(id);
        want.push_back(79);
        for (uint16_t id = 11; id <= 19; ++id)
            want.push_back(id);
        want.push_back(80);
        for (uint16_t id = 20; id <= 76; ++id)
            want.push_back(id);
        want.push_back(78);
        // Has to stop the test on a mismatch, since the loop below indexes the expected list by
        // the table's own count.
        ASSERT_EQ(static_cast<int>(want.size()), t->GetFieldCount());
        for (int i = 0; i < t->GetFieldCount(); ++i)
            EXPECT_EQ(want[static_cast<size_t>(i)], t->GetFieldDesc(i)->GetId()) << "descriptor " << i;
        EXPECT_EQ(79, t->GetFieldDesc(11)->GetId()) << "the twelfth";
        ResultCode rc = RC_OK;
        // The print side exists in the record, where Number and SetNumber reach it, but is refused
        // by id like 81, the first id past the highest, and 200.
        for (uint16_t id : {uint16_t(FCP_PRINT_SIDE), uint16_t(81), uint16_t(200)}) {
            Get(r, id, &rc);
            EXPECT_EQ(RC_NO_ATTRIBUTE, rc) << id;
            EXPECT_EQ(RC_NO_ATTRIBUTE, SetValue(r, id, MT_BYTE, {1})) << id;
        }
        // A set has one record and no key, so a result code comes back in the key's place; hence
        // the cast.
        EXPECT_EQ(static_cast<uint32_t>(RC_NOT_SUPPORTED), r.GetKey());
    }
}

TEST_F(FiscCore, MemberRules)
{
    auto t = Make(TT_FISC_CORE);
    CMemberRecord& r = Rec(*t);
    // The quantity limit: kept / 10, answered x 10, taken / 10 toward zero.
    EXPECT_EQ(LE(10000000000, 8), Get(r, FCP_LIMIT_QUANTITY));
    EXPECT_EQ(RC_OK, SetValue(r, FCP_LIMIT_QUANTITY, MT_QUANTITY, LE(5000000, 8)));
    EXPECT_EQ(500000, r.Number(FCP_LIMIT_QUANTITY));
    // Division toward zero: -129 becomes -12, where rounding down would give -13. The last digit
    // is lost, so reading answers -120 and not the value sent.
    EXPECT_EQ(RC_OK, SetValue(r, FCP_LIMIT_QUANTITY, MT_QUANTITY, LE(-129, 8)));
    EXPECT_EQ(-12, r.Number(FCP_LIMIT_QUANTITY));
    EXPECT_EQ(LE(-120, 8), Get(r, FCP_LIMIT_QUANTITY));
    // The amounts are eight-byte amounts.
    for (uint16_t id : {FCP_EXCHANGE_RATE, FCP_LIMIT_UNIT_PRICE, FCP_LIMIT_GT}) {
        EXPECT_EQ(RC_OK, SetValue(r, id, MT_AMOUNT, LE(123456789012, 8))) << id;
        EXPECT_EQ(123456789012, r.Number(id)) << id;
        EXPECT_EQ(LE(123456789012, 8), Get(r, id)) << id;
    }
    // Value sets: others answer 10021 and change nothing.
    struct Case {
        // Here kept is what the member holds after the attempt. The rows run in order on one
        // record, so a refused value must leave what the row before it stored: 3 is taken, then 4
        // is refused and 3 remains.
        uint16_t member;
        int64_t value;
        ResultCode rc;
        int64_t kept;
    } cases[] = {
        {FCP_UNIT_PRICE_DECIMALS, 3, RC_OK, 3},    {FCP_UNIT_PRICE_DECIMALS, 4, RC_OUT_OF_RANGE, 3},
        {FCP_UNIT_PRICE_DECIMALS, 255, RC_OK, 255}, {FCP_UNIT_PRICE_DECIMALS, 0, RC_OK, 0},
        {FCP_UNIT_PRICE_DECIMALS, 254, RC_OUT_OF_RANGE, 0},
        {FCP_RATE_FORMAT, 1, RC_OK, 1},            {FCP_RATE_FORMAT, 2, RC_OUT_OF_RANGE, 1},
        {FCP_RATE_FORMAT, 3, RC_OUT_OF_RANGE, 1},  {FCP_RATE_FORMAT, 255, RC_OK, 255},
        {FCP_RATE_FORMAT, 0, RC_OK, 0},
    };
    for (const Case& c : cases) {
        // The cast is needed because the braces refuse to narrow a 64-bit value; it leaves 255 as
        // the byte FF.
        EXPECT_EQ(c.rc, SetValue(r, c.member, MT_BYTE, {static_cast<uint8_t>(c.value)}))
            << c.member << " = " << c.value;
        EXPECT_EQ(c.kept, r.Number(c.member)) << c.member << " = " << c.value;
    }
    // Pins the number behind the name, which the cases above compare only by name.
    EXPECT_EQ(10021, RC_OUT_OF_RANGE);
    // Texts are cut at their length.
    struct Text {
        uint16_t member;
        size_t length;
    } texts[] = {{FCP_CURRENCY_TEXT, 3}, {FCP_SEC_CURRENCY_TEXT, 3}, {FCP_PASSWORD, 33}};
    for (const Text& c : texts) {
        // Five characters too many. Eight Q's sent to a currency text answer RC_OK and leave
        // three.
        const std::string longer(c.length + 5, 'Q');
        EXPECT_EQ(RC_OK, SetValue(r, c.member, MT_TEXT, Bytes(longer.begin(), longer.end())));
        EXPECT_EQ(std::string(c.length, 'Q'), r.Text(c.member));
    }
}

TEST_F(FiscCore, RegisterParametersOfEachType)
{
    struct Case {
        // The rows are a sample, while count is the full number. For the fiscal core, ids 0 to 80
        // less the 20 unsent ones leave 61. Members 0 to 10 are unsent there because the master
        // currency type carries them, as its 11 parameters.
        int type;
        int count;
        std::vector<RegisterRow> rows;
        std::vector<uint16_t> unsent;
    } cases[] = {
        {TT_FISC_CORE, 61,
         {{51, 11, MT_AMOUNT, 8, kParamOn},   {59, 19, MT_BYTE, 1, kParamOn},    {621, 80, MT_BYTE, 1, kParamOn},
          {101, 20, MT_BYTE, 1, kParamOn},    {103, 22, MT_BYTE, 1, kParamOn},   {105, 23, MT_BYTE, 1, kParamOn},
          {106, 24, MT_BYTE, 1, kParamOn},    {109, 27, MT_BYTE, 1, kParamOn},   {111, 28, MT_BYTE, 1, kParamOn},
          {113, 30, MT_BYTE, 1, kParamOn},    {114, 78, MT_BYTE, 1, kParamOn},   {352, 31, MT_BYTE, 1, kParamOn},
          {356, 35, MT_BYTE, 1, kParamOn},    {451, 36, MT_BYTE, 1, kParamOn},   {455, 40, MT_BYTE, 1, kParamOn},
          {457, 46, MT_BYTE, 1, kParamOn},    {458, 47, MT_BYTE, 1, kParamOn},   {459, 41, MT_BYTE, 1, kParamOff},
          {462, 44, MT_BYTE, 1, kParamOff},   {501, 48, MT_BYTE, 1, kParamOn},   {503, 50, MT_BYTE, 1, kParamOn},
          {551, 51, MT_QUANTITY, 8, kParamOn}, {552, 52, MT_AMOUNT, 8, kParamOn}, {556, 56, MT_AMOUNT, 8, kParamOn},
          {601, 57, MT_BYTE, 1, kParamOn},    {603, 59, MT_BYTE, 1, kParamOn},   {610, 66, MT_BYTE, 1, kParamOn},
          {612, 67, MT_BYTE, 1, kParamOn},    {619, 74, MT_BYTE, 1, kParamOn}},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 25, 26, 45, 49, 58, 75, 76, 77, 79}},
        {TT_MASTER_CURRENCY, 11,
         {{1, 0, MT_BYTE, 1, kParamOn}, {10, 9, MT_BYTE, 1, kParamOn}, {11, 10, MT_TEXT, 3, kParamOn}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const EcrAttrRow* rows = nullptr;
        int count = 0;
        ASSERT_TRUE(FindTableEcrRows(c.type, kEcrKindParameters, false, &rows, &count));
        ASSERT_EQ(c.count, count);
        // The type's descriptor states the number of rows as well, and the two have to stay equal
        // when a row is added.
        EXPECT_EQ(c.count, FindTableTypeDesc(c.type)->ecr.rows);
        std::map<uint16_t, EcrAttrRow> byParameter;
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(1u, +rows[i].use);
            // The transmit state is not in this list. The sample rows above bring a state of their
            // own, which is kParamOff for 459 and 462.
            for (int8_t state : {rows[i].display, rows[i].print, rows[i].receive, rows[i].report})
                EXPECT_EQ(kParamOn, state) << rows[i].fieldId;
            // A parameter that occurs twice would overwrite its earlier row, leaving the map
            // smaller than count; the size check after the loop catches that.
            byParameter[+rows[i].fieldId] = rows[i];
            for (uint16_t m : c.unsent)
                EXPECT_NE(m, +rows[i].memberId) << "parameter " << rows[i].fieldId;
            if (c.type == TT_MASTER_CURRENCY) {
                // The master currency rows are dense and in order: row 0 is parameter 1 for member
                // 0, row 10 is parameter 11 for member 10.
                EXPECT_EQ(i + 1, +rows[i].fieldId);
                EXPECT_EQ(i, +rows[i].memberId);
            }
        }
        EXPECT_EQ(static_cast<size_t>(count), byParameter.size()) << "each parameter once";
        ExpectRegisterRows(byParameter, c.rows);
    }
}

// Every member but the password and the print side goes through a file and
// back; the password's bytes are zeros in every file, whatever the record holds.
TEST_F(FiscCore, TheDataFileKeepsEveryMemberButThePassword)
{
    for (int type : {TT_FISC_CORE, TT_MASTER_CURRENCY}) {
        SCOPED_TRACE(type);
        auto t = Make(type);
        CMemberRecord& r = Rec(*t);
        const CMemberTable& members = r.Members();
        // Moves the members off their defaults so that a fresh table cannot pass by chance.
        // Value-set members are left out, because 255 + 7 + i is outside what they take; they get
        // accepted values after the loop.
        for (int i = 0; i < members.Count(); ++i) {
            const MemberRow& row = members.Row(i);
            if (row.type == MT_TEXT)
                r.SetText(row.id, std::string(row.length, static_cast<char>('a' + i % 26)));
            else if (row.rule != MR_VALUE_SET)
                r.SetNumber(row.id, row.def + 7 + i);
        }
        r.SetNumber(FCP_UNIT_PRICE_DECIMALS, 3);
        r.SetNumber(FCP_RATE_FORMAT, 1);
        // Set to 1, not its default 0, so that the 0 read back at the end proves the file did not
        // carry it.
        r.SetNumber(FCP_PRINT_SIDE, 1);
        // Replaces the letters the loop put there with a text that can be searched for in the
        // file's bytes.
        r.SetText(FCP_PASSWORD, "SECRET-PASSWORD");
        const auto path = Path("core" + std::to_string(type) + ".fcp");
        ASSERT_EQ(RC_OK, t->SaveFileAs(path.string(), 0));
        const std::string bytes = testfiles::ReadAll(path);
        testfiles::ExpectFileCarriesMembers(bytes, *t);
        EXPECT_EQ(std::string::npos, bytes.find("SECRET")) << "no password in a file";
        int fileType = -1;
        // Both types save with the extension fcp, so only the header can tell which set a file
        // holds. The start value -1 is neither type.
        ASSERT_EQ(RC_OK, GetFileDataType(path.string(), fileType));
        EXPECT_EQ(type, fileType) << "the header tells the set";

        auto back = Make(type);
        ASSERT_EQ(RC_OK, back->OpenFile(path.string()));
        CMemberRecord& b = Rec(*back);
        for (int i = 0; i < members.Count(); ++i) {
            const uint16_t id = members.Row(i).id;
            // These two are meant to differ after loading and are checked on their own below.
            if (id == FCP_PASSWORD || id == FCP_PRINT_SIDE)
                continue;
            EXPECT_EQ(Get(r, id), Get(b, id)) << "member " << id;
        }
        // Compares the limit as it is kept, besides the tenfold value Get answered in the loop.
        EXPECT_EQ(r.Number(FCP_LIMIT_QUANTITY), b.Number(FCP_LIMIT_QUANTITY)) << "through GetMember and SetMember";
        EXPECT_EQ("", b.Text(FCP_PASSWORD));
        EXPECT_EQ(0, b.Number(FCP_PRINT_SIDE)) << "no file carries the print side";
    }
}

// A file written before member 78 was kept: its 79 members load by id and
// 78 keeps its default.
TEST_F(FiscCore, AnOlderFileWithoutMemberSeventyEightLoads)
{
    auto t = Make(TT_FISC_CORE);
    CMemberRecord& r = Rec(*t);
    // Differs from the default 0 and is the last byte of the record, so it can be recognised there
    // before it is cut off.
    r.SetNumber(FCP_NEGATIVE_SALE, 2);
    r.SetNumber(FCP_LIMIT_QUANTITY, 4321);
    r.SetNumber(FCP_PRINT_COURSE, 0);
    r.SetText(FCP_SEC_CURRENCY_TEXT, "USD");
    const auto path = Path("new.fcp");
    ASSERT_EQ(RC_OK, t->SaveFileAs(path.string(), 0));
    std::string bytes = testfiles::ReadAll(path);
    // Header 12 bytes, 80 descriptions of 6, the record count, then the
    // record whose last byte is member 78's.
    const size_t descriptions = 12, last = descriptions + 79 * 6;
    // Member 78's description starts at 12 + 79 * 6 = 486: id 4E hex, type 3, length 1, low byte
    // first. The length 6 is given to the string because the literal contains zero bytes and would
    // otherwise end at the first.
    ASSERT_EQ(std::string("\x4e\x00\x03\x00\x01\x00", 6), bytes.substr(last, 6)) << "78 described last";
    bytes.erase(last, 6);
    // Byte 8 is the low byte of the description count. 80 and 79 both fit in it, so the three
    // bytes above stay zero.
    bytes[8] = 79;
    // Confirms that the byte about to go is member 78's. Description, count and value must all be
    // taken out, or the rest of the file would be read out of step.
    ASSERT_EQ(2, static_cast<uint8_t>(bytes.back()));
    bytes.pop_back();
    const auto old = Path("old.fcp");
    testfiles::WriteAll(old, bytes);
    auto back = Make(TT_FISC_CORE);
    ASSERT_EQ(RC_OK, back->OpenFile(old.string()));
    CMemberRecord& b = Rec(*back);
    // The default, not the 2 that was saved. The values checked below differ from their defaults,
    // so they can only have come from the file.
    EXPECT_EQ(0, b.Number(FCP_NEGATIVE_SALE));
    EXPECT_EQ(4321, b.Number(FCP_LIMIT_QUANTITY));
    EXPECT_EQ(0, b.Number(FCP_PRINT_COURSE));
    EXPECT_EQ("USD", b.Text(FCP_SEC_CURRENCY_TEXT));
}

// A file holding a value a value-set member does not take leaves that
// member as a new record has it; the others load.
TEST_F(FiscCore, AFileValueOutsideAValueSetLeavesTheMember)
{
    auto t = Make(TT_FISC_CORE);
    CMemberRecord& r = Rec(*t);
    // Values inside both sets, chosen so that the two bytes can be recognised at their places in
    // the file.
    r.SetNumber(FCP_UNIT_PRICE_DECIMALS, 2);
    r.SetNumber(FCP_RATE_FORMAT, 1);
    r.SetNumber(FCP_PRINT_COURSE, 0);
    const auto path = Path("values.fcp");
    ASSERT_EQ(RC_OK, t->SaveFileAs(path.string(), 0));
    std::string bytes = testfiles::ReadAll(path);
    // The record follows 12 header bytes, 80 descriptions and the count;
    // members 0-10 take 13 bytes, 79 is next; 80 follows 11-19 (8 + 6 + 3 + 1).
    const size_t record = 12 + 80 * 6 + 4;
    // The offsets are worked out by hand, so the old bytes are checked first; after a change of
    // layout the test stops here instead of altering some other member.
    ASSERT_EQ(2, bytes[record + 13]);
    ASSERT_EQ(1, bytes[record + 14 + 8 + 6 + 3 + 1]);
    // 7 and 2 are outside the two value sets.
    bytes[record + 13] = 7;
    bytes[record + 14 + 8 + 6 + 3 + 1] = 2;
    testfiles::WriteAll(path, bytes);
    auto back = Make(TT_FISC_CORE);
    back->OpenFile(path.string());
    // One bad value must not cost the record: it is still there, and the print course, saved as 0
    // against a default of 1, has loaded.
    ASSERT_EQ(1, back->GetRecordCount());
    // 255 is what a new record holds; neither the 2 saved at first nor the 7 put into the file may
    // appear.
    EXPECT_EQ(255, Rec(*back).Number(FCP_UNIT_PRICE_DECIMALS));
    EXPECT_EQ(255, Rec(*back).Number(FCP_RATE_FORMAT));
    EXPECT_EQ(0, Rec(*back).Number(FCP_PRINT_COURSE));
}

} // namespace
