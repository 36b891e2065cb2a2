// The electronic journal: its records and their member rules, the register
// rows of the journal functions, the lines a journal shows (width, line
// counters, data bounds, characters), their text export and the journal's
// files.
#include "tables/Journal/JournalLines.h"
#include "tables/Journal/JournalTables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "records/CharTable.h"
#include "records/CsvStream.h"
#include "records/MemberValue.h"
#include "records/TableFactory.h"
#include "tests/tables/TablesTestKit.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Wraps the bytes in a member value and returns the record's own result code. The length is stored
// in 16 bits, so at most 65535 bytes can be passed.
ResultCode Set(CRecord& r, uint16_t id, MemberType type, const Bytes& bytes)
{
    CMemberValueBuf v;
    FillMemberValue(v, type, static_cast<uint16_t>(bytes.size()), bytes.data(), bytes.size());
    return r.SetMember(id, &v);
}

// Sends the low length bytes of n, lowest first: 65530 in 2 bytes goes out as FA FF. The length
// may be 4 at most, because a shift by 32 or more is undefined for this type.
ResultCode SetNumber(CRecord& r, uint16_t id, MemberType type, uint16_t length, uint32_t n)
{
    Bytes b;
    for (uint16_t i = 0; i < length; ++i)
        b.push_back(static_cast<uint8_t>(n >> (8 * i)));
    return Set(r, id, type, b);
}

// Returns a copy of the member's bytes. A failed read gives an empty vector, so pass rc where that
// must be told from an empty value.
Bytes Get(CRecord& r, uint16_t id, ResultCode* rc = nullptr)
{
    CMemberValueBuf v;
    const ResultCode got = r.GetMember(id, &v);
    if (rc)
        *rc = got;
    return got == RC_OK ? Bytes(v.data, v.data + v.length) : Bytes();
}

// Lines of the given width, each padded with NULs to it, back to back.
Bytes LinesData(const std::vector<std::string>& lines, size_t width)
{
    Bytes data;
    for (const std::string& l : lines) {
        Bytes piece(l.begin(), l.end());
        // Also cuts a line that is longer than the width, which keeps every line starting at a
        // multiple of it.
        piece.resize(width, 0);
        data.insert(data.end(), piece.begin(), piece.end());
    }
    return data;
}

// A journal table as the download leaves it: the directory, then blocks.
class JournalBuilder {
public:
    explicit JournalBuilder(bool text = true)
        : table(text ? TT_JOURNAL_TEXT : TT_JOURNAL_BINARY, text)
    {
        // A new journal table already holds one record, the request for the first block; it has to
        // go so that the directory becomes record 0.
        table.RemoveAll(1);
    }
    // The directory, its first value {type, 1, width}.
    JournalBuilder& Directory(uint8_t type, uint8_t width)
    {
        CRecord* r = Add();
        SetNumber(*r, JOURNAL_ENTRY_COUNT, MT_DWORD, 4, 3);
        // Each value is a 16-bit type, a 16-bit length and then that many bytes, low byte first.
        // After the width comes a second value of type 4 with four bytes.
        Set(*r, JOURNAL_DATA, MT_RAW, {type, 0, 1, 0, width, 4, 0, 4, 0, 1, 2, 3, 4});
        return *this;
    }
    // The counter is a running total of lines since the start of the journal, not the number of
    // lines in this block.
    JournalBuilder& Block(uint16_t counter, const Bytes& data)
    {
        CRecord* r = Add();
        SetNumber(*r, JOURNAL_COUNTER, MT_WORD, 2, counter);
        Set(*r, JOURNAL_DATA, MT_RAW, data);
        return *this;
    }
    // Works the lines out afresh from the table on every call, so it can be called again after the
    // table was saved.
    std::vector<std::string> Lines() const
    {
        CJournalLines lines = FillTextJournal(table);
        std::vector<std::string> texts;
        for (size_t i = 0; i < lines.Count(); ++i)
            texts.push_back(lines.Text(i));
        return texts;
    }

    CJournalTable table;

private:
    CRecord* Add()
    {
        CRecord* r = nullptr;
        // EXPECT is used because the ASSERT macros return without a value and can't stand in a
        // function that returns a pointer.
        EXPECT_EQ(1, table.CreateRecords(1, &r));
        // The table keeps this very record, so the callers can fill in its members after it was
        // appended.
        EXPECT_TRUE(table.Append(r, 0));
        return r;
    }
};

std::vector<std::string> Repeat(const std::string& text, size_t n) { return std::vector<std::string>(n, text); }

// Binary mode keeps the carriage returns visible to the comparison. A file that can't be opened
// reads as empty text.
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class JournalTables : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(RegisterJournalTables(nullptr)); }
};

