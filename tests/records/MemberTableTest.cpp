/*
 * Checks records whose members are described by constant rows of data instead of by a class of
 * their own. Values go in through SetMember and out through GetMember, or travel through data
 * files, and the tests then compare the members or the raw bytes of the record's image. Two of the
 * tests load the same file along two paths, straight into the images and member by member, and
 * require equal bytes. The member tables are constants shared by the tests, while the language
 * number and the upper level limit are globals that a test must put back after changing them.
 * Records created without an owner are deleted by the test itself; records inserted into a table
 * are removed by that table's destructor.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "records/CharTable.h"
#include "records/Language.h"
#include "records/MemberTable.h"
#include "tests/records/FileMembers.h"
#include "tests/records/TestFiles.h"
#include "tests/records/TestTable.h"

using namespace testtable;

namespace {

// A payment-like record: a byte key, a member without a descriptor in the
// middle, a password not kept in files, a range known at run time, a
// language-dependent default and members derived from the key.
enum : uint16_t { K_ID = 0, K_NAME = 1, K_HIDDEN = 2, K_LEVEL = 3, K_COUNTER = 4, K_PASS = 5, K_CODE = 6 };

// Can change while the member table stays constant. A test that raises it has to set it back to 8,
// because later checks read it too.
int64_t g_levelMax = 8;
bool LevelRange(int64_t& min, int64_t& max)
{
    // Both ends belong to the range: with a maximum of 8 the value 8 is allowed and 9 is refused.
    min = 1;
    max = g_levelMax;
    return true;
}

void LanguageDefaults(uint8_t* image)
{
    // The currency text differs by language.
    const char* text = g_nLanguage == 2 ? "CZK" : "EUR";
    // Offset 1 is where K_NAME lies, and it holds exactly three bytes, so the text is stored
    // without a closing NUL. Copying a fourth byte would overwrite K_HIDDEN.
    std::memcpy(image + 1, text, 3);
}

void KeyDefaults(uint8_t* image, uint32_t key)
{
    // The code is derived from the key.
    uint32_t code = key * 7 + 1;
    // Offset 20 is K_CODE. The hook gets the key as the caller gave it, before it is cut to the
    // one byte K_ID can hold.
    std::memcpy(image + 20, &code, 4);
}

// A row starts with id, offset, type, length and caption number, then the rule with its minimum,
// maximum and default. The offsets follow one another without gaps: 1 + 3 + 1 + 1 + 8 + 6 + 4
// bytes give the image size of 24. Moving a member means adjusting the later offsets, the size and
// the offsets written into the two hooks.
const MemberRow kPayRows[] = {
    {K_ID, 0, MT_BYTE, 1, 100, MR_CONVERT, 0, 0, 1},
    {K_NAME, 1, MT_TEXT, 3, 101},
    {K_HIDDEN, 4, MT_BYTE, 1, 0, MR_CONVERT, 0, 0, 0, nullptr, MF_NO_DESC},
    {K_LEVEL, 5, MT_BYTE, 1, 103, MR_RANGE, 0, 0, 1, nullptr, 0, 1, 0, LevelRange},
    {K_COUNTER, 6, MT_QUANTITY, 8, 104, MR_CONVERT, 0, 0, 0, nullptr, 0, 1, 104},
    {K_PASS, 14, MT_TEXT, 6, 105, MR_CONVERT, 0, 0, 0, nullptr, MF_NOT_IN_FILE},
    {K_CODE, 20, MT_DWORD, 4, 106},
};
// Fields 10 and 11 belong to the members 6 lower, that is 4 and 5. A field outside the range has
// the same number as its member.
const FieldMapRange kPayMap[] = {{10, 11, -6}};
const CMemberTable kPay(kPayRows, 7, K_ID, 24, MemberTableHooks{LanguageDefaults, KeyDefaults}, kPayMap, 1);

// SetMember with a value of the type over the bytes given.
ResultCode SetBytes(CRecord* r, uint16_t id, MemberType type, std::vector<uint8_t> bytes)
{
    MemberValue v;
    v.type = static_cast<int16_t>(type);
    v.length = static_cast<uint16_t>(bytes.size());
    // The value only points into the vector, which is gone when this function returns, so the
    // record has to take its bytes during the call.
    v.data = bytes.data();
    return r->SetMember(id, &v);
}

// Switches the global language number for one scope. The destructor puts the old number back even
// when a failed ASSERT leaves the test early.
struct LanguageNumber {
    explicit LanguageNumber(int language) : saved(g_nLanguage) { g_nLanguage = language; }
    ~LanguageNumber() { g_nLanguage = saved; }
    int saved;
};

class CPayTable : public CEditedTable {
public:
    CPayTable() : CEditedTable(3)
    {
        SetMaxRecords(-1);
        UseMemberTable(kPay);
    }
    // The records are removed here because once the base destructor runs, the overrides of this
    // class can no longer be reached.
    ~CPayTable() override { RemoveAll(1); }
    // Leaves the making of records to the generic maker, which builds them over the member table
    // given in the constructor.
    int CreateRecords(uint32_t n, CRecord** out) override { return CreateMemberRecords(n, out); }
    CMemberRecord* At(int i) const { return GetAt(i)->AsMemberRecord(); }
};

std::string TempPath(const std::string& name)
{
    // The directory is shared by the tests, so each of them needs a file name of its own and
    // removes the file at the end.
    return ::testing::TempDir() + "casmira_mt_" + name;
}

TEST(MemberTableTest, LayoutChecks)
{
    EXPECT_TRUE(kPay.CheckLayout());
    EXPECT_TRUE(kTestMembers.CheckLayout());
    struct Case {
        const char* what;
        std::vector<MemberRow> rows;
        uint16_t imageSize;
    };
    // Each case breaks one rule. In the first, the byte at offset 3 lies on the last byte of the
    // four-byte number; in the second, a four-byte number does not fit an image of 3. An image
    // size of 0 sets no size, so those cases fail by their rows alone.
    const Case broken[] = {
        {"overlap", {{0, 0, MT_DWORD, 4, 1}, {1, 3, MT_BYTE, 1, 2}}, 0},
        {"outside the image", {{0, 0, MT_DWORD, 4, 1}}, 3},
        {"number too long for its type", {{0, 0, MT_WORD, 4, 1}}, 0},
        {"id twice", {{0, 0, MT_BYTE, 1, 1}, {0, 1, MT_BYTE, 1, 2}}, 0},
        {"empty member", {{0, 0, MT_TEXT, 0, 1}}, 0},
        {"text key", {{0, 0, MT_TEXT, 4, 1}}, 0},
    };
    for (const Case& c : broken) {
        // Member 0 is named as the key in each case, which is what makes the last one fail: a text
        // cannot be a key.
        CMemberTable t(c.rows.data(), static_cast<int>(c.rows.size()), 0, c.imageSize);
        EXPECT_FALSE(t.CheckLayout()) << c.what;
    }
}

TEST(MemberTableTest, DescriptorsSkipMembersWithoutOne)
{
    CFakeUi ui;
    CPayTable t;
    // Seven rows, less the one flagged as having no descriptor.
    ASSERT_EQ(t.GetFieldCount(), 6);
    EXPECT_EQ(t.FindFieldDesc(K_HIDDEN), nullptr);
    const CFieldDesc* counter = t.FindFieldDesc(K_COUNTER);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GetType(), MT_QUANTITY);
    EXPECT_EQ(counter->GetLength(), 8);
    // The caption is stored as a number, 104, and the fake interface turns it into the text
    // "S104". That is why the fake has to exist before the descriptors are asked for.
    EXPECT_EQ(counter->GetCaption(), "S104");
    EXPECT_EQ(counter->GetExtra(), 104u);
    EXPECT_FALSE(t.IsMemberKeptInFile(K_PASS));
    EXPECT_TRUE(t.IsMemberKeptInFile(K_NAME));
    EXPECT_EQ(kPay.Find(K_COUNTER)->page, 1);
}

TEST(MemberTableTest, DefaultsKeysAndHooks)
{
    CFakeUi ui;
    CPayTable t;
    {
        // The default text is chosen when a record is created, so the language has to be set
        // before CreateRecords. The inner block ends it before the second half of the test.
        LanguageNumber czech(2);
        CRecord* r = nullptr;
        ASSERT_EQ(t.CreateRecords(1, &r), 1);
        CMemberRecord* m = r->AsMemberRecord();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->GetKey(), 1u);
        EXPECT_EQ(m->Number(K_LEVEL), 1);
        EXPECT_EQ(m->Text(K_NAME), "CZK");
        // A byte key keeps the low byte; the hook derives the code.
        EXPECT_EQ(m->SetKey(0x1234), RC_OK);
        EXPECT_EQ(m->GetKey(), 0x34u);
        // The key 0x1234 is 4660, which gives the code 32621. Derived from the stored byte 0x34 it
        // would have been 365, so the check shows that the hook sees the full key.
        EXPECT_EQ(m->Number(K_CODE), 0x1234 * 7 + 1);
        t.DeleteRecord(r);
    }
    LanguageNumber english(0);
    CRecord* r = nullptr;
    ASSERT_EQ(t.CreateRecords(1, &r), 1);
    EXPECT_EQ(r->AsMemberRecord()->Text(K_NAME), "EUR");
    t.DeleteRecord(r);

    // A table without a key member.
    const MemberRow single[] = {{7, 0, MT_WORD, 2, 1, MR_CONVERT, 0, 0, 500}};
    // The only member has the id 7 at position 0: an id is looked up and is not an index into the
    // rows.
    CMemberTable set(single, 1, kNoKeyMember);
    CTableRecord* s = CTableRecord::Create(nullptr, set);
    ASSERT_NE(s, nullptr);
    // GetKey returns a plain number and cannot report an error separately, so the result code
    // itself comes back as the key. A caller has to know whether the table has a key member.
    EXPECT_EQ(s->GetKey(), static_cast<uint32_t>(RC_NOT_SUPPORTED));
    EXPECT_EQ(s->SetKey(3), RC_NOT_SUPPORTED);
    EXPECT_EQ(s->Number(7), 500);
    delete s;
}

TEST(MemberTableTest, SetMemberRules)
{
    CFakeUi ui;
    CTableRecord* r = CTableRecord::Create(nullptr, kPay);
    ASSERT_NE(r, nullptr);
    auto set = [&](uint16_t id, MemberType type, std::vector<uint8_t> bytes) { return SetBytes(r, id, type, bytes); };
    // Converted, unchecked: a byte takes the low byte of a wider value.
    EXPECT_EQ(set(K_ID, MT_WORD, {0x05, 0x01}), RC_OK);
    // The bytes 05 01 are the number 261, low byte first. The member has no range, so the value is
    // narrowed without a check and 5 remains.
    EXPECT_EQ(r->GetKey(), 5u);
    // A range from a function, read at each check.
    EXPECT_EQ(set(K_LEVEL, MT_BYTE, {9}), RC_OUT_OF_RANGE);
    // A refused value leaves the member as it was, here at its default of 1.
    EXPECT_EQ(r->Number(K_LEVEL), 1);
    g_levelMax = 9;
    EXPECT_EQ(set(K_LEVEL, MT_BYTE, {9}), RC_OK);
    // Set back at once, so that the remaining checks and the other tests see the usual limit.
    g_levelMax = 8;
    // A text that is no number is told apart from a number outside the range by its own result
    // code.
    EXPECT_EQ(set(K_LEVEL, MT_TEXT, {'x'}), RC_BAD_VALUE);
    // A text is cut to its length; a number may arrive as text.
    EXPECT_EQ(set(K_NAME, MT_TEXT, {'A', 'B', 'C', 'D'}), RC_OK);
    EXPECT_EQ(r->Text(K_NAME), "ABC");
    EXPECT_EQ(set(K_COUNTER, MT_TEXT, {'-', '1', ',', '5'}), RC_OK);
    // The comma is read as a decimal separator, and a quantity counts ten-thousandths: -1.5
    // becomes -15000.
    EXPECT_EQ(r->Number(K_COUNTER), -15000);
    // No member access without a descriptor, nor for unknown ids.
    EXPECT_EQ(set(K_HIDDEN, MT_BYTE, {1}), RC_NO_ATTRIBUTE);
    // An id the table does not know gets the same answer as a member without a descriptor, so
    // callers cannot tell the two apart.
    EXPECT_EQ(set(77, MT_BYTE, {1}), RC_NO_ATTRIBUTE);
    CMemberValueBuf v;
    EXPECT_EQ(r->GetMember(K_HIDDEN, &v), RC_NO_ATTRIBUTE);
    EXPECT_EQ(r->GetMember(K_COUNTER, &v), RC_OK);
    // The value comes back in the member's own type, although it was set as a text.
    EXPECT_EQ(v.type, MT_QUANTITY);
    EXPECT_EQ(ValueToInt64(v), -15000);
    delete r;
}

TEST(MemberTableTest, TextsCrossInRegisterCharacters)
{
    CCharsetScope czech(2);
    CTableRecord* r = CTableRecord::Create(nullptr, kPay);
    ASSERT_NE(r, nullptr);
    // The literal is split because "a" is also a hexadecimal digit: written together, the escape
    // would take it in as a third digit.
    r->SetText(K_NAME, "\xC8" "a");
    CMemberValueBuf v;
    ASSERT_EQ(r->GetMember(K_NAME, &v), RC_OK);
    ASSERT_EQ(v.length, 3);
    // The same letter is 0xC8 for SetText and Text but 0x88 in a member value. The value has the
    // member's full length, so the string is built with an explicit 3 to keep the closing NUL.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(v.data), 3), std::string("\x88" "a\0", 3));
    // Feeding the value straight back must undo the conversion. A conversion done in one direction
    // only would leave 0x88 in the text.
    ASSERT_EQ(r->SetMember(K_NAME, &v), RC_OK);
    EXPECT_EQ(r->Text(K_NAME), "\xC8" "a");
    delete r;
}

TEST(MemberTableTest, MembersWithoutDescriptorCopyWithTheRecord)
{
    CTableRecord* a = CTableRecord::Create(nullptr, kPay);
    CTableRecord* b = CTableRecord::Create(nullptr, kPay);
    ASSERT_TRUE(a && b);
    // SetNumber reaches a member that SetMember refuses for want of a descriptor: the program can
    // use it, while the general access by value cannot.
    a->SetNumber(K_HIDDEN, 42);
    // Six letters fill the member completely, so reading it back must stop at the member's length
    // and not look for a NUL.
    a->SetText(K_PASS, "secret");
    EXPECT_TRUE(b->CopyImageFrom(*a));
    EXPECT_EQ(b->Number(K_HIDDEN), 42);
    EXPECT_EQ(b->Text(K_PASS), "secret");
    CTestRecord other(nullptr);
    // The other record is built over a different member table. Its bytes would mean something else
    // there, so the copy is refused.
    EXPECT_FALSE(other.CopyImageFrom(*a));
    delete a;
    delete b;
}

TEST(MemberTableTest, FieldMap)
{
    // Going from field to member adds -6, so 10 becomes 4; the way back subtracts it. Field 3 lies
    // in no range of the map and stays 3.
    EXPECT_EQ(kPay.MemberOfField(10), K_COUNTER);
    EXPECT_EQ(kPay.MemberOfField(11), K_PASS);
    EXPECT_EQ(kPay.MemberOfField(3), K_LEVEL);
    EXPECT_EQ(kPay.FieldOfMember(K_COUNTER), 10);
    EXPECT_EQ(kPay.FieldOfMember(K_LEVEL), 3);
}

TEST(MemberTableTest, FilesKeepTheHiddenMemberOutAndPasswordsAsZeros)
{
    CFakeUi ui;
    CPayTable t;
    for (uint32_t k = 1; k <= 3; ++k) {
        CTableRecord* r = CTableRecord::Create(&t, kPay);
        r->SetKey(k);
        r->SetText(K_PASS, "secret");
        // Set to something other than the default, so that the 0 found after loading proves that
        // the file did not carry it.
        r->SetNumber(K_HIDDEN, 9);
        r->SetNumber(K_COUNTER, -static_cast<int64_t>(k));
        ASSERT_EQ(t.InsertSorted(r, 0), 1);
    }
    const std::string path = TempPath("pay.tst");
    ASSERT_EQ(t.SaveFileAs(path, 0), RC_OK);
    const std::string bytes = testfiles::ReadAll(path);
    // The members of one record in the file: key, name, level, counter, password and code, 23
    // bytes in all. The hidden member's byte is missing from the sum.
    const size_t record = 1 + 3 + 1 + 8 + 6 + 4;
    // 16 bytes of fixed numbers, six descriptors of three 16-bit numbers each, and three records
    // of 23 bytes: 16 + 36 + 69 = 121.
    ASSERT_EQ(bytes.size(), 16u + 6u * 6u + 3u * record);
    EXPECT_EQ(bytes.find("secret"), std::string::npos);

    CPayTable back;
    ASSERT_EQ(back.OpenFile(path), RC_OK);
    ASSERT_EQ(back.GetRecordCount(), 3);
    for (int i = 0; i < 3; ++i) {
        CMemberRecord* r = back.At(i);
        EXPECT_EQ(r->GetKey(), static_cast<uint32_t>(i + 1));
        EXPECT_EQ(r->Number(K_COUNTER), -(i + 1));
        EXPECT_EQ(r->Number(K_HIDDEN), 0);       // the default: no file carries it
        EXPECT_EQ(r->Text(K_PASS), "");
        EXPECT_EQ(r->Number(K_CODE), t.At(i)->Number(K_CODE));
    }

    // An older file that kept the passwords: every other member loads, the
    // passwords are read past and never reach a record.
    std::string older = bytes;
    // Comes to 65: the fixed numbers and descriptors take 52 bytes, and the four members before
    // the password take 13. It depends on the order of the rows.
    const size_t passAt = 16 + 6 * 6 + 1 + 3 + 1 + 8;   // record 0's password
    // Confirms that the offset really hits the password, which is kept in the file as six zeros,
    // before anything is written there.
    ASSERT_EQ(std::string(6, '\0'), older.substr(passAt, 6));
    // Each replacement is six characters long, "oldpw" and one digit, so the file keeps its size
    // and the later records stay in place.
    for (size_t k = 0; k < 3; ++k)
        older.replace(passAt + k * record, 6, "oldpw" + std::to_string(k));
    {
        // Binary mode keeps the bytes as they are; text mode would change line ends on some
        // platforms and shift what follows.
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(older.data(), 1, older.size(), f);
        std::fclose(f);
    }
    CPayTable old;
    ASSERT_EQ(old.OpenFile(path), RC_OK);
    ASSERT_EQ(old.GetRecordCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(old.At(i)->Text(K_PASS), "") << i;
        // The counter lies just before the password, and the next record starts only a few bytes
        // after it. Right counters in all three records show that the password was skipped by its
        // full length.
        EXPECT_EQ(old.At(i)->Number(K_COUNTER), -(i + 1)) << i;
    }
    std::remove(path.c_str());
}

// Loading through the images gives what SetMember gives member by member,
// for values in and out of range, texts with and without NUL and files
// whose members differ in type or length from the table's.
TEST(MemberTableTest, ImageLoadMatchesMemberByMember)
{
    CFakeUi ui;
    CCharsetScope czech(2);
    struct Desc {
        uint16_t id, type, len;
    };
    // The first header has the types and lengths the table expects. The second moves the key,
    // widens the flags to a word, shortens the name to 5 and adds the unknown id 77. The third
    // names the key twice, gives the price as a quantity and leaves out the rest.
    const std::vector<std::vector<Desc>> headers = {
        {{M_KEY, MT_DWORD, 4}, {M_NAME, MT_TEXT, kNameLen}, {M_PRICE, MT_AMOUNT, 8}, {M_FLAGS, MT_BYTE, 1}},
        {{M_FLAGS, MT_WORD, 2}, {M_KEY, MT_DWORD, 4}, {M_NAME, MT_TEXT, 5}, {77, MT_BYTE, 1}},
        {{M_KEY, MT_DWORD, 4}, {M_KEY, MT_DWORD, 4}, {M_PRICE, MT_QUANTITY, 8}},
    };
    uint32_t seed = 12345;
    // The seed is fixed and runs on from header to header, so the files are the same on each run
    // but differ from one another. The byte comes from the upper half of the state, where such a
    // generator varies better.
    auto next = [&] { seed = seed * 1103515245u + 12345u; return static_cast<uint8_t>(seed >> 16); };
    for (size_t h = 0; h < headers.size(); ++h) {
        std::string file;
        // Writes the low byte first by shifting, so the file does not depend on the byte order of
        // the machine.
        auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) file.push_back(static_cast<char>(v >> (8 * i))); };
        auto u16 = [&](uint16_t v) { file.push_back(static_cast<char>(v)); file.push_back(static_cast<char>(v >> 8)); };
        const int records = 60;
        u32(368);
        u32(0);
        u32(static_cast<uint32_t>(headers[h].size()));
        for (const Desc& d : headers[h]) {
            u16(d.id);
            u16(d.type);
            u16(d.len);
        }
        u32(records);
        std::vector<std::string> values;
        for (int r = 0; r < records; ++r) {
            for (const Desc& d : headers[h]) {
                std::string v;
                for (uint16_t i = 0; i < d.len; ++i)
                    v.push_back(static_cast<char>(next()));
                // Four random bytes rarely make a usable key. About half of the keys are therefore
                // replaced by the record's number plus one, so that enough records survive the
                // load to be compared.
                if (d.type == MT_DWORD && next() % 2) {
                    v.assign(4, '\0');
                    v[0] = static_cast<char>(r + 1);   // a key in range
                }
                // Puts a NUL in the middle of about half of the texts and leaves random bytes
                // after it. Both paths must treat that remainder alike, or the images differ.
                if (d.type == MT_TEXT && next() % 2)
                    v[d.len / 2] = '\0';
                file += v;
            }
        }
        const std::string path = TempPath("image" + std::to_string(h) + ".tst");
        testfiles::WriteAll(path, file);

        CTestTable viaImage;
        viaImage.SetPathName(path);
        const ResultCode rcImage = viaImage.LoadFile();

        // The same records filled by SetMember: a table whose records are
        // not those of its member table.
        class CPlainTable : public CTestTable {
        public:
            int CreateRecords(uint32_t n, CRecord** out) override
            {
                // These records do not count as records of the member table, so the loader has to
                // hand them each value through SetMember.
                for (uint32_t i = 0; i < n; ++i)
                    out[i] = new CNamelessRecord(this);
                return static_cast<int>(n);
            }
        } plain;
        plain.SetPathName(path);
        // The results are compared even when loading fails: both paths must also report the same
        // error.
        EXPECT_EQ(plain.LoadFile(), rcImage) << "header " << h;
        // Has to stop the test on a difference, because the loop below uses one index for both
        // tables.
        ASSERT_EQ(plain.GetRecordCount(), viaImage.GetRecordCount()) << "header " << h;
        for (int i = 0; i < plain.GetRecordCount(); ++i) {
            const CTestRecord& a = *viaImage.At(i);
            const CTestRecord& b = static_cast<CNamelessRecord*>(plain.GetAt(i))->inner;
            // Compares the whole image, so a difference also shows in members that the file does
            // not name.
            EXPECT_EQ(0, std::memcmp(const_cast<CTestRecord&>(a).Image(), const_cast<CTestRecord&>(b).Image(),
                                     kImageSize))
                << "header " << h << " record " << i;
        }
        std::remove(path.c_str());
    }
}

TEST(MemberTableTest, GenericRecordsComeAndGo)
{
    CFakeUi ui;
    CPayTable t;
    std::vector<CRecord*> made(5000);
    ASSERT_EQ(t.CreateRecords(5000, made.data()), 5000);
    // Frees every second record while its neighbours live on, and the next loop fills the gaps
    // with new ones. This exercises the reuse of freed places among records still in use.
    for (size_t i = 0; i < made.size(); i += 2)
        t.DeleteRecord(made[i]);
    for (size_t i = 0; i < made.size(); i += 2) {
        made[i] = CTableRecord::Create(&t, kPay);
        ASSERT_NE(made[i], nullptr);
    }
    for (size_t i = 0; i < made.size(); ++i) {
        made[i]->SetKey(static_cast<uint32_t>(i));
        // The key is a single byte, so record 300 reads back 44.
        EXPECT_EQ(made[i]->GetKey(), i & 0xFF);
    }
    // None of these records was inserted, so the table's destructor would not find them and each
    // has to be deleted here.
    for (CRecord* r : made)
        t.DeleteRecord(r);
}

} // namespace

namespace {

// A record that takes every member through SetMember of a generic record
// inside it: the member by member path of the data file.
class CForwardingRecord : public CRecord {
public:
    // The inner record has no owner and belongs to this one alone; the destructor deletes it.
    CForwardingRecord(CRecordTable* owner, const CMemberTable& members)
        : CRecord(owner), inner(CTableRecord::Create(nullptr, members))
    {
    }
    ~CForwardingRecord() override { delete inner; }
    ResultCode GetMember(uint16_t id, MemberValue* out) override { return inner->GetMember(id, out); }
    // The inner record does the checks and conversions, so its image afterwards is what the member
    // by member path makes of the file.
    ResultCode SetMember(uint16_t id, MemberValue* v) override { return inner->SetMember(id, v); }
    uint32_t GetKey() const override { return inner->GetKey(); }
    ResultCode SetKey(uint32_t key) override { return inner->SetKey(key); }

    CTableRecord* inner;
};

// Mixes widths, signed and unsigned types, ranges with and without zero, and two members without a
// range. The third member starts at 1 because its default has to lie in its own range of 1 to 64.
const MemberRow kCheckedRows[] = {
    {0, 0, MT_DWORD, 4, 1, MR_RANGE, 1, 200},
    {1, 4, MT_BARCODE, 8, 2, MR_RANGE, 0, 3},
    {2, 12, MT_BYTE, 1, 3, MR_RANGE, 1, 64, 1},
    {3, 13, MT_BYTE, 1, 4, MR_RANGE, 0, 6},
    {4, 14, MT_BYTE, 1, 5},
    {5, 15, MT_AMOUNT, 8, 6, MR_RANGE, 0, 5000},
    {6, 23, MT_QUANTITY, 8, 7, MR_RANGE, -300, 300},
    {7, 31, MT_WORD, 2, 8, MR_RANGE, 10, 40000},
    {8, 33, MT_TEXT, 4, 9},
    {9, 37, MT_DEC2, 2, 10, MR_RANGE, 0, 150},
};
// Neither the number of rows nor an image size is passed; the size the rows need is asked from the
// table when the images are compared.
const CMemberTable kChecked(kCheckedRows, 0);

class CCheckedTable : public CEditedTable {
public:
    // The flag chooses the load path: false makes generic records that can be filled through their
    // images, true makes forwarding ones.
    explicit CCheckedTable(bool forwarding) : CEditedTable(0), m_bForwarding(forwarding)
    {
        SetMaxRecords(-1);
        UseMemberTable(kChecked);
    }
    ~CCheckedTable() override { RemoveAll(1); }
    int CreateRecords(uint32_t n, CRecord** out) override
    {
        if (!m_bForwarding)
            return CreateMemberRecords(n, out);
        for (uint32_t i = 0; i < n; ++i)
            out[i] = new CForwardingRecord(this, kChecked);
        return static_cast<int>(n);
    }
    const uint8_t* ImageAt(int i) const
    {
        CRecord* r = GetAt(i);
        // Gives the image of the generic record either way, so that the two tables can be compared
        // byte by byte.
        return m_bForwarding ? static_cast<CForwardingRecord*>(r)->inner->Image() : r->AsMemberRecord()->Image();
    }

private:
    bool m_bForwarding;
};

TEST(MemberTableTest, ImageLoadChecksLikeSetMember)
{
    CFakeUi ui;
    // Every value small enough to land in and out of each range.
    std::string file;
    auto le = [&](uint64_t v, int n) { for (int i = 0; i < n; ++i) file.push_back(static_cast<char>(v >> (8 * i))); };
    le(368, 4);
    le(0, 4);
    le(10, 4);
    for (const MemberRow& r : kCheckedRows) {
        // The descriptors come from the rows themselves, so types and lengths agree with the
        // table. Differences between the two paths can then come only from the checks.
        le(r.id, 2);
        le(r.type, 2);
        le(r.length, 2);
    }
    const int records = 400;
    le(records, 4);
    uint32_t seed = 99;
    // Gives numbers from 0 to n - 1 from a fixed seed. Adding or moving a call changes all the
    // values after it.
    auto rnd = [&](uint32_t n) { seed = seed * 1664525u + 1013904223u; return (seed >> 8) % n; };
    for (int i = 0; i < records; ++i) {
        // Keys run from 0 to 249 against a range of 1 to 200, so about one in five is refused.
        // Over 400 records the valid keys also repeat, and both paths have to settle that in the
        // same way.
        le(rnd(250), 4);
        // About a third of the values lie just below 2^64. Read as signed they would be -1 to -5,
        // read as unsigned they are far above the limit of 3; the two paths must agree on the
        // reading.
        le(rnd(3) == 0 ? ~uint64_t{0} - rnd(5) : rnd(1500), 8);
        le(rnd(80), 1);
        le(rnd(9), 1);
        le(rnd(256), 1);
        // Half of the amounts are small negative numbers or zero, the other half run up to 5999
        // and so cross the upper limit of 5000.
        le(rnd(2) ? uint64_t{0} - rnd(10) : rnd(6000), 8);
        // Runs from 350 down to -349, past both ends of the range -300 to 300. The subtraction
        // wraps in unsigned arithmetic and leaves the bytes of the negative number.
        le(uint64_t{0} - rnd(700) + 350, 8);
        // Values above 32767 would turn negative if a path read the word as signed, and would then
        // fall below the minimum of 10.
        le(rnd(65536), 2);
        // Written low byte first, the first value is "AAA" with a closing NUL and the second is
        // "DCBA", which fills all four bytes without one.
        le(rnd(2) ? 0x00414141u : 0x41424344u, 4);
        le(rnd(200), 2);
    }
    const std::string path = TempPath("checked.tst");
    testfiles::WriteAll(path, file);
    CCheckedTable image(false), plain(true);
    image.SetPathName(path);
    plain.SetPathName(path);
    ASSERT_EQ(image.LoadFile(), plain.LoadFile());
    ASSERT_EQ(image.GetRecordCount(), plain.GetRecordCount());
    // Equal but nearly empty tables would prove nothing, so a minimum of loaded records is
    // required.
    ASSERT_GT(image.GetRecordCount(), 10);
    for (int i = 0; i < image.GetRecordCount(); ++i)
        EXPECT_EQ(0, std::memcmp(image.ImageAt(i), plain.ImageAt(i), kChecked.ImageSize())) << "record " << i;
    std::remove(path.c_str());
}

} // namespace

namespace {

// Raw bytes and a text that must have exactly its length.
const MemberRow kRawRows[] = {
    {0, 0, MT_RAW, 4, 0},
    {1, 4, MT_TEXT, 6, 0, MR_EXACT_TEXT},
};
const CMemberTable kRaw(kRawRows, kNoKeyMember);

} // namespace

TEST(MemberTableTest, RawBytesAreZeroFilledAndExactTextsKeepTheirLength)
{
    CTableRecord* r = CTableRecord::Create(nullptr, kRaw);
    ASSERT_NE(r, nullptr);
    auto set = [&](uint16_t id, MemberType type, std::vector<uint8_t> bytes) { return SetBytes(r, id, type, bytes); };
    // Fills all four bytes with other values than zero, so that a byte left over by the shorter
    // value that follows can be seen.
    ASSERT_EQ(set(0, MT_RAW, {1, 2, 3, 4}), RC_OK);
    // A shorter value leaves no stale bytes behind it; a longer one is cut.
    ASSERT_EQ(set(0, MT_RAW, {9}), RC_OK);
    EXPECT_EQ(0, std::memcmp(r->Image(), "\x09\x00\x00\x00", 4));
    ASSERT_EQ(set(0, MT_RAW, {5, 6, 7, 8, 9, 10}), RC_OK);
    EXPECT_EQ(0, std::memcmp(r->Image(), "\x05\x06\x07\x08", 4));
    // The text begins directly behind the raw bytes. It is still all zeros, so the six-byte value
    // was cut and did not run over into it.
    EXPECT_EQ(0, std::memcmp(r->Image() + 4, "\0\0\0\0\0\0", 6)) << "the next member untouched";

    ASSERT_EQ(set(1, MT_TEXT, {'0', '3', '0', '2', '2', '6'}), RC_OK);
    // Five characters are not padded and seven are not cut, unlike with a plain text member. Both
    // are refused, and the text set before stays.
    EXPECT_EQ(set(1, MT_TEXT, {'1', '2', '3', '4', '5'}), RC_FAILED);
    EXPECT_EQ(set(1, MT_TEXT, {'1', '2', '3', '4', '5', '6', '7'}), RC_FAILED);
    EXPECT_EQ(r->Text(1), "030226");
    delete r;
}

namespace {

// Members whose rules go beyond a plain conversion or a range: a limit kept
// divided by ten, two bytes that take only some values, two flags set
// together through a packed value, and a count and four bytes named twice.
enum : uint16_t {
    U_KEY = 0, U_LIMIT = 1, U_MODE = 2, U_SIDE = 3, U_BINARY = 4, U_TEXT = 5,
    U_KIND = 6, U_STRIP = 7, U_STRIP2 = 8, U_COUNT = 9, U_COUNT2 = 10,
};
// The list has a gap between 3 and 255, which a range with a minimum and a maximum could not
// express.
constexpr int64_t kModes[] = {0, 1, 2, 3, 255};
constexpr int64_t kSides[] = {0, 1, 255};
// Each part names a member, the position of its lowest bit and its number of bits. Bit 1 goes to
// U_BINARY and bit 0 to U_TEXT, so the value 2 sets the first and clears the second.
constexpr MemberPart kKindParts[] = {{U_BINARY, 1, 1}, {U_TEXT, 0, 1}};
// A scaled member's default is given as the kept value, so 1000000000 is read as ten times that.
// The packed member has no bytes of its own and writes into the two members before it. Each alias
// repeats offset, type and length of another row; without the alias mark the same overlap would
// fail the layout check.
const MemberRow kRuleRows[] = {
    {U_KEY, 0, MT_BYTE, 1, 0},
    ScaledMember({U_LIMIT, 1, MT_QUANTITY, 8, 0, MR_CONVERT, 0, 0, 1000000000}, 10),
    ValueSetMember({U_MODE, 9, MT_BYTE, 1, 0, MR_CONVERT, 0, 0, 255}, kModes),
    ValueSetMember({U_SIDE, 10, MT_BYTE, 1, 0}, kSides),
    {U_BINARY, 11, MT_BYTE, 1, 0},
    {U_TEXT, 12, MT_BYTE, 1, 0},
    PackedMember(U_KIND, kKindParts),
    {U_STRIP, 13, MT_RAW, 4, 0},
    AliasMember({U_STRIP2, 13, MT_RAW, 4, 0}),
    {U_COUNT, 17, MT_BYTE, 1, 0, MR_CONVERT, 0, 0, 7},
    AliasMember({U_COUNT2, 17, MT_BYTE, 1, 0}),
};
const CMemberTable kRules(kRuleRows, U_KEY);

class CRulesTable : public CEditedTable {
public:
    CRulesTable() : CEditedTable(3)
    {
        SetMaxRecords(-1);
        UseMemberTable(kRules);
    }
    ~CRulesTable() override { RemoveAll(1); }
    int CreateRecords(uint32_t n, CRecord** out) override { return CreateMemberRecords(n, out); }
    CMemberRecord* At(int i) const { return GetAt(i)->AsMemberRecord(); }
};

// Gives the lowest n bytes, low byte first. A negative number passed as unsigned keeps its two's
// complement form, so it reads back as the same negative value.
std::vector<uint8_t> LE(uint64_t v, int n)
{
    std::vector<uint8_t> out;
    for (int i = 0; i < n; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return out;
}

std::vector<uint8_t> Chars(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

} // namespace

TEST(MemberRulesTest, LayoutChecks)
{
    EXPECT_TRUE(kRules.CheckLayout());
    static const int64_t one[] = {1};
    static const MemberPart toText[] = {{1, 0, 1}};
    static const MemberPart toNothing[] = {{5, 0, 1}};
    static const MemberPart tooWide[] = {{0, 60, 8}};
    struct Case {
        const char* what;
        std::vector<MemberRow> rows;
    };
    // In the packed cases, member 5 does not exist, and a part of 8 bits starting at bit 60 would
    // reach bit 67. The alias across two rows takes offsets 0 and 1, which belong to different
    // members; an alias has to lie within a single row, and the one at offset 1 in the next case
    // lies in none.
    const Case broken[] = {
        {"scale of one", {ScaledMember({0, 0, MT_QUANTITY, 8, 0}, 1)}},
        {"scaled byte", {ScaledMember({0, 0, MT_BYTE, 1, 0}, 10)}},
        {"scaled text", {ScaledMember({0, 0, MT_TEXT, 8, 0}, 10)}},
        {"value set of a text", {ValueSetMember({0, 0, MT_TEXT, 2, 0}, one)}},
        {"value set without values", {{0, 0, MT_BYTE, 1, 0, MR_VALUE_SET}}},
        {"packed with bytes", {{0, 0, MT_BYTE, 1, 0}, {1, 1, MT_BYTE, 1, 0, MR_PACKED}}},
        {"packed into a text", {{0, 0, MT_BYTE, 1, 0}, {1, 1, MT_TEXT, 2, 0}, PackedMember(2, toText)}},
        {"packed into no member", {{0, 0, MT_BYTE, 1, 0}, PackedMember(2, toNothing)}},
        {"packed past 63 bits", {{0, 0, MT_BYTE, 1, 0}, PackedMember(2, tooWide)}},
        {"alias across two rows", {{0, 0, MT_BYTE, 1, 0}, {1, 1, MT_BYTE, 1, 0}, AliasMember({2, 0, MT_WORD, 2, 0})}},
        {"alias outside every row", {{0, 0, MT_BYTE, 1, 0}, AliasMember({1, 1, MT_BYTE, 1, 0})}},
        {"overlap without alias", {{0, 0, MT_RAW, 4, 0}, {1, 0, MT_RAW, 4, 0}}},
    };
    for (const Case& c : broken) {
        // No key member is named, so a refusal cannot come from the rules for keys.
        CMemberTable t(c.rows.data(), static_cast<int>(c.rows.size()), kNoKeyMember, 0);
        EXPECT_FALSE(t.CheckLayout()) << c.what;
    }
}

// Each rule through SetMember and GetMember: the answer, what the member
// then reads, and the bytes the record keeps.
TEST(MemberRulesTest, SetAndGet)
{
    struct Case {
        const char* what;
        uint16_t id;
        MemberType type;
        std::vector<uint8_t> value;
        ResultCode rc;
        uint16_t readId;                 // the member read back
        std::vector<uint8_t> read;       // GetMember's bytes (empty: RC_NO_ATTRIBUTE)
        size_t offset;                   // and the bytes kept in the image
        std::vector<uint8_t> kept;
    };
    // An empty value leaves the default in place. Scaling drops what does not divide: 12345 is
    // kept as 1234 and reads 12340, and -19 is kept as -1 because the division goes toward zero.
    // INT64_MAX ends in 7, so it reads back 7 lower. A value set is checked before narrowing: 259
    // has the low byte 3 and is still refused. In a packed 7 the third bit belongs to no part and
    // is ignored.
    const Case cases[] = {
        {"scaled default: ten times what is kept", U_LIMIT, MT_QUANTITY, {}, RC_OK,
         U_LIMIT, LE(10000000000, 8), 1, LE(1000000000, 8)},
        {"scaled in: divided by ten", U_LIMIT, MT_QUANTITY, LE(12345, 8), RC_OK,
         U_LIMIT, LE(12340, 8), 1, LE(1234, 8)},
        {"scaled in: toward zero", U_LIMIT, MT_QUANTITY, LE(static_cast<uint64_t>(-19), 8), RC_OK,
         U_LIMIT, LE(static_cast<uint64_t>(-10), 8), 1, LE(static_cast<uint64_t>(-1), 8)},
        {"scaled in from a text", U_LIMIT, MT_TEXT, Chars("2.5"), RC_OK,
         U_LIMIT, LE(25000, 8), 1, LE(2500, 8)},
        {"scaled: the largest value comes back within the scale", U_LIMIT, MT_QUANTITY, LE(static_cast<uint64_t>(INT64_MAX), 8), RC_OK,
         U_LIMIT, LE(static_cast<uint64_t>(INT64_MAX) - 7, 8), 1, LE(static_cast<uint64_t>(INT64_MAX / 10), 8)},
        {"value set: 3 taken", U_MODE, MT_BYTE, {3}, RC_OK, U_MODE, {3}, 9, {3}},
        {"value set: 255 taken", U_MODE, MT_WORD, LE(255, 2), RC_OK, U_MODE, {255}, 9, {255}},
        {"value set: 4 refused", U_MODE, MT_BYTE, {4}, RC_OUT_OF_RANGE, U_MODE, {255}, 9, {255}},
        {"value set: 259 is not 3", U_MODE, MT_WORD, LE(259, 2), RC_OUT_OF_RANGE, U_MODE, {255}, 9, {255}},
        {"value set: a text", U_SIDE, MT_TEXT, Chars("1"), RC_OK, U_SIDE, {1}, 10, {1}},
        {"value set: 2 refused", U_SIDE, MT_BYTE, {2}, RC_OUT_OF_RANGE, U_SIDE, {0}, 10, {0}},
        {"value set: no number", U_SIDE, MT_TEXT, Chars("x"), RC_BAD_VALUE, U_SIDE, {0}, 10, {0}},
        {"packed 2: binary on, text off", U_KIND, MT_BYTE, {2}, RC_OK, U_BINARY, {1}, 11, {1, 0}},
        {"packed 1: binary off, text on", U_KIND, MT_BYTE, {1}, RC_OK, U_TEXT, {1}, 11, {0, 1}},
        {"packed 7: only its bits", U_KIND, MT_DWORD, LE(7, 4), RC_OK, U_BINARY, {1}, 11, {1, 1}},
        {"packed: not readable", U_KIND, MT_BYTE, {3}, RC_OK, U_KIND, {}, 11, {1, 1}},
        {"packed: no number", U_KIND, MT_TEXT, Chars("?"), RC_BAD_VALUE, U_BINARY, {0}, 11, {0, 0}},
        {"alias writes the same bytes", U_STRIP2, MT_RAW, {1, 2, 3, 4}, RC_OK, U_STRIP, {1, 2, 3, 4}, 13, {1, 2, 3, 4}},
        {"alias reads the same bytes", U_STRIP, MT_RAW, {9, 8}, RC_OK, U_STRIP2, {9, 8, 0, 0}, 13, {9, 8, 0, 0}},
        {"alias of a count", U_COUNT2, MT_BYTE, {30}, RC_OK, U_COUNT, {30}, 17, {30}},
        {"alias default is the row's", U_COUNT, MT_BYTE, {}, RC_OK, U_COUNT2, {7}, 17, {7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new record for each case, so a refused value must leave the default, such as 255 for
        // the mode, and not the value of the case before.
        CTableRecord* r = CTableRecord::Create(nullptr, kRules);
        ASSERT_NE(r, nullptr);
        if (!c.value.empty()) {
            EXPECT_EQ(SetBytes(r, c.id, c.type, c.value), c.rc);
        }
        CMemberValueBuf v;
        const ResultCode got = r->GetMember(c.readId, &v);
        if (c.read.empty()) {
            EXPECT_EQ(got, RC_NO_ATTRIBUTE);
        } else {
            ASSERT_EQ(got, RC_OK);
            EXPECT_EQ(std::vector<uint8_t>(v.data, v.data + v.length), c.read);
        }
        // Looks at the image itself, since what is kept can differ from what GetMember gives, as
        // it does for a scaled member. For the packed cases the two bytes cover both flags at
        // once.
        EXPECT_EQ(std::vector<uint8_t>(r->Image() + c.offset, r->Image() + c.offset + c.kept.size()), c.kept);
        delete r;
    }
}

// A file carries each member as GetMember gives it and no packed member;
// loading passes every value through SetMember, so the record comes back
// byte for byte.
TEST(MemberRulesTest, FilesCarryMembersAsGetMemberGivesThem)
{
    CFakeUi ui;
    CRulesTable t;
    EXPECT_EQ(t.FindFieldDesc(U_KIND), nullptr) << "a packed member has no descriptor";
    // An alias does have a descriptor, so the file holds those four bytes under both ids and
    // loading writes them twice with the same content.
    ASSERT_NE(t.FindFieldDesc(U_STRIP2), nullptr);
    for (uint32_t k = 1; k <= 3; ++k) {
        CTableRecord* r = CTableRecord::Create(&t, kRules);
        r->SetKey(k);
        // The product wraps in unsigned arithmetic and gives the bytes of -123450, -246900 and
        // -370350. All three divide by ten without a rest, so nothing is lost on the way into the
        // record.
        ASSERT_EQ(SetBytes(r, U_LIMIT, MT_QUANTITY, LE(static_cast<uint64_t>(-123450) * k, 8)), RC_OK);
        ASSERT_EQ(SetBytes(r, U_MODE, MT_BYTE, {static_cast<uint8_t>(k)}), RC_OK);
        // The values 1, 2 and 3 give the three records text only, binary only and both. The file
        // has no packed member, so the flags must come back through their own members.
        ASSERT_EQ(SetBytes(r, U_KIND, MT_BYTE, {static_cast<uint8_t>(k)}), RC_OK);
        ASSERT_EQ(SetBytes(r, U_STRIP, MT_RAW, {static_cast<uint8_t>(k), 0xAA, 0xBB, 0xCC}), RC_OK);
        ASSERT_EQ(t.InsertSorted(r, 0), 1);
    }
    const std::string path = TempPath("rules.tst");
    ASSERT_EQ(t.SaveFileAs(path, 0), RC_OK);
    const std::string bytes = testfiles::ReadAll(path);
    testfiles::ExpectFileCarriesMembers(bytes, t);
    // The limit of the second record as the file holds it: ten times the kept.
    EXPECT_NE(bytes.find(std::string(reinterpret_cast<const char*>(LE(static_cast<uint64_t>(-246900), 8).data()), 8)),
              std::string::npos);

    CRulesTable back;
    ASSERT_EQ(back.OpenFile(path), RC_OK);
    ASSERT_EQ(back.GetRecordCount(), 3);
    // Comparing whole images also covers the count, which was never set and has to come back as
    // its default.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(0, std::memcmp(back.At(i)->Image(), t.At(i)->Image(), kRules.ImageSize())) << "record " << i;
    std::remove(path.c_str());
}

// A file written elsewhere: values the rules refuse leave the member as it
// was (a refused first member drops the record, as for any member), a
// packed member is read through its rule, a scaled one is divided.
TEST(MemberRulesTest, LoadPassesEveryValueThroughTheRules)
{
    CFakeUi ui;
    std::string file;
    auto put = [&](uint64_t v, int n) { for (uint8_t b : LE(v, n)) file.push_back(static_cast<char>(b)); };
    struct Desc {
        uint16_t id, type, len;
    };
    // U_SIDE is a word here although the table keeps a byte, so a value wider than the member can
    // arrive. The packed member is named as well, which a file saved by the table itself would not
    // do.
    const Desc descs[] = {
        {U_KEY, MT_BYTE, 1}, {U_LIMIT, MT_QUANTITY, 8}, {U_MODE, MT_BYTE, 1}, {U_SIDE, MT_WORD, 2}, {U_KIND, MT_BYTE, 1},
    };
    // The same fixed numbers as in the other hand-made files. The second is the table's type, 3 as
    // in the constructor of CRulesTable, and the third counts the descriptors.
    put(368, 4);
    put(3, 4);
    put(5, 4);
    for (const Desc& d : descs) {
        put(d.id, 2);
        put(d.type, 2);
        put(d.len, 2);
    }
    put(3, 4);
    // key, limit, mode, side, kind
    put(1, 1), put(55, 8), put(2, 1), put(1, 2), put(2, 1);      // all taken
    // The mode 9 is not in its set. The side is 257, whose low byte 1 would be allowed, so it is
    // refused only if the check sees the whole word.
    put(2, 1), put(99, 8), put(9, 1), put(256 + 1, 2), put(1, 1); // mode and side refused
    put(3, 1), put(0, 8), put(255, 1), put(255, 2), put(3, 1);
    const std::string path = TempPath("rules-in.tst");
    testfiles::WriteAll(path, file);
    CRulesTable t;
    ASSERT_EQ(t.OpenFile(path), RC_OK);
    ASSERT_EQ(t.GetRecordCount(), 3);
    // What the records should keep after the rules, not what the file says: a limit of 55 is kept
    // as 5, 99 as 9.
    struct Want {
        int64_t limitKept, mode, side, binary, text;
    } want[] = {
        {5, 2, 1, 1, 0},
        {9, 255, 0, 0, 1},   // mode and side keep their defaults
        {0, 255, 255, 1, 1},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CMemberRecord* r = t.At(i);
        // Number reads the kept value directly and does not multiply it back, unlike GetMember.
        EXPECT_EQ(r->Number(U_LIMIT), want[i].limitKept);
        EXPECT_EQ(r->Number(U_MODE), want[i].mode);
        EXPECT_EQ(r->Number(U_SIDE), want[i].side);
        EXPECT_EQ(r->Number(U_BINARY), want[i].binary);
        EXPECT_EQ(r->Number(U_TEXT), want[i].text);
    }
    std::remove(path.c_str());
}
