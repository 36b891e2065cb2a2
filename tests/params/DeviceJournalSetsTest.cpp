// The external devices and the electronic-journal flags: members, defaults,
// the register parameters that carry them (with the free ids between the
// device blocks), the name cuts, the journal kind that only sets, and the
// data file.
#include "params/ExtDev/ExtDevSet.h"
#include "params/JournalFlags/JournalFlagsSet.h"

#include "comm/EcrModel.h"
#include "records/DataFile.h"
#include "records/FieldDesc.h"
#include "records/TableFactory.h"
#include "tests/records/FileMembers.h"
#include "tests/records/TestFiles.h"
#include "tests/params/ParamsTestKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace paramstest;

// Checks two set types through the calls the program itself uses: a table is made by type, its
// record 0 is read and written member by member, and its register rows are looked up by parameter
// number. Both types must be registered before Make can give a table, so the fixture does that
// ahead of each test. Expected ids and parameter numbers are built from block arithmetic and
// compared with what the tables hold. The last two tests go through real files in a temporary
// directory, one put together byte by byte and one round trip for each type.
class DeviceJournalSets : public ::testing::Test {
protected:
    // Runs before each test and nothing here withdraws the types afterwards, so in a run of
    // several tests the same registration is repeated and has to answer true again.
    void SetUp() override
    {
        ASSERT_TRUE(RegisterExtDevSet(nullptr));
        ASSERT_TRUE(RegisterJournalFlagsSet(nullptr));
    }
};

TEST_F(DeviceJournalSets, FileFactsAndMemberIds)
{
    struct Case {
        int type;
        const char* path;
        const char* ext;
        std::vector<uint16_t> ids;
    } cases[] = {
        {TT_EXT_DEV, "*noname*.dev", "dev", {}},
        {TT_JOURNAL_PARAM, "*noname*.jfl", "jfl", {}},
    };
    // Ids 0 to 122 without a gap: six serial devices of 6 fields, seven printers of 12 and three
    // inline members, 36 + 84 + 3 = 123.
    for (uint16_t id = 0; id < 123; ++id)
        cases[0].ids.push_back(id);
    // Id 4 has no description in the file, so 0 to 55 gives 55 ids, not 56.
    for (uint16_t id = 0; id <= 55; ++id)
        if (id != 4)
            cases[1].ids.push_back(id);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto t = Make(c.type);
        ASSERT_TRUE(t);
        ExpectNewSetFile(*t, c.path, c.ext);
        ASSERT_NO_FATAL_FAILURE(ExpectFileOrder(*t, c.ids));
        CRecord& r = *t->GetAt(0);
        EXPECT_TRUE(r.AsMemberRecord()->Members().CheckLayout());
        CMemberValueBuf v;
        // The first id past the last one, 123 for the devices and 56 for the journal, must be
        // refused on reading and on writing alike.
        EXPECT_EQ(RC_NO_ATTRIBUTE, r.GetMember(static_cast<uint16_t>(c.ids.back() + 1), &v));
        EXPECT_EQ(RC_NO_ATTRIBUTE, SetValue(r, static_cast<uint16_t>(c.ids.back() + 1), MT_BYTE, {1}));
    }
}

