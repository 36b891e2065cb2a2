// The parameter sets: their members and defaults, the register parameters
// that carry them, the text rules and the data file.
#include "params/LogFlags/LogFlagsSet.h"
#include "params/MemRanges/MemRangesSet.h"
#include "params/ProgMode/ProgModeSet.h"
#include "params/ServiceMode/ServiceModeSet.h"
#include "params/TextLogo/TextLogoSet.h"

#include "comm/EcrDevice.h"
#include "comm/EcrModel.h"
#include "comm/FunctionValues.h"
#include "records/DataFile.h"
#include "records/FieldDesc.h"
#include "records/Language.h"
#include "records/TableFactory.h"
#include "tests/records/FileMembers.h"
#include "tests/records/TestFiles.h"
#include "tests/params/ParamsTestKit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <utility>
#include <string>
#include <vector>

namespace {

using namespace paramstest;

// Drives five real parameter sets, and two made up here, through registration, the factory, member
// access, register rows and the data file. A test typically calls Make for a type, takes the
// single record with GetAt(0) and works on it through the kit's helpers. The registry of creators
// and row lists, g_nLanguage and the program mode clock are global, so a test can affect the next
// one. The fixture registers the five sets before each test and puts language and clock back
// afterwards. The two made-up sets are withdrawn by SetRowsScope instead. Language and clock must
// be set before Make.
class ParamSets : public ::testing::Test {
protected:
    // A fatal failure here skips the test body, so no test runs with a set unregistered. The
    // registrations are repeated for each test and must succeed again on types that are already
    // registered.
    void SetUp() override
    {
        ASSERT_TRUE(RegisterServiceModeSet(nullptr));
        ASSERT_TRUE(RegisterProgModeSet(nullptr));
        ASSERT_TRUE(RegisterLogFlagsSet(nullptr));
        ASSERT_TRUE(RegisterMemRangesSet(nullptr));
        ASSERT_TRUE(RegisterTextLogoSet(nullptr));
        m_language = g_nLanguage;
    }
    void TearDown() override
    {
        g_nLanguage = m_language;
        // Takes FixedMoment out again, so that later tests do not see its date.
        SetProgModeClock(nullptr);
    }