// Goes through the members of a block record: its kind, the unused one, the data with their
// length, and the counter.
TEST_F(JournalTables, BlockRecordMembers)
{
    CJournalTable text(TT_JOURNAL_TEXT, true);
    ASSERT_EQ(1, text.GetRecordCount());   // the first block's request
    CJournalRecord& r = *text.Block(0);
    EXPECT_EQ(Bytes{1}, Get(r, JOURNAL_KIND));
    EXPECT_EQ(0, r.DataLength());

    // The member without a field reads 0 and takes any value without keeping it.
    EXPECT_EQ(RC_OK, SetNumber(r, JOURNAL_UNUSED, MT_BYTE, 1, 7));
    EXPECT_EQ(Bytes{0}, Get(r, JOURNAL_UNUSED));

    // The data set the data length; beyond 1500 bytes they are cut.
    EXPECT_EQ(RC_OK, Set(r, JOURNAL_DATA, MT_RAW, Bytes(58, 'a')));
    EXPECT_EQ(58, r.DataLength());
    // Reading the data gives the whole field of 1500 bytes, though only 58 were set; DataLength
    // tells how many of them count.
    EXPECT_EQ(kJournalDataBytes, Get(r, JOURNAL_DATA).size());
    EXPECT_EQ(RC_OK, Set(r, JOURNAL_DATA, MT_RAW, Bytes(1600, 'b')));
    EXPECT_EQ(kJournalDataBytes, r.DataLength());

    EXPECT_EQ(RC_OK, SetNumber(r, JOURNAL_COUNTER, MT_WORD, 2, 65535));
    EXPECT_EQ(65535, r.Counter());
    ResultCode rc = RC_OK;
    Get(r, 8, &rc);
    EXPECT_EQ(RC_NO_ATTRIBUTE, rc);
    // Journal records have no key, and GetKey answers with this code in place of one.
    EXPECT_EQ(RC_NOT_SUPPORTED, static_cast<ResultCode>(r.GetKey()));

    CJournalTable binary(TT_JOURNAL_BINARY, false);
    EXPECT_EQ(Bytes{0}, Get(*binary.Block(0), JOURNAL_KIND));
}

// The clear tables hold a single request whose kind follows the table type and whose result the
// register's answer fills in.
TEST_F(JournalTables, ClearRequestMembers)
{
    for (int type : {TT_JOURNAL_INFO, TT_JOURNAL_INFO_TEXT}) {
        const TableTypeInfo* info = FindTableTypeInfo(type);
        ASSERT_NE(nullptr, info);
        std::unique_ptr<CEditedTable> t(GetTableCreator(type)(type, *info));
        auto* clear = dynamic_cast<CJournalInfoTable*>(t.get());
        ASSERT_NE(nullptr, clear);
        CJournalInfoRecord& r = *clear->GetRequest();
        EXPECT_EQ(Bytes{static_cast<uint8_t>(type == TT_JOURNAL_INFO_TEXT)}, Get(r, JCLEAR_KIND));
        // The argument starts as 65535, stored in four bytes with the lowest first.
        EXPECT_EQ((Bytes{0xFF, 0xFF, 0, 0}), Get(r, JCLEAR_ARGUMENT));
        for (uint16_t id : {JCLEAR_UNUSED, JCLEAR_UNUSED_DWORD}) {
            // Writing to an unused member succeeds but keeps nothing, so the reads give zeros in
            // the member's own width, one byte or four.
            EXPECT_EQ(RC_OK, SetNumber(r, id, MT_DWORD, 4, 0x01020304));
            EXPECT_EQ(id == JCLEAR_UNUSED ? Bytes{0} : Bytes(4, 0), Get(r, id)) << id;
        }
        EXPECT_EQ(RC_OK, SetNumber(r, JCLEAR_RESULT, MT_WORD, 2, 2045));
        EXPECT_EQ(2045, r.Result());
    }
}

TEST_F(JournalTables, TheFactoryMakesEveryType)
{
    const struct {
        int type;
        bool journal;
        const char* ext;
        int kind;
    } cases[] = {
        {TT_JOURNAL_BINARY, true, "bxj", 0},
        {TT_JOURNAL_TEXT, true, "txj", 1},
        {TT_JOURNAL_TEXT_READ, true, "txj", 1},
        {TT_JOURNAL_INFO, false, "", 0},
        {TT_JOURNAL_INFO_TEXT, false, "", 1},
    };
    for (const auto& c : cases) {
        const TableTypeInfo* info = FindTableTypeInfo(c.type);
        ASSERT_NE(nullptr, info);
        std::unique_ptr<CEditedTable> t(GetTableCreator(c.type)(c.type, *info));
        ASSERT_NE(nullptr, t) << c.type;
        EXPECT_EQ(c.journal, dynamic_cast<CJournalTable*>(t.get()) != nullptr) << c.type;
        EXPECT_EQ(c.ext, t->GetDefaultExt()) << c.type;
        EXPECT_EQ(c.journal ? -1 : 1, t->GetMaxRecords()) << c.type;
        // Member 0 is the kind in both record classes, so one check serves all five types. Each
        // table has its first record as soon as it is made.
        EXPECT_EQ(Bytes{static_cast<uint8_t>(c.kind)}, Get(*t->GetAt(0), 0)) << c.type;
    }
}

