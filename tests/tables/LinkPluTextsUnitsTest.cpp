// The linked PLUs, additional texts and sale units: their member tables,
// new records and limits, SetMember, the register rows, the data file and
// CSV. One table of cases covers the three record types.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "comm/RecordValidation.h"
#include "records/EcrSeam.h"
#include "records/ListedTable.h"
#include "records/LogFile.h"
#include "records/MemberValue.h"
#include "records/TableFactory.h"
#include "records/TableSeams.h"
#include "tables/AddText/AddTextTable.h"
#include "tables/LinkPlu/LinkPluTable.h"
#include "tables/SaleUnit/SaleUnitTable.h"
#include "tests/records/FileMembers.h"
#include "tests/records/TestFiles.h"
#include "tests/records/TestTable.h"
#include "TablesTestKit.h"

namespace fs = std::filesystem;

namespace {

using tablestest::SetValue;
using tablestest::MemberText;
using tablestest::CRowsDevice;
using tablestest::Make;
using tablestest::FillWithKeys;
using tablestest::MemberCase;

using testfiles::ReadAll;
using testfiles::WriteAll;

// Holds what differs between the three tables. Here rowCount gives the number of members, and each
// test works out the remaining expectations from the type.
struct TableCase {
    int type;
    const CMemberTable* members;
    uint16_t imageSize;
    const char* path;
    const char* ext;
    int maxRecords;
    bool importAllowed;
    uint32_t firstCaption;
    int rowCount;
    const char* firstName;   // of a new record in an empty table ("": none)
};

// An additional text takes 1 key byte and 20 characters, 21 bytes in all, and a sale unit 1 key
// byte and 3 characters, 4 bytes. The eight members of a linked PLU are the key, the master and
// six links.
const TableCase kTables[] = {
    {TT_LINK_PLU, &kLinkPluMembers, 30, "*noname*.lpl", "lpl", 65535, true, 3740, 8, ""},
    {TT_ADD_TEXT, &kAddTextMembers, 21, "*noname*.atx", "atx", 255, false, 3800, 2, "ADDTEXT1"},
    {TT_SALE_UNIT, &kSaleUnitMembers, 4, "*noname*.uni", "uni", 15, false, 3760, 2, "U1"},
};

// The import log's texts and the captions.
class CUi : public testtable::CFakeUi {
public:
    // Supplies the message texts, so the log test can compare whole lines. The import fills in the
    // placeholders: %L becomes the line number, %R the record number and %D the data of the line.
    // Caption 3741 is 3740 + 1, the caption of the master member, and it is what %a turns into.
    std::string LoadString(unsigned id) override
    {
        static const std::map<unsigned, std::string> texts = {
            {10501, "Can not import line %L. Record number %R is out of range."},
            {10503, "Error on line %L, record number %R:"},
            {10504, " - Value \"%v\" of attribute \"%a\" (%n) is out of range."},
            {10506, " - Line %L contains data: '%D'"},
            {3741, "Master PLU"},
        };
        auto it = texts.find(id);
        // Ids missing from the map go to the base class, so the other texts stay as the fake UI
        // gives them.
        return it == texts.end() ? CFakeUi::LoadString(id) : it->second;
    }
};

class SmallTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(RegisterLinkPluTables(nullptr));
        ASSERT_TRUE(RegisterAddTextTables(nullptr));
        ASSERT_TRUE(RegisterSaleUnitTables(nullptr));
        // The launcher is called with the name of a log to show. This one just collects the names,
        // so a test can count the logs and read them. It captures this fixture, which is why
        // TearDown has to put the old launcher back before the fixture is destroyed.
        m_oldLauncher = SetLogLauncher([this](const std::string& n) { m_shown.push_back(n); });
    }
    void TearDown() override
    {
        SetLogLauncher(m_oldLauncher);
    }

    CRowsDevice m_device;
    CUi m_ui;
    tablestest::ScratchDir m_scratch{"casmira_small_"};
    // Names of the logs shown during the current test. googletest builds a new fixture for each
    // test, so the list starts empty.
    std::vector<std::string> m_shown;
    LogLauncher m_oldLauncher;
};

