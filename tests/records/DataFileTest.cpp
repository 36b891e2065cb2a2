/*
 * Checks how a table is saved to and loaded from a data file, mostly by comparing or hand-building
 * the file's bytes. Header, U16 and U32 build a file image, WriteAll puts it on disk, and
 * LoadFile, CheckDataFileHeader, GetFileDataType or GetFileInfo is then judged by its result code
 * and by what the table holds. Tests that use a table first create a CFakeUi, which collects the
 * status texts, progress values and questions for later checks. Files are kept apart by name in
 * the test directory and removed at the end of each test.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "records/CharTable.h"
#include "records/DataFile.h"
#include "tests/records/TestTable.h"

using namespace testtable;

namespace {

using Bytes = std::vector<uint8_t>;

// The prefix keeps these files apart from those of other tests in the shared directory; within
// this file each test must choose its own name.
std::string TempPath(const std::string& name)
{
    return ::testing::TempDir() + "casmira_df_" + name;
}

// A file that can't be opened gives an empty vector, the same as an empty file, so use Exists
// where the difference matters.
Bytes ReadAll(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const Bytes& b)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Tests by opening for reading, so a file that exists but may not be read counts as absent.
bool Exists(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f)
        std::fclose(f);
    return f != nullptr;
}

// Numbers in the file are little-endian whatever the machine, lowest byte first: 368 becomes 70 01
// 00 00.
void U32(Bytes& b, uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i))); }
void U16(Bytes& b, uint16_t v) { b.push_back(static_cast<uint8_t>(v)); b.push_back(static_cast<uint8_t>(v >> 8)); }

struct Desc { uint16_t id, type, len; };
// Builds the file's start: the id 368, the data type, the number of member descriptions, six bytes
// for each description and then the record count. It takes 16 + 6 * n bytes, and the record count
// is its last four, which the truncation test relies on.
Bytes Header(uint32_t type, const std::vector<Desc>& descs, uint32_t records)
{
    Bytes b;
    U32(b, 368);
    U32(b, type);
    U32(b, static_cast<uint32_t>(descs.size()));
    for (const Desc& d : descs) {
        U16(b, d.id);
        U16(b, d.type);
        U16(b, d.len);
    }
    U32(b, records);
    return b;
}

// A small record of 4 + 5 = 9 bytes, short enough to write out by hand and to cut at every byte.
const FieldDefRow kTwoRows[] = {
    {M_KEY, MT_DWORD, 4, 1, 1, 0},
    {M_NAME, MT_TEXT, 5, 2, 1, 0},
};

TEST(DataFileTest, GoldenBytesTwoMembersTwoRecords)
{
    CFakeUi ui;
    CTestTable t(7, -1, kTwoRows, 2);
    // Added in the wrong order on purpose: the file must have key 1 first.
    t.Add(2, "xyz12");
    t.Add(1, "ab");
    std::string path = TempPath("golden.tst");
    ASSERT_EQ(t.SaveFileAs(path, 0), RC_OK);
    // Plain numbers stand here in place of the member and type constants, so a change to a
    // constant's value, which would make existing files unreadable, fails the test.
    Bytes expected = Header(7, {{0, 5, 4}, {1, 6, 5}}, 2);
    // A shorter text is filled up with zeros to its 5 bytes, while "xyz12" takes all five and has
    // no terminator in the file. Loading it back below shows that the record adds one.
    const Bytes records = {1, 0, 0, 0, 'a', 'b', 0, 0, 0, 2, 0, 0, 0, 'x', 'y', 'z', '1', '2'};
    expected.insert(expected.end(), records.begin(), records.end());
    EXPECT_EQ(ReadAll(path), expected);
    EXPECT_FALSE(Exists(path + ".tmp~"));

    CTestTable back(7, -1, kTwoRows, 2);
    ASSERT_EQ(back.OpenFile(path), RC_OK);
    EXPECT_EQ(back.Keys(), (std::vector<uint32_t>{1, 2}));
    EXPECT_STREQ(back.At(1)->m_szName, "xyz12");
    std::remove(path.c_str());
}

TEST(DataFileTest, EmptyTableIsHeaderOnly)
{
    CFakeUi ui;
    CTestTable t(3);
    std::string path = TempPath("empty.tst");
    t.SetPathName(path);
    ASSERT_EQ(t.SaveFile(0), RC_OK);
    Bytes b = ReadAll(path);
    // Five descriptions of 6 bytes behind the 16 fixed ones make 46 bytes. The descriptions are
    // written even when there are no records.
    ASSERT_EQ(b.size(), 16u + 6u * 5u);
    EXPECT_EQ(b, Header(3, {{0, 5, 4}, {1, 6, 20}, {2, 0, 8}, {3, 3, 1}, {4, 6, 6}}, 0));
    std::remove(path.c_str());
}

TEST(DataFileTest, RoundTripWritesPasswordsAsZeros)
{
    CFakeUi ui;
    CCharsetScope czech(2);
    CTestTable t;
    for (uint32_t k = 1; k <= 300; ++k) {
        // The literal is split because a hex escape takes every hex digit that follows, and the
        // "a" would become part of it. The price is negative for the first eight records and
        // positive from k = 9 on, so both signs make the trip.
        CTestRecord* r = t.Add(k * 7, "\xC8" "aj", static_cast<int64_t>(k) * 12345 - 100000);
        // Wraps at 256, so record 256 has flags 0 and record 300 has 44.
        r->m_nFlags = static_cast<uint8_t>(k);
        CTestRecord::SetText(r->m_szPassword, kPasswordLen, "secret");
    }
    std::string path = TempPath("roundtrip.tst");
    ASSERT_EQ(t.SaveFileAs(path, 0), RC_OK);
    Bytes b = ReadAll(path);
    // Each record takes 39 bytes: key 4, name 20, price 8, flags 1 and password 6. The password
    // keeps its place in the layout though its content is not written.
    ASSERT_EQ(b.size(), 16u + 30u + 300u * (4 + 20 + 8 + 1 + 6));
    EXPECT_EQ(std::string(b.begin(), b.end()).find("secret"), std::string::npos);
    // The text went out in register characters.
    EXPECT_EQ(b[46 + 4], 0x88);

    CTestTable back;
    ASSERT_EQ(back.OpenFile(path), RC_OK);
    ASSERT_EQ(back.GetRecordCount(), 300);
    for (int i = 0; i < 300; ++i) {
        const CTestRecord* a = t.At(i);
        const CTestRecord* r = back.At(i);
        ASSERT_EQ(r->m_nKey, a->m_nKey);
        EXPECT_STREQ(r->m_szName, a->m_szName);
        EXPECT_EQ(r->m_nPrice, a->m_nPrice);
        EXPECT_EQ(r->m_nFlags, a->m_nFlags);
        EXPECT_STREQ(r->m_szPassword, "");
    }
    std::remove(path.c_str());
}

TEST(DataFileTest, StatusTextsAndProgress)
{
    CFakeUi ui;
    CTestTable t;
    for (uint32_t k = 1; k <= 250; ++k)
        t.Add(k);
    std::string path = TempPath("progress.tst");
    ASSERT_EQ(t.SaveFileAs(path, 0), RC_OK);
    // A save shows text 226 and a load 225; both end with 229.
    EXPECT_EQ(ui.statusTexts, (std::vector<unsigned>{226, 229}));
    ASSERT_FALSE(ui.progress.empty());
    EXPECT_EQ(ui.progress.back(), 0);
    // The last entry is the 0 that resets the display, so it is left out of the check that
    // progress grows strictly. With 250 records and at most 100 entries, progress can't be
    // reported for each record.
    for (size_t i = 1; i + 1 < ui.progress.size(); ++i)
        EXPECT_GT(ui.progress[i], ui.progress[i - 1]);
    EXPECT_LE(ui.progress.size(), 100u);
    ui.statusTexts.clear();
    ui.progress.clear();
    CTestTable back;
    back.SetPathName(path);
    ASSERT_EQ(back.LoadFile(), RC_OK);
    EXPECT_EQ(ui.statusTexts, (std::vector<unsigned>{225, 229}));
    EXPECT_EQ(ui.progress.back(), 0);
    EXPECT_EQ(ui.progress.front(), 1);
    std::remove(path.c_str());
}

TEST(DataFileTest, LoadMatchesMembersByIdAndSortsRecords)
{
    CFakeUi ui;
    // Members in another order, a member unknown to the record, a member of
    // the record missing, a wider type for the flags and keys out of order.
    Bytes b = Header(0, {{M_NAME, MT_TEXT, 4}, {77, MT_WORD, 2}, {M_FLAGS, MT_WORD, 2}, {M_KEY, MT_DWORD, 4}}, 3);
    // Writes one record in the order of the header above, not in the record's own order. The
    // 0xBEEF belongs to the unknown member 77: the load has to step over its two bytes or the
    // flags and key behind it would be read from the wrong place.
    auto rec = [&](const char* name, uint16_t flags, uint32_t key) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<uint8_t>(name[i]));
        U16(b, 0xBEEF);
        U16(b, flags);
        U32(b, key);
    };
    rec("cccc", 0x0103, 30);
    rec("aaaa", 2, 10);
    rec("bbbb", 3, 20);
    std::string path = TempPath("members.tst");
    WriteAll(path, b);
    CTestTable t;
    t.SetPathName(path);
    ASSERT_EQ(t.LoadFile(), RC_OK);
    EXPECT_EQ(t.Keys(), (std::vector<uint32_t>{10, 20, 30}));
    EXPECT_STREQ(t.At(2)->m_szName, "cccc");
    EXPECT_EQ(t.At(2)->m_nFlags, 3);              // low byte of the wider value
    EXPECT_EQ(t.At(0)->m_nPrice, 0);              // missing: the constructor's default
    std::remove(path.c_str());
}

TEST(DataFileTest, DroppedAndKeptRecordsAndDefaults)
{
    CFakeUi ui;
    std::string path = TempPath("drop.tst");
    // First member (the key 0) fails, later members succeed: dropped.
    Bytes b = Header(0, {{M_KEY, MT_DWORD, 4}, {M_NAME, MT_TEXT, 3}}, 2);
    // The key 0 is refused although the name behind it is fine. The second record shows that a
    // dropped one doesn't disturb its successor.
    U32(b, 0); b.insert(b.end(), {'x', 'x', 'x'});
    U32(b, 5); b.insert(b.end(), {'o', 'k', 0});
    WriteAll(path, b);
    CTestTable t;
    t.SetPathName(path);
    ASSERT_EQ(t.LoadFile(), RC_OK);
    EXPECT_EQ(t.Keys(), (std::vector<uint32_t>{5}));

    // The key and a later member fail: dropped all the same (the cases of
    // RefusedKeysDropTheirRecordsWhereverTheyStand).
    b = Header(0, {{M_KEY, MT_DWORD, 4}, {77, MT_BYTE, 1}}, 1);
    U32(b, 0);
    b.push_back(1);
    WriteAll(path, b);
    // The same table is loaded again without being emptied by hand; the key 5 from the previous
    // load must be gone.
    ASSERT_EQ(t.LoadFile(), RC_OK);
    EXPECT_EQ(t.GetRecordCount(), 0);

    // No member descriptions and three records: three records of defaults,
    // all of the default key, so the table keeps one.
    WriteAll(path, Header(0, {}, 3));
    ASSERT_EQ(t.LoadFile(), RC_OK);
    // The key 0 is refused when it is read from a file, but here no key is read at all, so the
    // records keep their default key of 0 and are accepted.
    EXPECT_EQ(t.Keys(), (std::vector<uint32_t>{0}));

    // A table that refuses records beyond its maximum frees them.
    b = Header(0, {{M_KEY, MT_DWORD, 4}}, 3);
    for (uint32_t k : {1u, 2u, 3u})
        U32(b, k);
    WriteAll(path, b);
    // The second argument is the maximum number of records. The third record finds no room, and
    // the load still reports RC_OK.
    CTestTable small(0, 2);
    small.SetPathName(path);
    ASSERT_EQ(small.LoadFile(), RC_OK);
    EXPECT_EQ(small.Keys(), (std::vector<uint32_t>{1, 2}));
    std::remove(path.c_str());
}

// A record read through SetMember one member at a time (no image to fill).
class CMemberByMemberTable : public CTestTable {
public:
    // Fills each of the n slots with a record that has to be set member by member, and returns how
    // many were made. Nothing else of the table changes, so a difference in the results comes from
    // the way of reading alone.
    int CreateRecords(uint32_t n, CRecord** out) override
    {
        for (uint32_t i = 0; i < n; ++i)
            out[i] = new CNamelessRecord(this);
        return static_cast<int>(n);
    }
};

// As the receive road does: a record whose key is refused is dropped,
// wherever the key stands in the header and whatever else fails; a record
// whose other members are refused keeps their defaults. Both ways of
// reading a record: through its image and member by member.
TEST(DataFileTest, RefusedKeysDropTheirRecordsWhereverTheyStand)
{
    struct Case {
        const char* what;
        std::vector<Desc> descs;
        Bytes record;
        std::vector<uint32_t> keys;
    };
    // The key comes first, last or behind an unknown member, and as a number or a text. In "key
    // out of range last" the four bytes are 0x000F4240, which is 1000000. An empty key list means
    // that the record must be dropped.
    const Case cases[] = {
        {"key refused, then an unknown member", {{M_KEY, MT_DWORD, 4}, {77, MT_BYTE, 1}}, {0, 0, 0, 0, 1}, {}},
        {"key refused last", {{M_NAME, MT_TEXT, 2}, {M_KEY, MT_DWORD, 4}}, {'a', 'b', 0, 0, 0, 0}, {}},
        {"key out of range last", {{M_NAME, MT_TEXT, 2}, {M_KEY, MT_DWORD, 4}}, {'a', 'b', 0x40, 0x42, 0x0F, 0}, {}},
        {"an unknown member first", {{77, MT_BYTE, 1}, {M_KEY, MT_DWORD, 4}}, {1, 7, 0, 0, 0}, {7}},
        {"a text refused as key", {{M_KEY, MT_TEXT, 3}, {M_NAME, MT_TEXT, 2}}, {'1', 'x', 0, 'a', 'b'}, {}},
        {"a key as text", {{M_KEY, MT_TEXT, 3}, {M_NAME, MT_TEXT, 2}}, {'4', '2', 0, 'a', 'b'}, {42}},
        {"all 0xFF", {{M_KEY, MT_DWORD, 4}, {M_NAME, MT_TEXT, 2}, {M_FLAGS, MT_BYTE, 1}}, Bytes(7, 0xFF), {}},
    };
    CFakeUi ui;
    const std::string path = TempPath("refusedkeys.tst");
    for (const Case& c : cases) {
        uint32_t n = 0;
        for (const Desc& d : c.descs)
            n += d.len;
        // Guards the table of cases itself: a record whose bytes don't match its descriptions
        // would fail as a short file and prove nothing about keys.
        ASSERT_EQ(c.record.size(), n) << c.what;
        Bytes b = Header(0, c.descs, 1);
        b.insert(b.end(), c.record.begin(), c.record.end());
        WriteAll(path, b);
        CTestTable image;
        CMemberByMemberTable byMember;
        // The cast gives both pointers one type, which the braced list needs.
        for (CTestTable* t : {&image, static_cast<CTestTable*>(&byMember)}) {
            // The record 99 must not survive the load; without it, an empty result could not show
            // that the table was emptied.
            t->Add(99, "old");
            t->SetPathName(path);
            EXPECT_EQ(t->LoadFile(), RC_OK) << c.what;
            EXPECT_EQ(t->Keys(), c.keys) << c.what << (t == &image ? " (image)" : " (member by member)");
        }
    }
    std::remove(path.c_str());
}

// A description no member of any record has (an unknown type, a length of
// 0, a number longer than its type) refuses the whole file, before a list
// table is touched by more than its emptying; texts and raw bytes of any
// length go to the record, which cuts them.
TEST(DataFileTest, DescriptionsNoMemberTakesRefuseTheWholeFile)
{
    struct Case {
        const char* what;
        Desc bad;
        ResultCode rc;
    };
    // Numbers may be described shorter than the member (a price in 4 bytes) or with a wider type
    // (flags as a word), but not with more bytes than their type has. The two long text and raw
    // cases pass, since a length of 65535 is no reason to refuse them.
    const Case cases[] = {
        {"key of type 9", {M_KEY, 9, 4}, RC_CANNOT_READ_FILE},
        {"name of type 10", {M_NAME, 10, 20}, RC_CANNOT_READ_FILE},
        {"unknown member of type 65535", {77, 0xFFFF, 2}, RC_CANNOT_READ_FILE},
        {"key of length 0", {M_KEY, MT_DWORD, 0}, RC_CANNOT_READ_FILE},
        {"name of length 0", {M_NAME, MT_TEXT, 0}, RC_CANNOT_READ_FILE},
        {"raw bytes of length 0", {77, MT_RAW, 0}, RC_CANNOT_READ_FILE},
        {"key of length 65535", {M_KEY, MT_DWORD, 65535}, RC_CANNOT_READ_FILE},
        {"flags of two bytes", {M_FLAGS, MT_BYTE, 2}, RC_CANNOT_READ_FILE},
        {"price of nine bytes", {M_PRICE, MT_AMOUNT, 9}, RC_CANNOT_READ_FILE},
        {"unknown barcode of length 65535", {77, MT_BARCODE, 65535}, RC_CANNOT_READ_FILE},
        {"name of length 65535", {M_NAME, MT_TEXT, 65535}, RC_OK},
        {"unknown raw bytes of length 65535", {77, MT_RAW, 65535}, RC_OK},
        {"price in four bytes", {M_PRICE, MT_AMOUNT, 4}, RC_OK},
        {"flags as a word", {M_FLAGS, MT_WORD, 2}, RC_OK},
    };
    CFakeUi ui;
    const std::string path = TempPath("baddescs.tst");
    for (const Case& c : cases) {
        // The key 5 first, then the description of the case over bytes 0x31.
        const std::vector<Desc> descs = {{M_KEY, MT_DWORD, 4}, c.bad};
        // When the faulty description is the key's own, it stands alone; a good key in front would
        // describe the same member twice.
        const bool keyed = c.bad.id != M_KEY;
        Bytes b = Header(0, keyed ? descs : std::vector<Desc>{c.bad}, 1);
        if (keyed)
            U32(b, 5);
        b.resize(b.size() + c.bad.len, 0x31);
        WriteAll(path, b);
        // The check of the header alone must give the same verdict as the load, so that a caller
        // can ask before it gives up its present records.
        EXPECT_EQ(CheckDataFileHeader(path, 0), c.rc) << c.what;
        CTestTable t;
        t.SetPathName(path);
        EXPECT_EQ(t.LoadFile(), c.rc) << c.what;
        // An accepted file keeps its one record with the key 5; a refused one leaves the table
        // empty, not half filled.
        EXPECT_EQ(t.GetRecordCount(), c.rc == RC_OK ? 1 : 0) << c.what;
    }
    std::remove(path.c_str());
}

// A file the user protected is not written: Save and Save As refuse with
// the write error, the file keeps its bytes, the table its records and its
// name, and nothing is left beside the file. (The owner's write permission
// is what counts, so this holds for root too.)
TEST(DataFileTest, WriteProtectedTargetIsNotWritten)
{
    CFakeUi ui;
    CTestTable t;
    t.Add(1, "first");
    const std::string path = TempPath("protected.tst");
    const std::string other = TempPath("other.tst");
    // An interrupted run may have left the file write-protected, so its permission is restored
    // before it is removed.
    chmod(path.c_str(), 0644);
    std::remove(path.c_str());
    ASSERT_EQ(t.SaveFileAs(path, 0), RC_OK);
    const Bytes before = ReadAll(path);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    EXPECT_TRUE(IsWriteProtected(path));
    EXPECT_FALSE(IsWriteProtected(other + ".missing"));
    // Makes the table differ from the file, so that a save that went through would show in the
    // compared bytes.
    t.Add(2, "second");

    EXPECT_EQ(t.SaveFile(0), RC_CANNOT_WRITE_FILE);
    // A successful Save As gives the table its new name. The refused one below must not, so the
    // name is still the other path afterwards.
    ASSERT_EQ(t.SaveFileAs(other, 0), RC_OK);
    EXPECT_FALSE(IsWriteProtected(other));
    EXPECT_EQ(t.SaveFileAs(path, 0), RC_CANNOT_WRITE_FILE);
    EXPECT_EQ(t.GetPathName(), other);
    EXPECT_EQ(t.Keys(), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(ReadAll(path), before);
    // No save of it begins: nothing is written beside it.
    CFileSave save;
    // CFileSave is tried directly as well: the refusal must come from Begin, before a temporary or
    // backup file is created.
    EXPECT_EQ(save.Begin(path), RC_CANNOT_WRITE_FILE);
    EXPECT_FALSE(save.IsActive());
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_TRUE(Exists(other));
    for (const std::string& p : {path, other}) {
        EXPECT_FALSE(Exists(p + ".tmp~")) << p;
        EXPECT_FALSE(Exists(p + ".bak~")) << p;
    }
    chmod(path.c_str(), 0644);
    std::remove(path.c_str());
    std::remove(other.c_str());
}

TEST(DataFileTest, OverlongMemberDescriptionIsBounded)
{
    CFakeUi ui;
    // The name is described with 3000 bytes, though the record has room for 20. The load must keep
    // the first 20 and still step over the other 2980, or the second key would be read out of the
    // middle of the name.
    Bytes b = Header(0, {{M_KEY, MT_DWORD, 4}, {M_NAME, MT_TEXT, 3000}}, 2);
    for (uint32_t k : {1u, 2u}) {
        U32(b, k);
        for (int i = 0; i < 3000; ++i)
            b.push_back(static_cast<uint8_t>('a' + i % 26));
    }
    std::string path = TempPath("long.tst");
    WriteAll(path, b);
    CTestTable t;
    t.SetPathName(path);
    ASSERT_EQ(t.LoadFile(), RC_OK);
    ASSERT_EQ(t.GetRecordCount(), 2);
    EXPECT_STREQ(t.At(1)->m_szName, "abcdefghijklmnopqrst");
    std::remove(path.c_str());
}

TEST(DataFileTest, VeryLargeRecordsAreReadMemberByMember)
{
    CFakeUi ui;
    // 20 unknown members of 60000 bytes: records larger than one piece.
    std::vector<Desc> descs = {{M_KEY, MT_DWORD, 4}};
    // Together 20 * 60000 = 1200000 bytes lie between the key and the name in each record, and the
    // name must still be found behind them.
    for (int i = 0; i < 20; ++i)
        descs.push_back({77, MT_RAW, 60000});
    descs.push_back({M_NAME, MT_TEXT, 3});
    Bytes b = Header(0, descs, 2);
    for (uint32_t k : {4u, 2u}) {
        U32(b, k);
        b.resize(b.size() + 20 * 60000, 0x41);
        b.insert(b.end(), {'a', 'b', 'c'});
    }
    std::string path = TempPath("large.tst");
    WriteAll(path, b);
    CTestTable t;
    t.SetPathName(path);
    ASSERT_EQ(t.LoadFile(), RC_OK);
    EXPECT_EQ(t.Keys(), (std::vector<uint32_t>{2, 4}));
    EXPECT_STREQ(t.At(0)->m_szName, "abc");
    // Cut inside the second record: the first stays.
    b.resize(b.size() - 100);
    WriteAll(path, b);
    ASSERT_EQ(t.LoadFile(), RC_CANNOT_READ_FILE);
    EXPECT_EQ(t.Keys(), (std::vector<uint32_t>{4}));
    std::remove(path.c_str());
}

TEST(DataFileTest, HugeHeaderLoadsWithoutOverflow)
{
    CFakeUi ui;
    // 40000 descriptions of 65535 bytes: a record of about 2.6 GB, which no
    // file of this size can hold.
    std::vector<Desc> descs(40000, Desc{77, MT_RAW, 65535});
    Bytes b = Header(0, descs, 1);
    b.resize(b.size() + 100, 0);
    std::string path = TempPath("hugeheader.tst");
    WriteAll(path, b);
    CTestTable t;
    t.SetPathName(path);
    EXPECT_EQ(t.LoadFile(), RC_CANNOT_READ_FILE);
    EXPECT_EQ(t.GetRecordCount(), 0);
    std::remove(path.c_str());
}

TEST(DataFileTest, DuplicateKeysKeepTheLaterRecordInAnyOrder)
{
    // The names carry the position in the file, "r0" for the first record, and so tell which of
    // several equal keys survived.
    struct Case {
        std::vector<uint32_t> keys;
        std::vector<uint32_t> expected;
        std::vector<std::string> names;   // by expected key
    };
    // The duplicates stand at the end, in front of a sorted run, in a row of three and
    // interleaved. For the keys 2, 9, 2, 9 the survivors are r2 and r3, the later of each pair.
    const Case cases[] = {
        {{3, 5, 5}, {3, 5}, {"r0", "r2"}},
        {{5, 3, 3}, {3, 5}, {"r2", "r0"}},
        {{4, 4, 4}, {4}, {"r2"}},
        {{2, 9, 2, 9}, {2, 9}, {"r2", "r3"}},
    };
    CFakeUi ui;
    std::string path = TempPath("dupkeys.tst");
    for (const Case& c : cases) {
        Bytes b = Header(0, {{M_KEY, MT_DWORD, 4}, {M_NAME, MT_TEXT, 2}}, static_cast<uint32_t>(c.keys.size()));
        for (size_t i = 0; i < c.keys.size(); ++i) {
            U32(b, c.keys[i]);
            // One digit is enough while a case has at most ten records.
            b.insert(b.end(), {'r', static_cast<uint8_t>('0' + i)});
        }
        WriteAll(path, b);
        CTestTable t;
        t.SetPathName(path);
        ASSERT_EQ(t.LoadFile(), RC_OK);
        ASSERT_EQ(t.Keys(), c.expected) << "first key " << c.keys[0];
        for (size_t i = 0; i < c.names.size(); ++i)
            EXPECT_STREQ(t.At(static_cast<int>(i))->m_szName, c.names[i].c_str()) << "first key " << c.keys[0];
        // The load settles duplicates by itself and must not ask the user about them.
        EXPECT_TRUE(ui.asked.empty());
    }
    std::remove(path.c_str());
}

TEST(DataFileTest, TruncatedFilesKeepWhatWasRead)
{
    CFakeUi ui;
    CTestTable t(0, -1, kTwoRows, 2);
    for (uint32_t k = 1; k <= 4; ++k)
        t.Add(k, "abc");
    std::string path = TempPath("full.tst");
    ASSERT_EQ(t.SaveFileAs(path, 0), RC_OK);
    const Bytes full = ReadAll(path);
    // The header has 16 bytes and two descriptions of 6, so it ends at 28; four records of 9 bytes
    // bring the file to 64.
    const size_t header = 16 + 12, record = 9;
    ASSERT_EQ(full.size(), header + 4 * record);
    std::string cut = TempPath("cut.tst");
    // Cuts the file at every length from 0 to 63, so the end falls inside each header field and
    // each member once.
    for (size_t len = 0; len < full.size(); ++len) {
        WriteAll(cut, Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(len)));
        CTestTable back(0, -1, kTwoRows, 2);
        back.SetPathName(cut);
        ResultCode rc = back.LoadFile();
        EXPECT_EQ(rc, RC_CANNOT_READ_FILE) << "length " << len;
        // Counts the whole records before the cut: a length of 45 leaves 17 bytes behind the
        // header, which is one record and a part. The test for a short header comes first because
        // the subtraction is unsigned and would wrap.
        size_t whole = len < header ? 0 : (len - header) / record;
        EXPECT_EQ(back.GetRecordCount(), static_cast<int>(whole)) << "length " << len;
    }
    // A record count far beyond the bytes left.
    Bytes huge = full;
    // Overwrites the record count, the last field of the header, with 0x7FFFFFFF. The load must
    // not trust it: the four real records are kept and the missing rest is reported.
    huge[header - 4] = 0xFF;
    huge[header - 3] = 0xFF;
    huge[header - 2] = 0xFF;
    huge[header - 1] = 0x7F;
    WriteAll(cut, huge);
    CTestTable back(0, -1, kTwoRows, 2);
    back.SetPathName(cut);
    EXPECT_EQ(back.LoadFile(), RC_CANNOT_READ_FILE);
    EXPECT_EQ(back.GetRecordCount(), 4);
    std::remove(path.c_str());
    std::remove(cut.c_str());
}

TEST(DataFileTest, DamagedHeadersAndMissingFiles)
{
    CFakeUi ui;
    std::string path = TempPath("bad.tst");
    Bytes b = Header(0, {}, 0);
    // The lowest byte of the id comes first, so one changed byte turns 368 into 369 and the file
    // into one of another kind.
    b[0] = 0x71;   // 369
    WriteAll(path, b);
    CTestTable t;
    t.SetPathName(path);
    EXPECT_EQ(t.LoadFile(), RC_BAD_FILE_ID);
    t.SetPathName(TempPath("does-not-exist.tst"));
    EXPECT_EQ(t.LoadFile(), RC_CANNOT_OPEN_FILE);
    // No status text for a failed header.
    EXPECT_TRUE(ui.statusTexts.empty());
    // The table is emptied before the file is opened.
    t.Add(1);
    EXPECT_EQ(t.LoadFile(), RC_CANNOT_OPEN_FILE);
    EXPECT_EQ(t.GetRecordCount(), 0);
    std::remove(path.c_str());
}

TEST(DataFileTest, FailedSaveLeavesTheOldFile)
{
    CFakeUi ui;
    CTestTable t;
    t.Add(1, "first");
    std::string path = TempPath("keep.tst");
    ASSERT_EQ(t.SaveFileAs(path, 0), RC_OK);
    const Bytes before = ReadAll(path);
    // A record that can't be written. Its key 2 puts it behind the good record, so the save fails
    // after it has begun.
    auto* bad = new CNamelessRecord(&t);
    bad->inner.m_nKey = 2;
    ASSERT_EQ(t.InsertSorted(bad, 0), 1);
    EXPECT_EQ(t.SaveFile(0), RC_CANNOT_WRITE_FILE);
    // The old bytes must survive a save that breaks off halfway, which rules out writing straight
    // into the target.
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_FALSE(Exists(path + ".tmp~"));
    // Progress is set back to 0 after a failure too, or the display would stay where the save
    // stopped.
    EXPECT_EQ(ui.progress.back(), 0);
    // A directory that doesn't exist fails at opening, with a code different from that of a failed
    // write.
    EXPECT_EQ(t.SaveFileAs("/nonexistent-dir/x/y.tst", 0), RC_CANNOT_OPEN_FILE);
    std::remove(path.c_str());
}

// Builds an uncompressed bitmap with zeroed pixels. The size fits the 360 x 240 monochrome case: a
// row of 360 bits is 45 bytes, padded to 48, and 240 rows with 62 bytes of headers and palette
// make 11582. The size is the same for other arguments, so the cases differ in the header fields
// alone.
Bytes Bitmap(int32_t width, int32_t height, uint16_t bits, uint32_t offset)
{
    Bytes b = {'B', 'M'};
    U32(b, 11582);
    U32(b, 0);
    U32(b, offset);
    U32(b, 40);
    U32(b, static_cast<uint32_t>(width));
    U32(b, static_cast<uint32_t>(height));
    U16(b, 1);
    U16(b, bits);
    U32(b, 0);
    b.resize(11582, 0);
    return b;
}

TEST(DataFileTest, FileDataTypeByContent)
{
    std::string path = TempPath("type.plu");
    // The three refused bitmaps each change one thing: the sides swapped, 8 bits a pixel, or
    // another pixel offset. Of the raw byte cases, a right id with the type cut off is a read
    // error, while a wrong id is a bad file id. The name ends in .plu throughout and has no say in
    // the type.
    struct { Bytes bytes; ResultCode rc; int type; } cases[] = {
        {Bitmap(360, 240, 1, 62), RC_OK, 153},
        {Bitmap(240, 360, 1, 62), RC_BAD_FILE_ID, 0},
        {Bitmap(360, 240, 8, 62), RC_BAD_FILE_ID, 0},
        {Bitmap(360, 240, 1, 1078), RC_BAD_FILE_ID, 0},
        {Header(156, {}, 1), RC_OK, 156},
        {Header(220, {{1, 2, 3}}, 0), RC_OK, 220},
        {Bytes{0x70, 0x01, 0x00, 0x00}, RC_CANNOT_READ_FILE, 0},
        {Bytes{0x70, 0x01, 0x00, 0x00, 0x05}, RC_CANNOT_READ_FILE, 0},
        {Bytes{0x70, 0x01}, RC_CANNOT_READ_FILE, 0},
        {Bytes{}, RC_CANNOT_READ_FILE, 0},
        {Bytes{0x71, 0x01, 0x00, 0x00, 0, 0, 0, 0}, RC_BAD_FILE_ID, 0},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        WriteAll(path, cases[i].bytes);
        int type = 0;
        EXPECT_EQ(GetFileDataType(path, type), cases[i].rc) << "case " << i;
        // The type is compared for accepted files only; what a failed call leaves in it is not
        // laid down here.
        if (cases[i].rc == RC_OK) {
            EXPECT_EQ(type, cases[i].type) << "case " << i;
        }
    }
    int type = 0;
    EXPECT_EQ(GetFileDataType(TempPath("missing"), type), RC_CANNOT_OPEN_FILE);
    std::remove(path.c_str());
}

// The graphical logo's file is its bitmap: a data-file header of its type
// is refused before any table is touched, as its loader would refuse it.
TEST(DataFileTest, HeaderCheckOfTheGraphicalLogoIsTheBitmapTest)
{
    const std::string path = TempPath("logo.bmp");
    WriteAll(path, Bitmap(360, 240, 1, 62));
    EXPECT_EQ(CheckDataFileHeader(path, kGraphicLogoType), RC_OK);
    WriteAll(path, Header(kGraphicLogoType, {}, 1));
    // The same header would be accepted for another type, but the logo is stored as a bitmap, so
    // its type number in a data-file header does not make it readable.
    EXPECT_EQ(CheckDataFileHeader(path, kGraphicLogoType), RC_CANNOT_READ_FILE);
    EXPECT_EQ(CheckDataFileHeader(TempPath("missing.bmp"), kGraphicLogoType), RC_CANNOT_OPEN_FILE);
    std::remove(path.c_str());
}

TEST(DataFileTest, FileInfo)
{
    std::string path = TempPath("info.dpt");
    WriteAll(path, Header(1, {}, 0));
    DataFileInfo info;
    info.path = path;
    EXPECT_EQ(GetFileInfo(info), RC_OK);
    EXPECT_EQ(info.type, 1);
    EXPECT_EQ(info.validity, 0);
    // Only the form is checked, dd.mm.yyyy hh:mm, because the time depends on when the test runs.
    EXPECT_TRUE(std::regex_match(info.dateTime, std::regex(R"(\d\d\.\d\d\.\d{4} \d\d:\d\d)"))) << info.dateTime;

    WriteAll(path, Bytes{1, 2, 3, 4, 5, 6, 7, 8});
    DataFileInfo bad;
    bad.path = path;
    EXPECT_EQ(GetFileInfo(bad), RC_BAD_FILE_ID);
    // The validity is 2 for a foreign file and 1 for one that can't be opened. It stays 0 for the
    // file of two bytes below even though the call fails, so the result code has to be looked at
    // as well.
    EXPECT_EQ(bad.validity, 2);

    WriteAll(path, Bytes{0x70, 0x01});
    DataFileInfo shortFile;
    shortFile.path = path;
    EXPECT_EQ(GetFileInfo(shortFile), RC_CANNOT_READ_FILE);
    EXPECT_EQ(shortFile.validity, 0);

    // The graphical logo bitmap has no magic, yet it opens as type 153.
    WriteAll(path, Bitmap(360, 240, 1, 62));
    DataFileInfo logo;
    logo.path = path;
    EXPECT_EQ(GetFileInfo(logo), RC_OK);
    EXPECT_EQ(logo.type, kGraphicLogoType);
    EXPECT_EQ(logo.validity, 0);
    // With 8 bits a pixel it is no logo, and since it doesn't start with the data-file id either,
    // it ends as a foreign file.
    WriteAll(path, Bitmap(360, 240, 8, 62));
    DataFileInfo otherBitmap;
    otherBitmap.path = path;
    EXPECT_EQ(GetFileInfo(otherBitmap), RC_BAD_FILE_ID);
    EXPECT_EQ(otherBitmap.validity, 2);

    DataFileInfo missing;
    missing.path = TempPath("missing.dpt");
    EXPECT_EQ(GetFileInfo(missing), RC_CANNOT_OPEN_FILE);
    EXPECT_EQ(missing.validity, 1);
    std::remove(path.c_str());
}

TEST(DataFileTest, FileNameFromPath)
{
    EXPECT_EQ(GetFileNameFromPath("C:\\data\\shop.plu"), "shop.plu");
    // A backslash at the very start is not taken as a separator, so the path comes back whole. One
    // at the end leaves an empty name.
    EXPECT_EQ(GetFileNameFromPath("\\shop.plu"), "\\shop.plu");
    EXPECT_EQ(GetFileNameFromPath("shop.plu"), "shop.plu");
    EXPECT_EQ(GetFileNameFromPath("C:\\data\\"), "");
}

} // namespace