// The function rows: which member each argument and result takes.
TEST_F(JournalTables, RegisterRows)
{
    const struct {
        int type;
        bool results;
        // Pairs of register field id and member id, in row order. The two may differ: the read
        // function has no argument for member 1, so its field 1 goes to member 2.
        std::vector<std::pair<uint16_t, uint16_t>> fieldToMember;
    } cases[] = {
        {TT_JOURNAL_TEXT, false, {{0, 0}, {1, 1}, {2, 2}}},
        {TT_JOURNAL_BINARY, true, {{0, 3}, {1, 4}, {2, 5}, {3, 6}}},
        {TT_JOURNAL_TEXT_READ, false, {{0, 0}, {1, 2}}},
        {TT_JOURNAL_TEXT_READ, true, {{0, 3}, {1, 4}, {2, 5}, {3, 6}}},
        {TT_JOURNAL_INFO, false, {{0, 0}, {1, 1}, {2, 2}}},
        {TT_JOURNAL_INFO_TEXT, true, {{3, 3}, {4, 4}}},
    };
    for (const auto& c : cases) {
        const EcrAttrRow* rows = nullptr;
        int count = 0;
        ASSERT_TRUE(FindTableEcrRows(c.type, kEcrKindFunction, c.results, &rows, &count)) << c.type;
        // Must stop the test on a mismatch, as the loop indexes the expected pairs with the count
        // that was found.
        ASSERT_EQ(c.fieldToMember.size(), static_cast<size_t>(count)) << c.type;
        for (int i = 0; i < count; ++i) {
            // The unary plus turns the field into an int value, which avoids a reference into the
            // row and prints as a number.
            EXPECT_EQ(c.fieldToMember[i].first, +rows[i].fieldId) << c.type << " row " << i;
            EXPECT_EQ(c.fieldToMember[i].second, +rows[i].memberId) << c.type << " row " << i;
        }
    }
}

// Each case fills a new journal and compares all its lines. The width comes from the directory,
// the number of lines from the counters and the data.
TEST_F(JournalTables, LinesOfAJournal)
{
    // Sets the character table for the whole test; the case with byte 0xC8 depends on which bytes
    // it maps.
    CCharsetScope english(0);
    const std::string w40(40, 'x'), w29(29, 'y');
    auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // A first value of type 3 sets the width; without one it is 29, and 33 is the most that is
    // shown. The literal "A\xC8" "B" is split because B is a hex digit and would otherwise be read
    // as part of the escape.
    const struct {
        const char* what;
        std::function<void(JournalBuilder&)> fill;
        std::vector<std::string> lines;
    } cases[] = {
        {"a width above 33 is cut to 33",
         [&](JournalBuilder& j) { j.Directory(3, 40).Block(2, LinesData({w40, w40}, 40)); },
         Repeat(std::string(33, 'x'), 2)},
        {"a first value of another type leaves 29",
         [&](JournalBuilder& j) { j.Directory(4, 20).Block(1, LinesData({w29}, 29)); }, {w29}},
        {"width 0 gives empty lines",
         [](JournalBuilder& j) { j.Directory(3, 0).Block(3, LinesData({"ab"}, 29)); }, Repeat("", 3)},
        {"counters 10, 25, 25 give 10, 15 and no lines",
         [](JournalBuilder& j) {
             // Each block adds the difference to the counter before it: 10 - 0 = 10, 25 - 10 = 15
             // and 25 - 25 = 0, so the five lines of the third block don't appear.
             j.Directory(3, 29)
                 .Block(10, LinesData(Repeat("first", 10), 29))
                 .Block(25, LinesData(Repeat("second", 15), 29))
                 .Block(25, LinesData(Repeat("third", 5), 29));
         },
         join(Repeat("first", 10), Repeat("second", 15))},
        {"a counter claiming more than the data holds gives what they hold",
         [](JournalBuilder& j) { j.Directory(3, 29).Block(40, LinesData({"a", "b", "c"}, 29)); }, {"a", "b", "c"}},
        {"the counter runs over 65535: 65530 then 42 is 48 lines",
         [](JournalBuilder& j) {
             // The difference is taken in 16 bits: 42 - 65530 + 65536 = 48. The first block claims
             // 65530 lines but holds one, and the next difference still starts from its counter,
             // not from the lines shown.
             j.Directory(3, 29)
                 .Block(65530, LinesData({"before"}, 29))
                 .Block(42, LinesData(Repeat("after", 48), 29));
         },
         join({"before"}, Repeat("after", 48))},
        {"a register byte without a mapping is a blank",
         [](JournalBuilder& j) { j.Directory(3, 29).Block(1, LinesData({"A\xC8" "B"}, 29)); }, {"A B"}},
        {"no directory: width 29",
         [](JournalBuilder& j) { j.Block(2, LinesData({"one", "two"}, 29)); }, {"one", "two"}},
    };
    for (const auto& c : cases) {
        JournalBuilder j;
        c.fill(j);
        EXPECT_EQ(c.lines, j.Lines()) << c.what;
    }
}