TEST_F(DeviceJournalSets, Defaults)
{
    struct Case {
        int type;
        uint16_t member;
        int64_t value;
    } cases[] = {
        // serial devices: active, type, baud; no parity, 1 stop bit, 8 data bits
        {TT_EXT_DEV, ExtDevSerialMember(EXD_PC, EXD_S_ACTIVE), 1},
        {TT_EXT_DEV, ExtDevSerialMember(EXD_PC, EXD_S_BAUD), 38400},
        {TT_EXT_DEV, ExtDevSerialMember(EXD_SCANNER, EXD_S_ACTIVE), 1},
        {TT_EXT_DEV, ExtDevSerialMember(EXD_SCANNER, EXD_S_BAUD), 9600},
        {TT_EXT_DEV, ExtDevSerialMember(EXD_TERMINAL, EXD_S_ACTIVE), 0},
        {TT_EXT_DEV, ExtDevSerialMember(EXD_TERMINAL, EXD_S_TYPE), 0},
        {TT_EXT_DEV, ExtDevSerialMember(EXD_SCALES1, EXD_S_TYPE), 4},
        {TT_EXT_DEV, ExtDevSerialMember(EXD_SCALES2, EXD_S_TYPE), 4},
        {TT_EXT_DEV, ExtDevSerialMember(EXD_SCALES2, EXD_S_BAUD), 9600},
        {TT_EXT_DEV, ExtDevSerialMember(EXD_ECM, EXD_S_ACTIVE), 0},
        {TT_EXT_DEV, ExtDevSerialMember(EXD_ECM, EXD_S_BAUD), 38400},
        {TT_EXT_DEV, ExtDevSerialMember(EXD_ECM, EXD_S_PARITY), 0},
        {TT_EXT_DEV, ExtDevSerialMember(EXD_ECM, EXD_S_STOP), 1},
        {TT_EXT_DEV, ExtDevSerialMember(EXD_ECM, EXD_S_DATA), 8},
        // every printer the same
        {TT_EXT_DEV, ExtDevPrinterMember(0, EXD_P_ACTIVE), 0},
        {TT_EXT_DEV, ExtDevPrinterMember(0, EXD_P_PORT), 1},
        {TT_EXT_DEV, ExtDevPrinterMember(0, EXD_P_MODEL), 1},
        {TT_EXT_DEV, ExtDevPrinterMember(3, EXD_P_SLIP), 0},
        {TT_EXT_DEV, ExtDevPrinterMember(3, EXD_P_FEED_BILLS), 4},
        {TT_EXT_DEV, ExtDevPrinterMember(3, EXD_P_FEED_ROWS), 3},
        {TT_EXT_DEV, ExtDevPrinterMember(6, EXD_P_BAUD), 9600},
        {TT_EXT_DEV, ExtDevPrinterMember(6, EXD_P_PARITY), 0},
        {TT_EXT_DEV, ExtDevPrinterMember(6, EXD_P_STOP), 1},
        {TT_EXT_DEV, ExtDevPrinterMember(6, EXD_P_DATA), 8},
        {TT_EXT_DEV, EXD_INLINE_ACTIVE, 1},
        {TT_EXT_DEV, EXD_INLINE_ADDRESS, 2},
        {TT_JOURNAL_PARAM, JFL_LINE_LENGTH, 21},
        {TT_JOURNAL_PARAM, JFL_OCCUPANCY, 8000},
        {TT_JOURNAL_PARAM, JFL_STORE_BINARY, 0},
        {TT_JOURNAL_PARAM, JFL_RECEIPT, 0},
        {TT_JOURNAL_PARAM, JFL_LAST_DETAIL, 0},
    };
    // One table for each type, made when its first row comes up and shared by the later rows.
    // Sharing is sound because the loop only reads.
    std::map<int, std::unique_ptr<CEditedTable>> tables;
    for (const Case& c : cases) {
        auto& t = tables[c.type];
        if (!t)
            t = Make(c.type);
        EXPECT_EQ(c.value, Number(*t->GetAt(0), c.member)) << "type " << c.type << " member " << c.member;
    }
    // Relies on the loop above having made the device table; operator[] on a missing type would
    // insert a null pointer here.
    CMemberRecord& dev = *tables[TT_EXT_DEV]->GetAt(0)->AsMemberRecord();
    EXPECT_EQ("ECR0", dev.Text(EXD_INLINE_NAME));
    for (int p = 0; p < kExtDevPrinterCount; ++p) {
        EXPECT_EQ("", dev.Text(ExtDevPrinterMember(p, EXD_P_NAME))) << p;
        CMemberValueBuf v;
        ASSERT_EQ(RC_OK, dev.GetMember(ExtDevPrinterMember(p, EXD_P_SEQUENCE), &v));
        // Comparing whole vectors checks the length too: a value of nine or eleven zeros fails as
        // well as a nonzero byte.
        EXPECT_EQ(Bytes(10, 0), Bytes(v.data, v.data + v.length)) << p;
    }
}

