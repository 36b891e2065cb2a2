// The customer texts, descriptive texts and link texts: their member tables,
// new records and limits, SetMember and GetMember, the register rows and
// validation, a one-record data file byte by byte, CSV. One table of cases
// covers the three record types.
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
#include "records/MemberValue.h"
#include "records/TableFactory.h"
#include "records/TableSeams.h"
#include "tables/CustText/CustTextTable.h"
#include "tables/DescText/DescTextTable.h"
#include "tables/LinkText/LinkTextTable.h"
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

// The expected facts are written out here and not computed from the member tables, so a member
// added, dropped or resized in a table module fails the tests until its row here follows.
// ecrRowCount may be lower than memberCount, because a member without a register row is not
// exchanged.
struct TableCase {
    int type;
    const CMemberTable* members;
    uint16_t imageSize;
    const char* path;
    const char* ext;
    int maxRecords;
    uint32_t firstCaption;
    int memberCount;
    int ecrRowCount;
    AttrState secondDisplay;   // the register row of member 1
};

// The image sizes are the plain sums of the member lengths, with no gaps between members: 4 + 6 *
// 24 = 148 for the customer texts, 2 + 24 = 26 for the descriptive texts and 2 + 4 + 6 * 2 = 18
// for the link texts.
const TableCase kTables[] = {
    {TT_CUST_TEXT, &kCustTextMembers, 148, "*noname*.ctx", "ctx", 999999999, 3810, 7, 6, ATTR_LOCKED_ON},
    {TT_DESC_TEXT, &kDescTextMembers, 26, "*noname*.dtx", "dtx", 65535, 3770, 2, 2, ATTR_ON},
    {TT_LINK_TEXT, &kLinkTextMembers, 18, "*noname*.ltx", "ltx", 65535, 3780, 8, 8, ATTR_ON},
};

class TextTablesTest : public ::testing::Test {
protected:
    // This runs before each test, so when several tests share a process the registrations are
    // repeated and must return true on the repeats as well. A fatal failure here keeps the test
    // body from running without its tables.
    void SetUp() override
    {
        ASSERT_TRUE(RegisterCustTextTables(nullptr));
        ASSERT_TRUE(RegisterDescTextTables(nullptr));
        ASSERT_TRUE(RegisterLinkTextTables(nullptr));
    }
    void TearDown() override
    {
    }
    // A record of the table, not inserted (the caller deletes or inserts it).
    static CRecord* Fresh(CListedTable& t)
    {
        // The pointer starts as null so that a failed creation hands null to the caller. The check
        // is an EXPECT because the ASSERT macros need a function returning void.
        CRecord* r = nullptr;
        EXPECT_EQ(1, t.CreateRecords(1, &r));
        return r;
    }

    // Members are destroyed in reverse order: the scratch folder goes first and the device, which
    // withdraws the register provider, goes last. Tables made in a test body are locals and are
    // gone before any of the three.
    CRowsDevice m_device;
    testtable::CFakeUi m_ui;
    tablestest::ScratchDir m_scratch{"casmira_texts_"};
};