TEST_F(SmallTablesTest, LayoutsFactsAndNewRecords)
{
    for (const TableCase& c : kTables) {
        SCOPED_TRACE(c.type);
        EXPECT_TRUE(c.members->CheckLayout());
        EXPECT_EQ(c.imageSize, c.members->ImageSize());
        const std::vector<FieldDefRow> rows = c.members->DescriptorRows();
        ASSERT_EQ(static_cast<size_t>(c.rowCount), rows.size());
        for (int i = 0; i < c.rowCount; ++i) {
            // Copied out of the vector first; the braces below then make temporaries, so no
            // reference is bound to a packed field.
            const FieldDefRow row = rows[static_cast<size_t>(i)];
            EXPECT_EQ(i, int{row.id});
            EXPECT_EQ(c.firstCaption + static_cast<uint32_t>(i), uint32_t{row.caption});
            EXPECT_EQ(1u, uint32_t{row.use});
        }

        std::unique_ptr<CListedTable> t = Make(c.type);
        ASSERT_NE(nullptr, t);
        EXPECT_EQ(c.path, t->GetPathName());
        EXPECT_EQ(c.ext, t->GetDefaultExt());
        EXPECT_EQ(c.maxRecords, t->GetMaxRecords());
        // The table answers with an integer, and the comparison with 0 turns it into the bool the
        // case holds.
        EXPECT_EQ(c.importAllowed, t->IsImportAllowed() != 0);
        EXPECT_FALSE(t->IsReport());
        EXPECT_EQ(RC_NOT_SUPPORTED, t->ConvertCurrency(true));

        // The register rows: the same for both lists; the record id locked
        // on everywhere, the other members plain on.
        for (bool result : {false, true}) {
            const EcrAttrRow* ecr = nullptr;
            int count = 0;
            ASSERT_TRUE(FindTableEcrRows(c.type, 0, result, &ecr, &count));
            EXPECT_EQ(c.rowCount, count);
        }
        CFieldAttrList* attrs = m_device.GetRecordMemberList(c.type, false);
        ASSERT_NE(nullptr, attrs);
        ASSERT_EQ(c.rowCount, attrs->GetCount());
        EXPECT_EQ(ATTR_LOCKED_ON, attrs->FindByMemberId(0)->GetTransmit());
        EXPECT_EQ(ATTR_ON, attrs->FindByMemberId(1)->GetTransmit());
        EXPECT_EQ(ATTR_ON, attrs->FindByMemberId(1)->GetReceive());

        // A new record in an empty table: key 1, the defaults, the name.
        ASSERT_EQ(RC_OK, t->NewRecord());
        ASSERT_EQ(1, t->GetRecordCount());
        CRecord* first = t->GetAt(0);
        EXPECT_EQ(1u, first->GetKey());
        // Linked PLUs have numbers where the other two tables have a text in member 1. The master
        // starts at 1 because its setter refuses 0, while a link may be 0 and starts there.
        if (c.type == TT_LINK_PLU) {
            EXPECT_EQ("1", MemberText(*first, LPL_MASTER));
            for (uint16_t k = 0; k < kLinkPluLinks; ++k)
                EXPECT_EQ("0", MemberText(*first, static_cast<uint16_t>(LPL_LINKED1 + k)));
        } else {
            EXPECT_EQ(c.firstName, MemberText(*first, 1));
        }
        t->RemoveAll(1);
    }
}