// Parameter -> member of every row; the ids after each device block are free.
TEST_F(DeviceJournalSets, ExternalDeviceParameters)
{
    const auto rows = ParameterRows(TT_EXT_DEV);
    ASSERT_EQ(123u, rows.size());
    for (int k = 0; k < kExtDevSerialCount; ++k)
        for (uint16_t j = 0; j < EXD_S_FIELDS; ++j) {
            // Device blocks start 7 apart but hold 6 fields, which leaves one id free after each.
            // Device 1, field 0 is 850 + 7 = 857, and 856 stays unused.
            const auto it = rows.find(static_cast<uint16_t>(850 + 7 * k + j));
            ASSERT_NE(rows.end(), it) << k << "/" << j;
            // The unary plus gives EXPECT_EQ a promoted copy, so the macro binds no reference to
            // the row's own field and a mismatch prints as a number.
            EXPECT_EQ(ExtDevSerialMember(k, j), +it->second.memberId);
            EXPECT_EQ(j == EXD_S_BAUD ? MT_WORD : MT_BYTE, +it->second.type);
            EXPECT_EQ(j == EXD_S_BAUD ? 2 : 1, +it->second.length);
        }
    for (int p = 0; p < kExtDevPrinterCount; ++p)
        for (uint16_t j = 0; j < EXD_P_FIELDS; ++j) {
            // Printers follow the same scheme with 12 fields in steps of 13: printer 6, field 11
            // is 950 + 78 + 11 = 1039, and 1040 is free.
            const auto it = rows.find(static_cast<uint16_t>(950 + 13 * p + j));
            ASSERT_NE(rows.end(), it) << p << "/" << j;
            EXPECT_EQ(ExtDevPrinterMember(p, j), +it->second.memberId);
        }
    // Spot checks of type and length, which the printer loop above leaves out. 961 and 1039 are
    // field 11 of the first and the last printer; 1100 to 1102 lie past the printer blocks.
    struct Typed {
        uint16_t parameter;
        uint16_t type;
        uint16_t length;
    } typed[] = {{950, MT_TEXT, 10}, {957, MT_WORD, 2}, {961, MT_RAW, 10}, {1039, MT_RAW, 10},
                 {1100, MT_BYTE, 1}, {1101, MT_TEXT, 20}, {1102, MT_BYTE, 1}};
    for (const Typed& t : typed) {
        ASSERT_TRUE(rows.count(t.parameter)) << t.parameter;
        EXPECT_EQ(t.type, +rows.at(t.parameter).type) << t.parameter;
        EXPECT_EQ(t.length, +rows.at(t.parameter).length) << t.parameter;
    }
    // The gaps themselves: 856 to 891 in steps of 7, then 962 to 1040 in steps of 13. A block with
    // one field too many would land on one of them.
    for (uint16_t free : {856, 863, 870, 877, 884, 891, 962, 975, 988, 1001, 1014, 1027, 1040})
        EXPECT_EQ(0u, rows.count(free)) << free;
    for (const auto& r : rows) {
        EXPECT_EQ(kParamOn, +r.second.transmit) << r.first;
        EXPECT_EQ(kParamOn, +r.second.receive) << r.first;
        EXPECT_EQ(kParamOn, +r.second.report) << r.first;
    }
}