TEST_F(TextTablesTest, LayoutsFactsAndRegisterRows)
{
    for (const TableCase& c : kTables) {
        SCOPED_TRACE(c.type);
        EXPECT_TRUE(c.members->CheckLayout());
        EXPECT_EQ(c.imageSize, c.members->ImageSize());
        // Ids must equal positions and captions must follow one another without a gap: member 6 of
        // the customer texts has caption 3810 + 6 = 3816. Inserting a member in the middle
        // therefore shifts the captions of those after it.
        const std::vector<FieldDefRow> rows = c.members->DescriptorRows();
        ASSERT_EQ(static_cast<size_t>(c.memberCount), rows.size());
        for (int i = 0; i < c.memberCount; ++i) {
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
        EXPECT_FALSE(t->IsImportAllowed());
        EXPECT_FALSE(t->IsReport());
        EXPECT_EQ(RC_NOT_SUPPORTED, t->ConvertCurrency(true));
        EXPECT_EQ(RC_NOT_SUPPORTED, t->ImportCsv(false));

        // The register rows: field k is member k with its type and length;
        // the record id locked on everywhere.
        for (bool result : {false, true}) {
            const EcrAttrRow* ecr = nullptr;
            int count = 0;
            ASSERT_TRUE(FindTableEcrRows(c.type, 0, result, &ecr, &count));
            ASSERT_EQ(c.ecrRowCount, count);
            // Row k can stand for member k only because the one member without a row comes last:
            // the customer text rows end at k = 5, while the member table goes on to 6. Type and
            // length are compared with the member found by id, so a row cannot drift from the data
            // it describes.
            for (int k = 0; k < count; ++k) {
                const MemberRow* m = c.members->Find(ecr[k].memberId);
                ASSERT_NE(nullptr, m);
                EXPECT_EQ(k, int{ecr[k].fieldId});
                EXPECT_EQ(k, int{ecr[k].memberId});
                EXPECT_EQ(int{m->type}, int{ecr[k].type});
                EXPECT_EQ(int{m->length}, int{ecr[k].length});
            }
        }
        // The device builds this list from the registered rows on the first request and keeps
        // owning it, so the test must not delete it.
        CFieldAttrList* attrs = m_device.GetRecordMemberList(c.type, false);
        ASSERT_NE(nullptr, attrs);
        ASSERT_EQ(c.ecrRowCount, attrs->GetCount());
        for (auto* a = attrs->FindByMemberId(0); a; a = nullptr) {
            EXPECT_EQ(ATTR_LOCKED_ON, a->GetDisplay());
            EXPECT_EQ(ATTR_LOCKED_ON, a->GetTransmit());
            EXPECT_EQ(ATTR_LOCKED_ON, a->GetReceive());
        }
        // Member 1 is where the types differ: the first customer text has its display locked on,
        // while the descriptive text and the master of a link text are merely on. Transmit and
        // receive are on for all three.
        EXPECT_EQ(c.secondDisplay, attrs->FindByMemberId(1)->GetDisplay());
        EXPECT_EQ(ATTR_ON, attrs->FindByMemberId(1)->GetTransmit());
        EXPECT_EQ(ATTR_ON, attrs->FindByMemberId(1)->GetReceive());
    }
    // Customer text 6 is kept in files but never exchanged.
    EXPECT_EQ(nullptr, m_device.GetRecordMemberList(TT_CUST_TEXT, false)->FindByMemberId(CTX_TEXT1 + 5));
    EXPECT_EQ(nullptr, m_device.GetRecordMemberList(TT_CUST_TEXT, true)->FindByMemberId(CTX_TEXT1 + 5));
    std::unique_ptr<CListedTable> t = Make(TT_CUST_TEXT);
    EXPECT_TRUE(t->IsMemberKeptInFile(CTX_TEXT1 + 5));
}

TEST_F(TextTablesTest, NewRecordsHaveTheirDefaultsAndNames)
{
    struct Case {
        int type;
        uint32_t key;
        std::vector<std::pair<uint16_t, std::string>> members;
    } cases[] = {
        {TT_CUST_TEXT, 1, {{CTX_ID, "1"}, {1, "CUSTTEXT"}, {2, "CUSTTEXT"}, {3, "CUSTTEXT"},
                           {4, "CUSTTEXT"}, {5, "CUSTTEXT"}, {6, "CUSTTEXT"}}},
        {TT_CUST_TEXT, 999999999, {{CTX_ID, "999999999"}, {1, "CUSTTEXT"}, {6, "CUSTTEXT"}}},
        {TT_DESC_TEXT, 1, {{DTX_ID, "1"}, {DTX_TEXT, "DESCTEXT1"}}},
        {TT_DESC_TEXT, 7, {{DTX_TEXT, "DESCTEXT7"}}},
        {TT_DESC_TEXT, 65535, {{DTX_ID, "65535"}, {DTX_TEXT, "DESCTEXT65535"}}},
        {TT_LINK_TEXT, 1, {{LTX_ID, "1"}, {LTX_MASTER, "1"}, {2, "0"}, {3, "0"}, {4, "0"},
                           {5, "0"}, {6, "0"}, {7, "0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.key));
        std::unique_ptr<CListedTable> t = Make(c.type);
        // Key 1 goes through NewRecord, which picks the key itself. The other keys are out of its
        // reach in an empty table, so those records are built step by step.
        if (c.key == 1) {
            // The list window's insert: the first free key in an empty table.
            ASSERT_EQ(RC_OK, t->NewRecord());
            ASSERT_EQ(1, t->GetRecordCount());
        } else {
            // The key is set before InitNewRecord, and the default descriptive text carries it:
            // key 7 has to give DESCTEXT7 and key 65535 DESCTEXT65535. The table takes the record
            // only once it is complete.
            CRecord* r = Fresh(*t);
            ASSERT_EQ(RC_OK, r->SetKey(c.key));
            ASSERT_EQ(RC_OK, t->InitNewRecord(r));
            ASSERT_TRUE(t->InsertSortedQuiet(r, 0));
        }
        CRecord* r = t->GetAt(0);
        EXPECT_EQ(c.key, r->GetKey());
        for (const auto& m : c.members)
            EXPECT_EQ(m.second, MemberText(*r, m.first)) << "member " << m.first;
        t->RemoveAll(1);
    }
}

TEST_F(TextTablesTest, FullTablesRefuseARecord)
{
    // The customer texts are left out because their limit of 999999999 records is too large to
    // fill; the other two types stop at 65535.
    for (int type : {TT_DESC_TEXT, TT_LINK_TEXT}) {
        SCOPED_TRACE(type);
        std::unique_ptr<CListedTable> t = Make(type);
        const int max = t->GetMaxRecords();
        // A fatal assertion inside the helper only leaves the helper, so this wrapper is needed to
        // stop the test when the filling fails.
        ASSERT_NO_FATAL_FAILURE(FillWithKeys(*t, max));
        // A full table still answers RC_OK, so the result code does not tell whether a record was
        // added; the unchanged count does.
        EXPECT_EQ(RC_OK, t->NewRecord());
        EXPECT_EQ(max, t->GetRecordCount());
        // The gap is made in the middle to show that NewRecord searches for a free key. Counting
        // on from the last key would give 65536, which does not fit the two-byte id.
        ASSERT_EQ(1, t->RemoveByKey(40000, 1));
        ASSERT_EQ(RC_OK, t->NewRecord());
        EXPECT_NE(nullptr, t->FindByKey(40000));
        t->RemoveAll(1);
    }
}

class TextTableMemberTest : public TextTablesTest, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(TextTableMemberTest, SetMember)
{
    const MemberCase& c = GetParam();
    std::unique_ptr<CListedTable> t = Make(c.type);
    CRecord* r = Fresh(*t);
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(c.expected, SetValue(*r, c.id, c.value));
    EXPECT_EQ(c.after, MemberText(*r, c.id));
    // The record was never inserted, so no table owns it and the test deletes it.
    delete r;
}

// Thirty characters, six more than a text member holds: the setter accepts the value and keeps the
// first 24, up to X.
const char* const k30 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";

// No setter checks a range: the register validation does.
INSTANTIATE_TEST_SUITE_P(Members, TextTableMemberTest, ::testing::Values(
    MemberCase{TT_CUST_TEXT, CTX_ID, "0", RC_OK, "0"},
    MemberCase{TT_CUST_TEXT, CTX_ID, "1000000000", RC_OK, "1000000000"},
    MemberCase{TT_CUST_TEXT, CTX_TEXT1, k30, RC_OK, "ABCDEFGHIJKLMNOPQRSTUVWX"},
    MemberCase{TT_CUST_TEXT, CTX_TEXT1 + 5, k30, RC_OK, "ABCDEFGHIJKLMNOPQRSTUVWX"},
    MemberCase{TT_CUST_TEXT, 7, "x", RC_NO_ATTRIBUTE, "<none>"},
    MemberCase{TT_DESC_TEXT, DTX_ID, "0", RC_OK, "0"},
    MemberCase{TT_DESC_TEXT, DTX_ID, "65535", RC_OK, "65535"},
    MemberCase{TT_DESC_TEXT, DTX_TEXT, k30, RC_OK, "ABCDEFGHIJKLMNOPQRSTUVWX"},
    MemberCase{TT_DESC_TEXT, 2, "x", RC_NO_ATTRIBUTE, "<none>"},
    MemberCase{TT_LINK_TEXT, LTX_ID, "0", RC_OK, "0"},
    MemberCase{TT_LINK_TEXT, LTX_MASTER, "0", RC_OK, "0"},
    MemberCase{TT_LINK_TEXT, LTX_MASTER, "4294967295", RC_OK, "4294967295"},
    MemberCase{TT_LINK_TEXT, LTX_LINKED1, "65535", RC_OK, "65535"},
    MemberCase{TT_LINK_TEXT, LTX_LINKED1 + 5, "70000", RC_OK, "4464"},   // the low 16 bits
    MemberCase{TT_LINK_TEXT, 8, "1", RC_NO_ATTRIBUTE, "<none>"}));

TEST_F(TextTablesTest, GetMemberGivesATextAsItsWholeLengthZeroPadded)
{
    struct Case {
        int type;
        uint16_t id;
    } cases[] = {{TT_CUST_TEXT, CTX_TEXT1 + 2}, {TT_CUST_TEXT, CTX_TEXT1 + 5}, {TT_DESC_TEXT, DTX_TEXT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.id));
        std::unique_ptr<CListedTable> t = Make(c.type);
        CRecord* r = Fresh(*t);
        ASSERT_EQ(RC_OK, SetValue(*r, c.id, "Hello"));
        CMemberValueBuf v;
        // The raw value is read here because MemberText gives the text without its padding and
        // would hide the length. "Hello" has to come back as 5 characters and 19 zero bytes, 24 in
        // all.
        ASSERT_EQ(RC_OK, r->GetMember(c.id, &v));
        EXPECT_EQ(MT_TEXT, v.type);
        ASSERT_EQ(24u, v.length);
        EXPECT_EQ(std::string("Hello") + std::string(19, '\0'),
                  std::string(reinterpret_cast<const char*>(v.data), v.length));
        delete r;
    }
}

TEST_F(TextTablesTest, TheRegisterValidationNamesTheMemberTheSetterLetThrough)
{
    struct Case {
        int type;
        uint16_t id;
        int64_t value;
        int failing;   // kRecordValid or the member
    } cases[] = {
        {TT_CUST_TEXT, CTX_ID, 0, CTX_ID},
        {TT_CUST_TEXT, CTX_ID, 1000000000, CTX_ID},
        {TT_CUST_TEXT, CTX_ID, 999999999, kRecordValid},
        {TT_DESC_TEXT, DTX_ID, 0, DTX_ID},
        {TT_DESC_TEXT, DTX_ID, 65535, kRecordValid},
        {TT_LINK_TEXT, LTX_ID, 0, LTX_ID},
        {TT_LINK_TEXT, LTX_MASTER, 0, LTX_MASTER},
        {TT_LINK_TEXT, LTX_MASTER, 1000000, LTX_MASTER},
        {TT_LINK_TEXT, LTX_MASTER, 999999, kRecordValid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.value));
        std::unique_ptr<CListedTable> t = Make(c.type);
        CRecord* r = Fresh(*t);
        // One member is overwritten and the others stay as the table made them. The cases
        // expecting kRecordValid thus also show that those untouched members pass, so a failing
        // case can be put down to the member it sets.
        r->AsMemberRecord()->SetNumber(c.id, c.value);
        // The validation sees the record only through this reader, which holds the bare pointer;
        // the record must stay alive until the check is done.
        const MemberReader read = [r](uint16_t id, MemberValue& out) { return r->GetMember(id, &out) == RC_OK; };
        EXPECT_EQ(c.failing, ValidateRecordOfType(c.type, read));
        delete r;
    }
}

// The data file of one record written out by hand: header, descriptors
// (id, type, length), the record count and the members' bytes.
class CGolden {
public:
    // Each pair is a member's type and length, and its id is its place in the list. For the
    // descriptive texts that is 12 header bytes, 2 * 6 descriptor bytes and 4 for the count, 28 in
    // all, followed by a 26-byte image: a file of 54 bytes.
    CGolden(int type, std::initializer_list<std::pair<int, int>> fields)
    {
        U(368, 4);
        U(static_cast<uint64_t>(type), 4);
        U(fields.size(), 4);
        int id = 0;
        for (const auto& f : fields) {
            U(static_cast<uint64_t>(id++), 2);
            U(static_cast<uint64_t>(f.first), 2);
            U(static_cast<uint64_t>(f.second), 2);
        }
        U(1, 4);
    }
    // Writes the low n bytes of v, lowest first: 513 in two bytes is 01 02. Reversed, it would
    // read as 258, so the ids chosen below expose a wrong byte order. n must not exceed 8, the
    // width of v.
    CGolden& U(uint64_t v, int n)
    {
        for (int i = 0; i < n; ++i)
            m_bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return *this;
    }
    // s must not be longer than n: the difference is unsigned and would wrap to a huge padding
    // length.
    CGolden& T(const std::string& s, size_t n)
    {
        m_bytes += s;
        m_bytes.append(n - s.size(), '\0');
        return *this;
    }
    // The cases call this on a temporary, which is fine only because they copy the bytes into
    // their own string before the expression ends.
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

TEST_F(TextTablesTest, OneRecordDataFilesAreTheirGoldenBytesAndLoadBack)
{
    struct Case {
        int type;
        std::vector<std::pair<uint16_t, std::string>> values;
        std::string golden;
    };
    const std::vector<Case> cases = {
        {TT_CUST_TEXT,
         {{CTX_ID, "123456789"}, {1, "Welcome"}, {2, "to our shop"}, {3, ""}, {4, "x"}, {5, "Thanks"},
          {6, "kept in files"}},
         CGolden(TT_CUST_TEXT, {{5, 4}, {6, 24}, {6, 24}, {6, 24}, {6, 24}, {6, 24}, {6, 24}})
             .U(123456789, 4).T("Welcome", 24).T("to our shop", 24).T("", 24).T("x", 24).T("Thanks", 24)
             .T("kept in files", 24).Bytes()},
        {TT_DESC_TEXT, {{DTX_ID, "513"}, {DTX_TEXT, "Fresh bread"}},
         CGolden(TT_DESC_TEXT, {{4, 2}, {6, 24}}).U(513, 2).T("Fresh bread", 24).Bytes()},
        {TT_LINK_TEXT,
         {{LTX_ID, "258"}, {LTX_MASTER, "999999"}, {2, "1"}, {3, "2"}, {4, "0"}, {5, "65535"}, {6, "7"},
          {7, "300"}},
         CGolden(TT_LINK_TEXT, {{4, 2}, {5, 4}, {4, 2}, {4, 2}, {4, 2}, {4, 2}, {4, 2}, {4, 2}})
             .U(258, 2).U(999999, 4).U(1, 2).U(2, 2).U(0, 2).U(65535, 2).U(7, 2).U(300, 2).Bytes()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<CListedTable> t = Make(c.type);
        CRecord* r = Fresh(*t);
        // The values go in through the setters in text form, while the golden bytes are built from
        // numbers, so the conversion from text is checked along with the file layout.
        for (const auto& v : c.values)
            ASSERT_EQ(RC_OK, SetValue(*r, v.first, v.second));
        ASSERT_TRUE(t->InsertSortedQuiet(r, 0));
        // A relative name is enough because the scratch folder is the current one.
        const std::string name = std::string("one.") + t->GetDefaultExt();
        ASSERT_EQ(RC_OK, t->SaveFileAs(name, 0));
        EXPECT_EQ(c.golden, ReadAll(name));
        testfiles::ExpectFileCarriesMembers(ReadAll(name), *t);

        // Loading into a second table makes sure the values compared come from the file and not
        // from the record still in memory. The empty third customer text must come back empty,
        // without its zero padding.
        std::unique_ptr<CListedTable> back = Make(c.type);
        ASSERT_EQ(RC_OK, back->OpenFile(name));
        ASSERT_EQ(1, back->GetRecordCount());
        for (const auto& v : c.values)
            EXPECT_EQ(v.second, MemberText(*back->GetAt(0), v.first)) << "member " << v.first;
        t->RemoveAll(1);
        back->RemoveAll(1);
    }
}

TEST_F(TextTablesTest, CsvExportWritesTheRegisterMembersAndImportIsRefused)
{
    struct Case {
        int type;
        uint32_t key;
        const char* line;
    } cases[] = {
        // The columns are the register's members: customer text 6 is not one.
        {TT_CUST_TEXT, 5, "5;\"CUSTTEXT\";\"CUSTTEXT\";\"CUSTTEXT\";\"CUSTTEXT\";\"CUSTTEXT\"\r\n"},
        {TT_DESC_TEXT, 65535, "65535;\"DESCTEXT65535\"\r\n"},
        {TT_LINK_TEXT, 9, "9;1;0;0;0;0;0;0\r\n"},
    };
    // The import file really exists, so the refusal below cannot come from a missing file.
    WriteAll("in.csv", "1;\"A\"\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<CListedTable> t = Make(c.type);
        CRecord* r = Fresh(*t);
        r->SetKey(c.key);
        t->InitNewRecord(r);
        ASSERT_TRUE(t->InsertSortedQuiet(r, 0));
        t->ShowEditor();
        // The fake user interface supplies the file name and key range for the export command, so
        // these fields must be filled before the call. The range ends at the table's maximum,
        // which has to include the record with key 65535.
        m_ui.fileName = "texts.csv";
        m_ui.rangeOk = true;
        m_ui.rangeFirst = 1;
        m_ui.rangeLast = static_cast<uint32_t>(t->GetMaxRecords());
        ASSERT_EQ(RC_OK, t->ExportRangeCsvCmd(false));
        // The three types export to the same file name, so an exact match also shows that each
        // export replaces the previous contents. Texts are quoted, numbers are not, and the line
        // ends with CR LF.
        EXPECT_EQ(c.line, ReadAll("texts.csv"));

        m_ui.fileName = "in.csv";
        EXPECT_EQ(RC_NOT_SUPPORTED, t->ImportCsv(true));
        // The count shows that the refused import left the table's one record in place and added
        // none.
        EXPECT_EQ(1, t->GetRecordCount());
        t->RemoveAll(1);
    }
}

}  // namespace