// A block loaded from a file holds 1500 bytes: the zero padding after its
// lines is no line even when its counter claims more.
TEST_F(JournalTables, PaddingIsNoLine)
{
    JournalBuilder j;
    // The empty line in the middle has to survive because text follows it; only zeros after the
    // last text are padding.
    Bytes data = LinesData({"x", "", "y"}, 29);
    // 1500 bytes have room for 51 lines of 29, so without the padding rule 48 empty lines would
    // follow.
    data.resize(kJournalDataBytes, 0);
    j.Directory(3, 29).Block(65000, data);
    EXPECT_EQ((std::vector<std::string>{"x", "", "y"}), j.Lines());
}

TEST_F(JournalTables, ExportWritesOneLineEndPerLine)
{
    tablestest::ScratchDir dir("journal-export-");
    JournalBuilder j;
    j.Directory(3, 29).Block(3, LinesData({"one", "two", "three"}, 29));
    CCsvStream out;
    ASSERT_TRUE(out.OpenWrite("j.txt"));
    EXPECT_EQ(RC_OK, FillTextJournal(j.table).Export(out));
    // Closed before the file is read back, so that everything written has reached it.
    EXPECT_EQ(RC_OK, out.Close());
    EXPECT_EQ("one\r\ntwo\r\nthree\r\n", FileText("j.txt"));

    // A stream that takes nothing tells so.
    CCsvStream closed;
    // This stream was never opened, so the first write already fails.
    EXPECT_EQ(RC_CANNOT_WRITE_FILE, FillTextJournal(j.table).Export(closed));
}

// Saved and opened again, a text journal shows the same lines; its
// records stay in their order (they have no key). A binary one shows none.
TEST_F(JournalTables, FilesKeepTheJournal)
{
    tablestest::ScratchDir dir("journal-files-");
    for (bool text : {true, false}) {
        JournalBuilder j(text);
        // The counters pass 65535 here too: 3 - 65534 + 65536 = 5 lines and then 4 - 3 = 1, which
        // with the two lines of the first block makes 8.
        j.Directory(3, 33)
            .Block(65534, LinesData({"a1", "a2"}, 33))
            .Block(3, LinesData({"b1", "b2", "b3", "b4", "b5"}, 33))
            .Block(4, LinesData({"c1"}, 33));
        const std::string file = text ? "j.txj" : "j.bxj";
        ASSERT_EQ(RC_OK, j.table.SaveFileAs(file, 0));

        CJournalTable back(text ? TT_JOURNAL_TEXT : TT_JOURNAL_BINARY, text);
        ASSERT_EQ(RC_OK, back.OpenFile(file));
        // The directory and three blocks; the request record that a new table starts with is
        // replaced by the file's records.
        ASSERT_EQ(4, back.GetRecordCount());
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Get(*j.table.GetAt(i), JOURNAL_DATA), Get(*back.GetAt(i), JOURNAL_DATA)) << i;
            // The file doesn't keep the shorter length, so every loaded record claims the full
            // 1500 bytes and the lines must be found in spite of the zeros behind them.
            EXPECT_EQ(kJournalDataBytes, back.Block(i)->DataLength());
        }
        const std::vector<std::string> expected{"a1", "a2", "b1", "b2", "b3", "b4", "b5", "c1"};
        // Takes one record but gives the lines of the whole journal that the record belongs to.
        CJournalLines shown = ShownJournalLines(back.GetAt(0));
        std::vector<std::string> lines;
        for (size_t i = 0; i < shown.Count(); ++i)
            lines.push_back(shown.Text(i));
        EXPECT_EQ(text ? expected : std::vector<std::string>{}, lines) << file;
        if (text) {
            // Saving must leave the original table's records and lengths as they were.
            EXPECT_EQ(expected, j.Lines());
        }
    }
}

} // namespace