TEST_F(SmallTablesTest, NewRecordsAreNamedAfterTheirKeyCutToTheText)
{
    // "U15" fills the three characters of a sale unit exactly, and 15 is also the table's highest
    // key, so a valid key always leaves room for the whole name.
    struct Case {
        int type;
        uint32_t key;
        const char* name;
    } cases[] = {
        {TT_ADD_TEXT, 7, "ADDTEXT7"}, {TT_ADD_TEXT, 255, "ADDTEXT255"},
        {TT_SALE_UNIT, 9, "U9"}, {TT_SALE_UNIT, 12, "U12"}, {TT_SALE_UNIT, 15, "U15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CListedTable> t = Make(c.type);
        CRecord* r = nullptr;
        ASSERT_EQ(1, t->CreateRecords(1, &r));
        // The key must be set before InitNewRecord, which builds the name from it. In the other
        // order the name would carry the key the record was created with.
        ASSERT_EQ(RC_OK, r->SetKey(c.key));
        ASSERT_EQ(RC_OK, t->InitNewRecord(r));
        EXPECT_EQ(c.name, MemberText(*r, 1));
        delete r;
    }
}

TEST_F(SmallTablesTest, FullTablesRefuseARecordAndANewKeyFillsTheFirstGap)
{
    for (const TableCase& c : kTables) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<CListedTable> t = Make(c.type);
        ASSERT_NO_FATAL_FAILURE(FillWithKeys(*t, c.maxRecords));
        // Full: one more record is refused.
        EXPECT_EQ(RC_OK, t->NewRecord());
        EXPECT_EQ(c.maxRecords, t->GetRecordCount());
        // A gap at 3: the next new record takes it (the last key is taken).
        ASSERT_EQ(1, t->RemoveByKey(3, 1));
        ASSERT_EQ(RC_OK, t->NewRecord());
        EXPECT_EQ(c.maxRecords, t->GetRecordCount());
        // The count alone would not show which key was given out, so the gap itself is looked up.
        EXPECT_NE(nullptr, t->FindByKey(3));
        t->RemoveAll(1);
    }
}

class SmallTableMemberTest : public SmallTablesTest, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(SmallTableMemberTest, SetMember)
{
    const MemberCase& c = GetParam();
    std::unique_ptr<CListedTable> t = Make(c.type);
    CRecord* r = nullptr;
    ASSERT_EQ(1, t->CreateRecords(1, &r));
    // For linked PLUs a refused value must leave the default in place, which the next line checks
    // by reading the member back. For texts an accepted value may come back shorter than it went
    // in.
    EXPECT_EQ(c.expected, SetValue(*r, c.id, c.value));
    EXPECT_EQ(c.after, MemberText(*r, c.id));
    delete r;
}

// Twenty-five characters, five more than an additional text keeps. At namespace scope the string
// lives as long as the program, so the pointer handed to the test case stays valid.
const std::string k25 = "ABCDEFGHIJKLMNOPQRSTUVWXY";

// The cases sit on both sides of each limit. A linked PLU's key runs from 1 to 65535, and 65536 is
// refused, not wrapped to 0. The master takes 1 to 999999 and the links 0 to 999999. A value that
// is no number gives RC_BAD_VALUE, which is distinct from a number out of range. The additional
// text's key keeps its low byte, so 300 becomes 300 - 256 = 44. Ids 8 and 2 lie one past the last
// member.
INSTANTIATE_TEST_SUITE_P(Members, SmallTableMemberTest, ::testing::Values(
    // Linked PLUs: every member checked, a refused value leaves the default.
    MemberCase{TT_LINK_PLU, LPL_ID, "0", RC_OUT_OF_RANGE, "1"},
    MemberCase{TT_LINK_PLU, LPL_ID, "65535", RC_OK, "65535"},
    MemberCase{TT_LINK_PLU, LPL_ID, "65536", RC_OUT_OF_RANGE, "1"},
    MemberCase{TT_LINK_PLU, LPL_MASTER, "0", RC_OUT_OF_RANGE, "1"},
    MemberCase{TT_LINK_PLU, LPL_MASTER, "999999", RC_OK, "999999"},
    MemberCase{TT_LINK_PLU, LPL_MASTER, "1000000", RC_OUT_OF_RANGE, "1"},
    MemberCase{TT_LINK_PLU, LPL_MASTER, "12x", RC_BAD_VALUE, "1"},
    MemberCase{TT_LINK_PLU, LPL_LINKED1, "0", RC_OK, "0"},
    MemberCase{TT_LINK_PLU, LPL_LINKED1 + 5, "999999", RC_OK, "999999"},
    MemberCase{TT_LINK_PLU, LPL_LINKED1 + 5, "1000000", RC_OUT_OF_RANGE, "0"},
    MemberCase{TT_LINK_PLU, 8, "1", RC_NO_ATTRIBUTE, "<none>"},
    // Additional texts and sale units: the key unchecked (its low byte),
    // texts cut.
    MemberCase{TT_ADD_TEXT, ATX_ID, "0", RC_OK, "0"},
    MemberCase{TT_ADD_TEXT, ATX_ID, "300", RC_OK, "44"},
    MemberCase{TT_ADD_TEXT, ATX_TEXT, k25.c_str(), RC_OK, "ABCDEFGHIJKLMNOPQRST"},
    MemberCase{TT_ADD_TEXT, 2, "x", RC_NO_ATTRIBUTE, "<none>"},
    MemberCase{TT_SALE_UNIT, UNI_ID, "0", RC_OK, "0"},
    MemberCase{TT_SALE_UNIT, UNI_ID, "16", RC_OK, "16"},
    MemberCase{TT_SALE_UNIT, UNI_TEXT, "kgms", RC_OK, "kgm"},
    MemberCase{TT_SALE_UNIT, 2, "x", RC_NO_ATTRIBUTE, "<none>"}));