TEST_F(DeviceJournalSets, JournalFlagParameters)
{
    const auto rows = ParameterRows(TT_JOURNAL_PARAM);
    ASSERT_EQ(55u, rows.size());
    // Gathers the members that have a row, so that the journal kind can be shown to have none.
    std::set<uint16_t> members;
    for (const auto& r : rows) {
        const uint16_t m = +r.second.memberId;
        members.insert(m);
        // The row's key has to agree with the function that maps a member to its parameter, so the
        // table and the function cannot drift apart.
        EXPECT_EQ(JournalFlagsParameter(m), r.first) << "member " << m;
        EXPECT_EQ(m == JFL_OCCUPANCY ? MT_DEC2 : MT_BYTE, +r.second.type) << m;
        EXPECT_EQ(m == JFL_OCCUPANCY ? 2 : 1, +r.second.length) << m;
        // The line length is the register's: read, never written.
        EXPECT_EQ(m == JFL_LINE_LENGTH ? kParamOff : kParamOn, +r.second.transmit) << m;
        EXPECT_EQ(kParamOn, +r.second.receive) << m;
    }
    EXPECT_EQ(0u, members.count(JFL_JOURNAL_KIND));
    EXPECT_EQ(1554, rows.rbegin()->first);
    // Fixed numbers for two neighbouring parameters. A shift made in both the table and the
    // mapping function would pass the loop, but not these lines.
    EXPECT_EQ(1504, rows.at(1504).fieldId);
    EXPECT_EQ(JFL_STORE_TRAINING, +rows.at(1504).memberId);
    EXPECT_EQ(JFL_STORE_TEXT, +rows.at(1503).memberId);
}

TEST_F(DeviceJournalSets, NamesAreCutAtTheirLength)
{
    auto t = Make(TT_EXT_DEV);
    CMemberRecord& r = *t->GetAt(0)->AsMemberRecord();
    struct Case {
        uint16_t member;
        size_t length;
    } cases[] = {{ExtDevPrinterMember(0, EXD_P_NAME), 10}, {ExtDevPrinterMember(6, EXD_P_NAME), 10},
                 {EXD_INLINE_NAME, 20}};
    for (const Case& c : cases) {
        const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        // The 26 letters are longer than any of the names, yet the answer is RC_OK: cutting is no
        // error. Ten places keep A to J, twenty keep A to T.
        EXPECT_EQ(RC_OK, SetValue(r, c.member, MT_TEXT, Bytes(text.begin(), text.end())));
        EXPECT_EQ(text.substr(0, c.length), r.Text(c.member)) << c.member;
    }
    // A cut name leaves the members after it alone.
    EXPECT_EQ(0, r.Number(ExtDevPrinterMember(0, EXD_P_ACTIVE)));
    // These are the defaults of a new set. A name running past its ten places would put the code
    // of K, 75, into the byte that follows.
    EXPECT_EQ(1, r.Number(ExtDevPrinterMember(0, EXD_P_PORT)));
    EXPECT_EQ(2, r.Number(EXD_INLINE_ADDRESS));
}

// The journal kind sets the two journal flags from its bits and is never
// read back nor saved.
TEST_F(DeviceJournalSets, JournalKindSetsBothJournalFlags)
{
    auto t = Make(TT_JOURNAL_PARAM);
    CMemberRecord& r = *t->GetAt(0)->AsMemberRecord();
    // Bit 0 goes to the text flag and bit 1 to the binary flag, so kind 2 gives binary 1 and text
    // 0.
    struct Case {
        uint8_t kind;
        int64_t binary;
        int64_t text;
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {2, 1, 0}, {3, 1, 1}};
    for (const Case& c : cases) {
        // Seven is a value the kind never gives a flag, so a flag left untouched shows up, even
        // where the expected value is 0.
        r.SetNumber(JFL_STORE_BINARY, 7);
        r.SetNumber(JFL_STORE_TEXT, 7);
        EXPECT_EQ(RC_OK, SetValue(r, JFL_JOURNAL_KIND, MT_BYTE, {c.kind})) << +c.kind;
        EXPECT_EQ(c.binary, r.Number(JFL_STORE_BINARY)) << +c.kind;
        EXPECT_EQ(c.text, r.Number(JFL_STORE_TEXT)) << +c.kind;
        CMemberValueBuf v;
        // The same id that has just taken a value answers RC_NO_ATTRIBUTE when read.
        EXPECT_EQ(RC_NO_ATTRIBUTE, r.GetMember(JFL_JOURNAL_KIND, &v));
    }
}