    int m_language = 0;
};

TEST_F(ParamSets, EachSetIsOneRecordWithoutKeyAndItsFileFacts)
{
    struct Case {
        int type;
        const char* path;
        const char* ext;
        // Also the first id past the end: ids run from 0 to members - 1, so for service mode 29 is
        // the last and 30 must be refused below.
        int members;
    } cases[] = {
        {TT_SERVICE_MODE, "*noname*.smp", "smp", 30},
        {TT_PROG_MODE, "*noname*.pmp", "pmp", 18},
        {TT_LOG_FLAGS, "*noname*.lfl", "lfl", 20},
        {TT_MEM_RANGES, "*noname*.mem", "mem", 40},
        {TT_TEXT_LOGO, "*noname*.lgo", "lgo", 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto t = Make(c.type);
        ASSERT_TRUE(t);
        ExpectNewSetFile(*t, c.path, c.ext);
        ASSERT_EQ(c.members, t->GetFieldCount());
        for (int i = 0; i < t->GetFieldCount(); ++i) {
            const CFieldDesc* d = t->GetFieldDesc(i);
            // Position and id must agree, or c.members would not be the first unused id that the
            // checks below rely on.
            EXPECT_EQ(i, d->GetId()) << "members in id order";
        }
        CRecord& r = *t->GetAt(0);
        EXPECT_TRUE(r.AsMemberRecord()->Members().CheckLayout());
        // With no key to give, GetKey answers the error code itself in the key's unsigned type,
        // hence the cast.
        EXPECT_EQ(static_cast<uint32_t>(RC_NOT_SUPPORTED), r.GetKey());
        EXPECT_EQ(RC_NOT_SUPPORTED, r.SetKey(1));
        ResultCode rc = RC_OK;
        // One past the last id, read and then written: both must be refused with the same code.
        Get(r, static_cast<uint16_t>(c.members), &rc);
        EXPECT_EQ(RC_NO_ATTRIBUTE, rc);
        EXPECT_EQ(RC_NO_ATTRIBUTE, SetValue(r, static_cast<uint16_t>(c.members), MT_BYTE, {1}));
    }
}

TEST_F(ParamSets, Defaults)
{
    g_nLanguage = 0;
    // Pair 19 of the memory ranges breaks the pattern of the others: its id and its value both
    // default to 0. That is why the loop at the end stops at pair 18.
    struct Case {
        int type;
        uint16_t member;
        int64_t value;
    } cases[] = {
        {TT_SERVICE_MODE, SMP_APP_MODE, 0},       {TT_SERVICE_MODE, SMP_DATE_SETTING, 1},
        {TT_SERVICE_MODE, SMP_OPEN_DRAWER, 1},    {TT_SERVICE_MODE, SMP_TRAINING_PRINTING, 1},
        {TT_SERVICE_MODE, SMP_BILL_ITEMS, 3},     {TT_SERVICE_MODE, SMP_DIRECT_KEY_STEP, 52},
        {TT_SERVICE_MODE, SMP_KEY_BEEP, 1},       {TT_SERVICE_MODE, SMP_FAST_BILL, 990},
        {TT_SERVICE_MODE, SMP_FONT_HEIGHT, 1},    {TT_SERVICE_MODE, SMP_JOURNAL_PRINT, 0},
        {TT_PROG_MODE, PMP_ECR_NUMBER, 1},        {TT_PROG_MODE, PMP_MULTIPLE_QTY, 1},
        {TT_PROG_MODE, PMP_FRACTIONAL_QTY, 1},    {TT_PROG_MODE, PMP_UNIT_PRICE, 0},
        {TT_PROG_MODE, PMP_IDLE_TIME, 20},        {TT_PROG_MODE, PMP_PAPER_TYPE, 0},
        {TT_LOG_FLAGS, LFL_WHERE, 0},             {TT_LOG_FLAGS, LFL_LAST_FLAG, 0},
        {TT_MEM_RANGES, MemRangeMember(0), 1000}, {TT_MEM_RANGES, MemRangeIdMember(1), 1},
        {TT_MEM_RANGES, MemRangeMember(1), 16},   {TT_MEM_RANGES, MemRangeMember(7), 500},
        {TT_MEM_RANGES, MemRangeMember(15), 160}, {TT_MEM_RANGES, MemRangeIdMember(18), 18},
        {TT_MEM_RANGES, MemRangeMember(17), 1},   {TT_MEM_RANGES, MemRangeIdMember(19), 0},
        {TT_MEM_RANGES, MemRangeMember(19), 0},
        {TT_TEXT_LOGO, TLG_TOP_PRINTED, 6},       {TT_TEXT_LOGO, TLG_BOTTOM_PRINTED, 1},
        {TT_TEXT_LOGO, TLG_TOP_JOURNAL, 0},       {TT_TEXT_LOGO, TLG_BOTTOM_JOURNAL, 0},
    };
    // One set per type, made at its first case and kept. The loop after the cases reads the memory
    // ranges set from here without making it, so the case list must hold at least one row of that
    // type.
    std::map<int, std::unique_ptr<CEditedTable>> tables;
    for (const Case& c : cases) {
        // For a new type operator[] inserts a null pointer. Because t is a reference, the
        // assignment below fills the map's entry and not a copy.
        auto& t = tables[c.type];
        if (!t)
            t = Make(c.type);
        EXPECT_EQ(c.value, Number(*t->GetAt(0), c.member)) << "type " << c.type << " member " << c.member;
    }
    // The set IDs of pairs 0-18 count up with the pair.
    for (uint16_t pair = 0; pair < 19; ++pair)
        EXPECT_EQ(pair, Number(*tables[TT_MEM_RANGES]->GetAt(0), MemRangeIdMember(pair)));
}

TEST_F(ParamSets, PromoTextsFollowTheLanguage)
{
    // Texts are compared byte for byte in a single-byte encoding. The literal is broken after \xF8
    // because the next letter, e, is a hex digit and would be read as part of the escape.
    // Languages 0 and 4 differ in punctuation only in the second text, so an exact match is needed
    // to tell them apart.
    struct Case {
        int language;
        const char* first;
        const char* second;
    } cases[] = {
        {0, "WELCOME", "I AM NORVA 900RK.THE BEST CASH REGISTER. HAVE A NICE DAY"},
        {2, "Vitajte",
         "Jsem Norva 900rk - najlep\x9A\xED registra\xE8n\xED pokladna. P\xF8"
         "eju p\xEC"
         "kn\xFD den"},
        {4, "BINE  ATI  VENIT", "I AM NORVA 900RK-THE BEST CASH REGISTER. HAVE A NICE DAY."},
    };
    for (const Case& c : cases) {
        // The language has to be in place before Make, because the new record's default texts
        // depend on it. A fresh set is therefore made for each language.
        g_nLanguage = c.language;
        auto t = Make(TT_PROG_MODE);
        EXPECT_EQ(c.first, Text(*t->GetAt(0), PMP_PROMO1)) << c.language;
        EXPECT_EQ(c.second, Text(*t->GetAt(0), PMP_PROMO2)) << c.language;
    }
}

// std::tm counts years from 1900 and months from 0, so 126 is 2026 and 1 is February, while days
// count from 1. Day, month, hour, minute and second are all below 10, which makes a missing
// leading zero show up in the expected texts.
std::tm FixedMoment()
{
    std::tm t{};
    t.tm_year = 126;   // 3 February 2026, 09:05:07
    t.tm_mon = 1;
    t.tm_mday = 3;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 7;
    return t;
}

TEST_F(ParamSets, ProgramModeDateAndTimeAreSixDigitsFromTheClock)
{
    // Installed before the set is made, so the new record cannot pick up the real time.
    SetProgModeClock(&FixedMoment);
    auto t = Make(TT_PROG_MODE);
    CRecord& r = *t->GetAt(0);
    // Day, month, then the last two digits of the year: 3, 2 and 2026 give 03 02 26.
    EXPECT_EQ("030226", Text(r, PMP_DATE));
    EXPECT_EQ("090507", Text(r, PMP_TIME));
    // The member sends its six digits as characters, with no terminating zero after them.
    EXPECT_EQ((Bytes{'0', '9', '0', '5', '0', '7'}), Get(r, PMP_TIME));

    // Only six characters are taken; anything else answers 1 and keeps them.
    for (const char* bad : {"12345", "1234567", ""}) {
        EXPECT_EQ(RC_FAILED, SetText(r, PMP_TIME, bad)) << bad;
        EXPECT_EQ(RC_FAILED, SetText(r, PMP_DATE, bad)) << bad;
    }
    // The refused texts must leave the old value whole, with no part of them written.
    EXPECT_EQ("090507", Text(r, PMP_TIME));
    EXPECT_EQ(RC_OK, SetText(r, PMP_TIME, "235959"));
    EXPECT_EQ("235959", Text(r, PMP_TIME));
    // The cast is valid because this set's records are CProgModeRecord. The typed setter must keep
    // the same rule as SetMember: four characters are refused, six are taken.
    auto* record = static_cast<CProgModeRecord*>(&r);
    EXPECT_EQ(RC_FAILED, record->SetDate("0102"));
    EXPECT_EQ(RC_OK, record->SetDate("311299"));
    EXPECT_EQ("311299", record->Date());
}

TEST_F(ParamSets, TextsAreCutAtTheirLengthAndReadBackZeroFilled)
{
    auto t = Make(TT_PROG_MODE);
    CRecord& r = *t->GetAt(0);
    struct Case {
        uint16_t member;
        size_t length;
    } cases[] = {{PMP_NAME, 20}, {PMP_PROMO1, 20}, {PMP_PROMO2, 100}};
    for (const Case& c : cases) {
        // Seven characters too many. The surplus is cut and the call still answers RC_OK, so 27
        // X's written to PMP_NAME leave 20.
        const std::string longer(c.length + 7, 'X');
        EXPECT_EQ(RC_OK, SetText(r, c.member, longer));
        EXPECT_EQ(std::string(c.length, 'X'), Text(r, c.member));
        // Written over a member full of X's on purpose: if the setter did not clear the rest, X's
        // would remain from byte 2 onward.
        EXPECT_EQ(RC_OK, SetText(r, c.member, "AB"));
        Bytes got = Get(r, c.member);
        // Fatal, since the lines below index into the bytes. A short text is sent at the member's
        // full length, not at its own: for PMP_NAME 2 letters and 18 zeros.
        ASSERT_EQ(c.length, got.size()) << "the member's full length";
        EXPECT_EQ('A', got[0]);
        EXPECT_EQ('B', got[1]);
        for (size_t i = 2; i < got.size(); ++i)
            EXPECT_EQ(0, got[i]) << "byte " << i;
    }
}

TEST_F(ParamSets, NumbersTakeOtherTypesThroughTheirWidth)
{
    auto t = Make(TT_SERVICE_MODE);
    CRecord& r = *t->GetAt(0);
    // The bytes are little-endian, so this is 0x00071234. The member is two bytes wide and keeps
    // the low word 0x1234; the 7 above it is dropped and the call still succeeds.
    EXPECT_EQ(RC_OK, SetValue(r, SMP_FAST_BILL, MT_DWORD, {0x34, 0x12, 0x07, 0x00}));
    EXPECT_EQ(0x1234, Number(r, SMP_FAST_BILL));
    EXPECT_EQ((Bytes{0x34, 0x12}), Get(r, SMP_FAST_BILL));
    // 0x0104 into a one-byte member leaves 0x04. The value is cut to the width, not limited to 255
    // and not refused.
    EXPECT_EQ(RC_OK, SetValue(r, SMP_OPEN_DRAWER, MT_WORD, {0x04, 0x01}));
    EXPECT_EQ(4, Number(r, SMP_OPEN_DRAWER));
}

// The register rows of each set: parameter -> member, type, length and
// whether a transmit sends it.
TEST_F(ParamSets, RegisterRows)
{
    // count is checked exactly, while rows is a sample. Service mode maps member m to parameter
    // 1450 + m, so a few rows are enough; program mode jumps between 351, 401, 1400, 1662 and 458,
    // so its sample covers both sides of the jumps. Every sampled memory range row has transmit
    // off.
    struct Case {
        int type;
        int count;
        std::vector<RegisterRow> rows;
        std::vector<uint16_t> unsent;   // members with no row
    } cases[] = {
        {TT_SERVICE_MODE, 26,
         {{1450, 0, MT_BYTE, 1, kParamOff}, {1451, 1, MT_BYTE, 1, kParamOn},
          {1469, 19, MT_WORD, 2, kParamOn}, {1471, 21, MT_WORD, 2, kParamOn},
          {1475, 25, MT_BYTE, 1, kParamOn}},
         {26, 27, 28, 29}},
        {TT_PROG_MODE, 18,
         {{351, 0, MT_BYTE, 1, kParamOn}, {401, 1, MT_TEXT, 6, kParamOn}, {402, 2, MT_TEXT, 6, kParamOn},
          {1400, 3, MT_BYTE, 1, kParamOn}, {1408, 11, MT_BYTE, 1, kParamOn},
          {1409, 12, MT_TEXT, 20, kParamOn}, {1410, 13, MT_BYTE, 1, kParamOn},
          {1411, 14, MT_BYTE, 1, kParamOn}, {1662, 15, MT_TEXT, 20, kParamOn},
          {1663, 16, MT_TEXT, 100, kParamOn}, {458, 17, MT_BYTE, 1, kParamOn}},
         {}},
        {TT_LOG_FLAGS, 20, {{1600, 0, MT_BYTE, 1, kParamOn}, {1619, 19, MT_BYTE, 1, kParamOn}}, {}},
        {TT_MEM_RANGES, 40,
         {{1250, 0, MT_BYTE, 1, kParamOff}, {1251, 1, MT_WORD, 2, kParamOff},
          {1288, 38, MT_BYTE, 1, kParamOff}, {1289, 39, MT_WORD, 2, kParamOff}},
         {}},
        {TT_TEXT_LOGO, 16,
         {{251, TLG_TOP_LINE1, MT_TEXT, 33, kParamOn}, {256, TLG_TOP_LINE1 + 5, MT_TEXT, 33, kParamOn},
          {257, TLG_TOP_PRINTED, MT_BYTE, 1, kParamOn}, {258, TLG_BOTTOM_LINE1, MT_TEXT, 33, kParamOn},
          {263, TLG_BOTTOM_LINE1 + 5, MT_TEXT, 33, kParamOn}, {264, TLG_BOTTOM_PRINTED, MT_BYTE, 1, kParamOn},
          {265, TLG_TOP_JOURNAL, MT_BYTE, 1, kParamOn}, {266, TLG_BOTTOM_JOURNAL, MT_BYTE, 1, kParamOn}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const EcrAttrRow* rows = nullptr;
        int count = 0;
        ASSERT_TRUE(FindTableEcrRows(c.type, kEcrKindParameters, false, &rows, &count));
        ASSERT_EQ(c.count, count);
        EXPECT_EQ(c.count, FindTableTypeDesc(c.type)->ecr.rows) << "the type table's row count";
        // Keyed by parameter number, so a number used twice overwrites its earlier row and leaves
        // the map smaller than count. The size check after the loop finds duplicates this way.
        std::map<uint16_t, EcrAttrRow> byParameter;
        for (int i = 0; i < count; ++i) {
            // (+: the packed fields are read as values, never bound by reference)
            EXPECT_EQ(1u, +rows[i].use);
            EXPECT_EQ(kParamOn, +rows[i].display);
            EXPECT_EQ(kParamOn, +rows[i].receive);
            byParameter[+rows[i].fieldId] = rows[i];
            for (uint16_t m : c.unsent)
                EXPECT_NE(m, +rows[i].memberId);
        }
        EXPECT_EQ(static_cast<size_t>(count), byParameter.size()) << "each parameter once";
        ExpectRegisterRows(byParameter, c.rows);
    }
}

TEST_F(ParamSets, EveryMemberSurvivesTheDataFile)
{
    // All five types can share one directory because each file is named "set." plus the type's own
    // extension.
    const auto dir = std::filesystem::temp_directory_path() / "casmira-paramsets";
    std::filesystem::create_directories(dir);
    for (int type : {TT_SERVICE_MODE, TT_PROG_MODE, TT_LOG_FLAGS, TT_MEM_RANGES, TT_TEXT_LOGO}) {
        SCOPED_TRACE(type);
        auto t = Make(type);
        CMemberRecord& r = *t->GetAt(0)->AsMemberRecord();
        const CMemberTable& members = r.Members();
        // A value in every member that differs from its default.
        for (int i = 0; i < members.Count(); ++i) {
            // Values depend on the index, so that neighbouring members swapped in the file would
            // be noticed. A number at index 3 with default 1 becomes 1 + 7 + 3 = 11; a text at
            // index 15 is filled with 'p' over its whole length, leaving no zero bytes that could
            // hide a cut.
            const MemberRow& row = members.Row(i);
            if (row.type == MT_TEXT)
                r.SetText(row.id, std::string(row.length, static_cast<char>('a' + i % 26)));
            else
                r.SetNumber(row.id, row.def + 7 + i);
        }
        // A fatal assertion inside the helper only leaves the helper. The wrapper makes it end
        // this test too.
        ASSERT_NO_FATAL_FAILURE(ExpectImageSurvivesFile(*t, type, dir / ("set." + t->GetDefaultExt())));
    }
    std::filesystem::remove_all(dir);
}

// ---------------------------------------------------------------- set rows

// A set that a transmit sends as one register function (password first,
// then a flag, then the levels), and two sets over one member table.
enum : uint16_t { X_RATE0 = 0, X_OPTION0 = 1, X_RATE1 = 2, X_OPTION1 = 3, X_PASSWORD = 4, X_SIDE = 5, X_KIND = 6 };
constexpr int64_t kSides[] = {0, 1, 255};
constexpr MemberPart kKindParts[] = {{X_OPTION0, 1, 1}, {X_OPTION1, 0, 1}};
// Ids equal positions here. The members fill the 40-byte image without gaps: rate at 0-1, option
// at 2, rate at 3-4, option at 5, password at 6-38 and side at 39. X_KIND takes no bytes of its
// own, as it is put together from the two options. A change of offset or length must be matched in
// CLevelRecord's size.
const MemberRow kLevelRows[] = {
    ParamDec2(X_RATE0, 0, 1000),
    ParamByte(X_OPTION0, 2),
    ParamDec2(X_RATE1, 3, 2300),
    ParamByte(X_OPTION1, 5),
    ParamText(X_PASSWORD, 6, 33),
    ValueSetMember(ParamByte(X_SIDE, 39), kSides),
    PackedMember(X_KIND, kKindParts),
};
const CMemberTable kLevelMembers(kLevelRows, kNoKeyMember);
using CLevelRecord = CParamSetRecord<40, kLevelMembers>;
using CLevelTable = CParamSetTable<CLevelRecord, kLevelMembers, TT_TAX>;

// Shared: a scaled limit, an amount, raw bytes named twice.
constexpr uint16_t kSharedImage = 8 + 8 + 4;
// Quantity at 0-7, amount at 8-15 and raw bytes at 16-19 make up the 20 of kSharedImage. Members 2
// and 3 cover the same four bytes, which is why the second is marked as an alias. Member 0 is sent
// at ten times the number it keeps.
const MemberRow kSharedRows[] = {
    ScaledMember(ParamQuantity(0, 0, 1000), 10),
    ParamAmount(1, 8, 5),
    ParamBytes(2, 16, 4),
    AliasMember(ParamBytes(3, 16, 4)),
};
const CMemberTable kSharedMembers(kSharedRows, kNoKeyMember);
using CSharedRecord = CParamSetRecord<kSharedImage, kSharedMembers>;
using CSharedTable = CParamSetTable<CSharedRecord, kSharedMembers, TT_FISC_CORE>;

// A span reads as first register number, first member, how many; both numbers then count up
// together. This one maps parameters 151-154 to members 0-3.
const ParamSpan kLevelSpans[] = {{151, X_RATE0, 4}};
// Fields 0-1 take password and side, fields 2-5 the four levels. That makes six arguments,
// deliberately short of what function 41 takes.
const ParamSpan kLevelArguments[] = {{0, X_PASSWORD, 2}, {2, X_RATE0, 4}};
const EcrAttrRow kLevelResults[] = {kFunctionStatusRow};
// Two spans leave a gap in the numbers but not in the members: 551 and 552 go to members 0 and 1,
// 700 and 701 to 2 and 3.
const ParamSpan kCoreSpans[] = {{551, 0, 2}, {700, 2, 2}};
const ParamSpan kCurrencySpans[] = {{1, 1, 1}};

// Withdraws what the cases register.
struct SetRowsScope {
    // A destructor also runs when a fatal assertion returns early from the test, so the made-up
    // sets cannot leak into other tests.
    ~SetRowsScope() { WithdrawSets({TT_TAX, TT_FISC_CORE, TT_MASTER_CURRENCY, TT_ID_REREGISTER}); }
};

TEST_F(ParamSets, TransmitFunctionRows)
{
    SetRowsScope scope;
    ASSERT_TRUE(kLevelMembers.CheckLayout());
    // The type table gives the tax set function 41 of 30 arguments and one
    // result: a module's rows must match it.
    const ParamSpan thirty[] = {{0, X_PASSWORD, 2}, {2, X_RATE0, 4}, {6, X_RATE0, 4}, {10, X_RATE0, 4},
                                {14, X_RATE0, 4}, {18, X_RATE0, 4}, {22, X_RATE0, 4}, {26, X_RATE0, 4}};
    // The order matters. Each refused case also expects its type to have no creator, so the one
    // tax module that is accepted has to come last. The checks after the loop then work on that
    // registration.
    struct Case {
        const char* what;
        ParamSetModule set;
        bool taken;
    } cases[] = {
        {"no function rows for a function", {TT_TAX, &CreateParamSetTable<CLevelTable>, &kLevelMembers, kLevelSpans, 1},
         false},
        {"too few arguments",
         {TT_TAX, &CreateParamSetTable<CLevelTable>, &kLevelMembers, kLevelSpans, 1, kLevelArguments, 2, kLevelResults, 1},
         false},
        {"no result row",
         {TT_TAX, &CreateParamSetTable<CLevelTable>, &kLevelMembers, kLevelSpans, 1, thirty, 8, nullptr, 0}, false},
        {"function rows for a set without one",
         {TT_FISC_CORE, &CreateParamSetTable<CSharedTable>, &kSharedMembers, kCoreSpans, 2, kLevelArguments, 2,
          kLevelResults, 1},
         false},
        {"thirty arguments and the status",
         {TT_TAX, &CreateParamSetTable<CLevelTable>, &kLevelMembers, kLevelSpans, 1, thirty, 8, kLevelResults, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.taken, RegisterParamSet(c.set, nullptr));
        // A refusal must leave nothing behind: the factory may not know the type either.
        EXPECT_EQ(c.taken, GetTableCreator(c.set.type) != nullptr);
    }

    // Received as parameters: the levels only (the packed member has no row).
    const EcrAttrRow* rows = nullptr;
    int count = 0;
    ASSERT_TRUE(FindTableEcrRows(TT_TAX, kEcrKindParameters, false, &rows, &count));
    ASSERT_EQ(4, count);
    EXPECT_EQ(151, +rows[0].fieldId);
    EXPECT_EQ(MT_DEC2, +rows[0].type);
    EXPECT_EQ(2, +rows[0].length);
    EXPECT_EQ(kParamOn, +rows[0].transmit);
    // Transmitted as function 41: the password first, then the flag, then
    // the levels, every row with its member's type and length, all on.
    ASSERT_TRUE(FindTableEcrRows(TT_TAX, kEcrKindFunction, false, &rows, &count));
    // The accepted module's spans add up to 2 + 7 * 4 = 30 rows, the same four levels serving
    // seven times under new field numbers. The last span starts at field 26, so field 29 is its
    // fourth member, X_OPTION1.
    ASSERT_EQ(30, count);
    struct Row {
        int index;
        uint16_t field, member, type, length;
    } want[] = {
        {0, 0, X_PASSWORD, MT_TEXT, 33}, {1, 1, X_SIDE, MT_BYTE, 1}, {2, 2, X_RATE0, MT_DEC2, 2},
        {3, 3, X_OPTION0, MT_BYTE, 1},  {29, 29, X_OPTION1, MT_BYTE, 1},
    };
    for (const Row& w : want) {
        const EcrAttrRow& r = rows[w.index];
        EXPECT_EQ(w.field, +r.fieldId) << w.index;
        EXPECT_EQ(w.member, +r.memberId) << w.index;
        EXPECT_EQ(w.type, +r.type) << w.index;
        EXPECT_EQ(w.length, +r.length) << w.index;
    }
    for (int i = 0; i < count; ++i)
        for (int8_t state : {rows[i].display, rows[i].print, rows[i].transmit, rows[i].receive, rows[i].report})
            EXPECT_EQ(kFunctionOn, state) << i;
    // The flag true selects the result rows in place of the arguments.
    ASSERT_TRUE(FindTableEcrRows(TT_TAX, kEcrKindFunction, true, &rows, &count));
    ASSERT_EQ(1, count);
    EXPECT_EQ(0, +rows[0].fieldId);
    EXPECT_EQ(kResultNoMember, +rows[0].memberId) << "the status is kept in no member";
    EXPECT_EQ(MT_WORD, +rows[0].type);
    EXPECT_EQ(2, +rows[0].length);

    // The register model's member lists follow: arguments when transmitting,
    // parameters otherwise.
    CFieldAttrList args, params;
    int kind = -1, id = 0;
    ASSERT_TRUE(BuildEcrMemberList(args, TT_TAX, ECR_MODE_TRANSMIT, false, &kind, &id));
    EXPECT_EQ(ECR_KIND_FUNCTION, kind);
    EXPECT_EQ(41, id);
    EXPECT_EQ(30, args.GetCount());
    // The same type now answers with its four parameter rows: the mode picks the list, and having
    // function rows does not replace the parameters.
    ASSERT_TRUE(BuildEcrMemberList(params, TT_TAX, ECR_MODE_RECEIVE, false, &kind, &id));
    EXPECT_EQ(ECR_KIND_PARAMETERS, kind);
    EXPECT_EQ(4, params.GetCount());
}

// Two sets over one member table, registered in one call: each has its own
// rows, its own type and its own files.
TEST_F(ParamSets, TwoSetsShareOneMemberTable)
{
    SetRowsScope scope;
    ASSERT_TRUE(kSharedMembers.CheckLayout());
    // The valid module stands first on purpose. If modules were registered one by one until a
    // failure, it would already be in the registry when the second is refused.
    const ParamSetModule bad[] = {
        {TT_FISC_CORE, &CreateParamSetTable<CSharedTable>, &kSharedMembers, kCoreSpans, 2},
        {TT_PLU, &CreateParamSetTable<CSharedTable>, &kSharedMembers, kCurrencySpans, 1},
    };
    EXPECT_FALSE(RegisterParamSets(bad, 2, nullptr)) << "a type that is no parameter set";
    EXPECT_EQ(nullptr, GetTableCreator(TT_FISC_CORE)) << "all or nothing";
    // CSharedTable names TT_FISC_CORE in its own template arguments yet also serves the master
    // currency. A table's type must therefore come from what the creator is given, which the
    // GetType check below confirms.
    const ParamSetModule sets[] = {
        {TT_FISC_CORE, &CreateParamSetTable<CSharedTable>, &kSharedMembers, kCoreSpans, 2},
        {TT_MASTER_CURRENCY, &CreateParamSetTable<CSharedTable>, &kSharedMembers, kCurrencySpans, 1},
    };
    ASSERT_TRUE(RegisterParamSets(sets, 2, nullptr));
    struct Case {
        int type;
        std::vector<std::pair<uint16_t, uint16_t>> rows;   // parameter, member
    } cases[] = {
        {TT_FISC_CORE, {{551, 0}, {552, 1}, {700, 2}, {701, 3}}},
        {TT_MASTER_CURRENCY, {{1, 1}}},
    };
    const auto dir = std::filesystem::temp_directory_path() / "casmira-sharedsets";
    std::filesystem::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const EcrAttrRow* rows = nullptr;
        int count = 0;
        ASSERT_TRUE(FindTableEcrRows(c.type, kEcrKindParameters, false, &rows, &count));
        ASSERT_EQ(c.rows.size(), static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(c.rows[static_cast<size_t>(i)].first, +rows[i].fieldId);
            EXPECT_EQ(c.rows[static_cast<size_t>(i)].second, +rows[i].memberId);
        }
        auto t = Make(c.type);
        ASSERT_NE(nullptr, t);
        EXPECT_EQ(c.type, t->GetType());
        CRecord& r = *t->GetAt(0);
        // 0x2710 is 10000, the default 1000 times the scale of 10, in eight little-endian bytes.
        EXPECT_EQ(Bytes({0x10, 0x27, 0, 0, 0, 0, 0, 0}), Get(r, 0)) << "ten times the kept 1000";
        // Setting divides by the scale in whole numbers: 12345 / 10 keeps 1234 and loses the 5.
        // Number reads the kept value, not the one that is sent.
        ASSERT_EQ(RC_OK, SetValue(r, 0, MT_QUANTITY, {0x39, 0x30, 0, 0, 0, 0, 0, 0}));   // 12345
        EXPECT_EQ(1234, Number(r, 0));
        // Written under one name and read under the other, which shows that both reach the same
        // bytes.
        ASSERT_EQ(RC_OK, SetValue(r, 3, MT_RAW, {1, 2, 3, 4}));
        EXPECT_EQ(Bytes({1, 2, 3, 4}), Get(r, 2));
        // The type number in the name keeps the two sets' files apart in the shared directory.
        const auto path = dir / ("shared" + std::to_string(c.type) + "." + t->GetDefaultExt());
        ASSERT_EQ(RC_OK, t->SaveFileAs(path.string(), 0));
        testfiles::ExpectFileCarriesMembers(testfiles::ReadAll(path), *t);
        int fileType = -1;
        // Both sets have the same members, so the layout cannot tell their files apart. The type
        // stored in the file has to.
        ASSERT_EQ(RC_OK, GetFileDataType(path.string(), fileType));
        EXPECT_EQ(c.type, fileType);
        auto back = Make(c.type);
        ASSERT_EQ(RC_OK, back->OpenFile(path.string()));
        // The kept number comes back unscaled. Had the scale been applied on only one side of the
        // file, this would be 12340 or 123.
        EXPECT_EQ(1234, Number(*back->GetAt(0), 0));
        EXPECT_EQ(Bytes({1, 2, 3, 4}), Get(*back->GetAt(0), 3));
    }
    std::filesystem::remove_all(dir);
}

} // namespace