TEST_F(SmallTablesTest, TheRegisterValidationNamesTheMemberTheSetterLetThrough)
{
    struct Case {
        int type;
        uint16_t id;
        int64_t value;
        int failing;   // kRecordValid or the member
    } cases[] = {
        {TT_LINK_PLU, LPL_MASTER, 0, LPL_MASTER},
        {TT_LINK_PLU, LPL_LINKED1 + 2, 1000000, LPL_LINKED1 + 2},
        {TT_LINK_PLU, LPL_LINKED1, 0, kRecordValid},
        {TT_ADD_TEXT, ATX_ID, 0, ATX_ID},
        {TT_ADD_TEXT, ATX_ID, 255, kRecordValid},
        {TT_SALE_UNIT, UNI_ID, 16, UNI_ID},
        {TT_SALE_UNIT, UNI_ID, 15, kRecordValid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.value));
        std::unique_ptr<CListedTable> t = Make(c.type);
        CRecord* r = nullptr;
        ASSERT_EQ(1, t->CreateRecords(1, &r));
        // SetNumber stores the value without the range check that SetMember makes for linked PLUs.
        // That is how a master of 0 reaches the validation at all.
        r->AsMemberRecord()->SetNumber(c.id, c.value);
        const MemberReader read = [r](uint16_t id, MemberValue& out) { return r->GetMember(id, &out) == RC_OK; };
        EXPECT_EQ(c.failing, ValidateRecordOfType(c.type, read));
        delete r;
    }
}

TEST_F(SmallTablesTest, DataFileCarriesEveryMemberAndLoadsBackEqual)
{
    for (const TableCase& c : kTables) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<CListedTable> t = Make(c.type);
        // The first file is saved with one record and the second with two, so their difference in
        // size is what a single record takes.
        const std::string one = std::string("one.") + c.ext, two = std::string("two.") + c.ext;
        // A failed ASSERT in this lambda leaves the lambda and not the test, which is allowed
        // because it returns nothing.
        auto add = [&t](uint32_t key, int64_t number, const char* text) {
            CRecord* r = nullptr;
            ASSERT_EQ(1, t->CreateRecords(1, &r));
            CMemberRecord* m = r->AsMemberRecord();
            m->SetKey(key);
            // The type of member 1 decides how the record is filled, so one helper serves all
            // three tables.
            if (m->Members().Find(1)->type == MT_TEXT) {
                m->SetText(1, text);
            } else {
                // Each number differs from its neighbours: for key 3 the members 1 to 7 get 999991
                // to 999997. Two members swapped in the file would therefore show up. The key is
                // skipped, as it is already set.
                for (uint16_t id = 1; id < m->Members().Count(); ++id)
                    m->SetNumber(id, number + id);
            }
            ASSERT_TRUE(t->InsertSortedQuiet(r, 0));
        };
        add(3, 999990, "Gift wrap");
        ASSERT_EQ(RC_OK, t->SaveFileAs(one, 0));
        // Key 1 is added after key 3, so the sorted insert has to place it in front and the second
        // file is not simply the first with a record at its end.
        add(1, 10, "kg");
        ASSERT_EQ(RC_OK, t->SaveFileAs(two, 0));
        // Holds because the header and the member rows have the same size whatever the number of
        // records.
        EXPECT_EQ(c.imageSize, fs::file_size(two) - fs::file_size(one));
        testfiles::ExpectFileCarriesMembers(ReadAll(two), *t);

        std::unique_ptr<CListedTable> back = Make(c.type);
        ASSERT_EQ(RC_OK, back->OpenFile(two));
        ASSERT_EQ(2, back->GetRecordCount());
        for (int i = 0; i < 2; ++i) {
            const uint8_t* a = t->GetAt(i)->AsMemberRecord()->Image();
            const uint8_t* b = back->GetAt(i)->AsMemberRecord()->Image();
            EXPECT_EQ(0, std::memcmp(a, b, c.imageSize)) << "record " << t->GetAt(i)->GetKey();
        }
        t->RemoveAll(1);
        back->RemoveAll(1);
    }
}