// The low n bytes of v, lowest first, as the data file keeps its numbers: Le(368, 4) gives 70 01
// 00 00 in hex. Bytes above n are dropped.
std::string Le(uint64_t v, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
}

TEST_F(DeviceJournalSets, JournalFileHoldingTheKindIsReadThroughIt)
{
    const auto dir = std::filesystem::temp_directory_path() / "casmira-jfl-kind";
    std::filesystem::create_directories(dir);
    // A file of three members: the occupancy, the journal kind 2 and the
    // training flag.
    std::string file = Le(368, 4) + Le(TT_JOURNAL_PARAM, 4) + Le(3, 4);
    // Each description is six bytes: id, type and length. Three of them follow the 12-byte header,
    // matching the count of 3 at its end.
    file += Le(JFL_OCCUPANCY, 2) + Le(MT_DEC2, 2) + Le(2, 2);
    file += Le(JFL_JOURNAL_KIND, 2) + Le(MT_BYTE, 2) + Le(1, 2);
    file += Le(JFL_STORE_TRAINING, 2) + Le(MT_BYTE, 2) + Le(1, 2);
    // One record, then its values in the order of the descriptions: 5000 in two bytes, the kind 2
    // and the training flag 1 in one byte each. Order and widths must follow the descriptions, or
    // the values go to the wrong members.
    file += Le(1, 4) + Le(5000, 2) + Le(2, 1) + Le(1, 1);
    const auto path = dir / "kind.jfl";
    testfiles::WriteAll(path, file);

    auto t = Make(TT_JOURNAL_PARAM);
    CMemberRecord& r = *t->GetAt(0)->AsMemberRecord();
    // The text flag starts at 1, the opposite of what kind 2 asks for.
    r.SetNumber(JFL_STORE_TEXT, 1);
    ASSERT_EQ(RC_OK, t->OpenFile(path.string()));
    // The record is asked for again after the open, and r is not used any more.
    CMemberRecord& loaded = *t->GetAt(0)->AsMemberRecord();
    EXPECT_EQ(1, loaded.Number(JFL_STORE_BINARY));
    EXPECT_EQ(0, loaded.Number(JFL_STORE_TEXT));
    EXPECT_EQ(5000, loaded.Number(JFL_OCCUPANCY));
    EXPECT_EQ(1, loaded.Number(JFL_STORE_TRAINING));
    std::filesystem::remove_all(dir);
}

TEST_F(DeviceJournalSets, EveryMemberSurvivesTheDataFile)
{
    const auto dir = std::filesystem::temp_directory_path() / "casmira-devjfl";
    std::filesystem::create_directories(dir);
    for (int type : {TT_EXT_DEV, TT_JOURNAL_PARAM}) {
        SCOPED_TRACE(type);
        auto t = Make(type);
        CMemberRecord& r = *t->GetAt(0)->AsMemberRecord();
        const CMemberTable& members = r.Members();
        // Gives the members values that differ from their defaults and mostly from each other, so
        // that a member lost or swapped in the file is noticed. Numbers get the default plus 7
        // plus the row index, texts a letter repeated to their full length.
        for (int i = 0; i < members.Count(); ++i) {
            const MemberRow& row = members.Row(i);
            if (row.rule == MR_PACKED)
                continue;
            if (row.type == MT_TEXT)
                r.SetText(row.id, std::string(row.length, static_cast<char>('a' + i % 26)));
            else if (row.type == MT_RAW)
                for (uint16_t b = 0; b < row.length; ++b)
                    r.Image()[row.offset + b] = static_cast<uint8_t>(i + b);
            else
                r.SetNumber(row.id, row.def + 7 + i);
        }
        // The extension keeps the two types' files apart in the one directory.
        ASSERT_NO_FATAL_FAILURE(ExpectImageSurvivesFile(*t, type, dir / ("set." + t->GetDefaultExt())));
    }
    std::filesystem::remove_all(dir);
}

} // namespace