TEST_F(SmallTablesTest, CsvExportWritesTheKeyAndTheQuotedText)
{
    std::unique_ptr<CListedTable> t = Make(TT_ADD_TEXT);
    CRecord* r = nullptr;
    ASSERT_EQ(1, t->CreateRecords(1, &r));
    r->SetKey(7);
    // Names the record after key 7, so it has to follow SetKey.
    t->InitNewRecord(r);
    ASSERT_TRUE(t->InsertSortedQuiet(r, 0));
    t->ShowEditor();
    m_ui.fileName = "texts.csv";
    m_ui.rangeOk = true;
    m_ui.rangeFirst = 1;
    m_ui.rangeLast = 255;
    ASSERT_EQ(RC_OK, t->ExportRangeCsvCmd(false));
    EXPECT_EQ("7;\"ADDTEXT7\"\r\n", ReadAll("texts.csv"));
    t->RemoveAll(1);
}

TEST_F(SmallTablesTest, CsvImportIsRefusedForTextsAndUnits)
{
    WriteAll("in.csv", "1;\"A\"\r\n");
    m_ui.fileName = "in.csv";
    // Both values of the flag are refused, and the count shows that nothing was added on the way.
    for (int type : {TT_ADD_TEXT, TT_SALE_UNIT}) {
        SCOPED_TRACE(type);
        std::unique_ptr<CListedTable> t = Make(type);
        EXPECT_EQ(RC_NOT_SUPPORTED, t->ImportCsv(true));
        EXPECT_EQ(RC_NOT_SUPPORTED, t->ImportCsv(false));
        EXPECT_EQ(0, t->GetRecordCount());
    }
}

TEST_F(SmallTablesTest, CsvImportOfLinkedPlusLogsABadMasterAndABadKey)
{
    WriteAll("links.csv",
             "5;1000000;1;2;3;4;5;6\r\n"
             "0;7;0;0;0;0;0;0\r\n"
             "9;123;0;456;0;0;0;999999\r\n");
    m_ui.fileName = "links.csv";
    std::unique_ptr<CListedTable> t = Make(TT_LINK_PLU);
    t->ShowEditor();
    // Bad lines do not make the import fail as a whole: it still answers RC_OK and reports them in
    // the log.
    ASSERT_EQ(RC_OK, t->ImportCsv(false));
    // Line 1 is kept with the master it had (the default), line 2 dropped.
    ASSERT_EQ(2, t->GetRecordCount());
    CRecord* five = t->FindByKey(5);
    ASSERT_NE(nullptr, five);
    EXPECT_EQ("1", MemberText(*five, LPL_MASTER));
    // The fields after the refused master are still taken over, up to the last link.
    EXPECT_EQ("6", MemberText(*five, LPL_LINKED1 + 5));
    CRecord* nine = t->FindByKey(9);
    ASSERT_NE(nullptr, nine);
    EXPECT_EQ("123", MemberText(*nine, LPL_MASTER));
    EXPECT_EQ("999999", MemberText(*nine, LPL_LINKED1 + 5));
    // Both errors go into one log, which is shown once. ASSERT, because the next check reads the
    // first name in the list.
    ASSERT_EQ(1u, m_shown.size());
    // The number in brackets counts members from one, so the master, member 1, appears as 2. A
    // refused member is logged under its line and record, while a refused key drops the record and
    // adds the line's data.
    EXPECT_EQ("Error on line 1, record number 5:\r\n"
              " - Value \"1000000\" of attribute \"Master PLU\" (2) is out of range.\r\n"
              "Can not import line 2. Record number 0 is out of range.\r\n"
              " - Line 2 contains data: '0;7;0;0;0;0;0;0'\r\n",
              ReadAll(m_shown[0]));
    t->RemoveAll(1);
}

}  // namespace
