// Packing a record for the register and unpacking the records of a fetched
// block, well formed or not.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "comm/RecordBlocks.h"
#include "records/FieldDesc.h"
#include "records/MemberValue.h"
#include "tests/comm/TestBlocks.h"
#include "tests/records/TestTable.h"

using namespace testtable;
using namespace testblocks;

namespace {

// The block head takes 6 bytes: total, stride and value count, each two bytes with the low byte
// first. The record's own 6-byte head follows, starting with the 0x0901 passed in. The key is at
// byte 12, the name at 16 and the price at 16 + kNameLen. The stride is the total less the block
// head.
TEST(RecordBlocks, PackRecordLaysOutHeaderAndValues)
{
    CTestTable table;
    CTestRecord* r = table.Add(7, "Apple", 12345);
    ASSERT_NE(nullptr, r);
    uint8_t block[kRecordBlockSize] = {};
    size_t total = PackRecord(*r, kKeyNamePrice, 0x0901, block, sizeof block);
    ASSERT_EQ(12u + 4 + kNameLen + 8, total);
    const uint8_t head[12] = {uint8_t(total), 0, uint8_t(total - 6), 0, 3, 0, 0x01, 0x09, 0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(head, block, 12));
    EXPECT_EQ(7u, block[12]);
    EXPECT_STREQ("Apple", reinterpret_cast<const char*>(block + 16));
    int64_t price = 0;
    std::memcpy(&price, block + 16 + kNameLen, 8);
    EXPECT_EQ(12345, price);
}

// The two heads, key and price alone take 12 + 4 + 8 = 24 bytes, which leaves 6 of the 30 for the
// name. The result is then 0, not the length of a partial record.
TEST(RecordBlocks, PackRecordRefusesWhatDoesNotFit)
{
    CTestTable table;
    CTestRecord* r = table.Add(7, "Apple", 1);
    uint8_t block[30] = {};
    EXPECT_EQ(0u, PackRecord(*r, kKeyNamePrice, 1, block, sizeof block));
}

// Each value goes exactly as long as the header announces it, whatever
// length the record's member has.
TEST(RecordBlocks, ValuesAreFittedToTheAnnouncedLength)
{
    struct Case {
        const char* what;
        int16_t type;
        std::vector<uint8_t> value;
        uint16_t length;
        bool fits;
        std::vector<uint8_t> packed;
    };
    // Text and raw bytes are cut or padded at the end, while numbers keep their value or are
    // refused. The unsigned 0x8000FFFF widens with zeros, the amount -2 with 0xFF. 10000 and -100
    // fit into two bytes, 1000000 does not. The amount 32768 is refused because its two low bytes
    // would read back as -32768.
    const Case cases[] = {
        {"same length", MT_WORD, {0x34, 0x12}, 2, true, {0x34, 0x12}},
        {"text padded with zeros", MT_TEXT, {'A', 'B'}, 4, true, {'A', 'B', 0, 0}},
        {"text cut", MT_TEXT, {'A', 'B', 'C', 'D'}, 2, true, {'A', 'B'}},
        {"raw bytes padded", MT_RAW, {0xFF}, 3, true, {0xFF, 0, 0}},
        {"unsigned number widened", MT_DWORD, {0xFF, 0xFF, 0, 0x80}, 6, true, {0xFF, 0xFF, 0, 0x80, 0, 0}},
        {"negative amount widened with its sign", MT_AMOUNT, {0xFE, 0xFF, 0xFF, 0xFF}, 8, true,
         {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"number narrowed when it fits", MT_DWORD, {0x10, 0x27, 0, 0}, 2, true, {0x10, 0x27}},
        {"negative quantity narrowed", MT_QUANTITY, {0x9C, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 2, true,
         {0x9C, 0xFF}},
        {"number too wide for the length", MT_DWORD, {0x40, 0x42, 0x0F, 0}, 2, false, {}},
        {"amount whose sign would change", MT_AMOUNT, {0x00, 0x80, 0, 0, 0, 0, 0, 0}, 2, false, {}},
        {"empty value: zeros", -1, {}, 3, true, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        MemberValue v;
        v.type = c.type;
        v.length = static_cast<uint16_t>(c.value.size());
        // v points at the case's own bytes, and the const_cast is needed because the member is a
        // non-const pointer. The empty value goes as a null pointer with length 0 and must still
        // give zeros.
        v.data = c.value.empty() ? nullptr : const_cast<uint8_t*>(c.value.data());
        // The 0xAA fill makes a byte that FitBlockValue leaves unwritten show up in the compare.
        std::vector<uint8_t> out(c.length, 0xAA);
        EXPECT_EQ(c.fits, FitBlockValue(v, c.length, out.data())) << c.what;
        // The output bytes of a refused value are not part of what is tested.
        if (c.fits) {
            EXPECT_EQ(c.packed, out) << c.what;
        }
    }
}

TEST(RecordBlocks, PackRecordFollowsTheHeaderLengthsAndCountsEveryValue)
{
    CTestTable table;
    CTestRecord* r = table.Add(7, "Apple", 12345);
    ASSERT_NE(nullptr, r);
    // The register announced a name of 24 characters.
    const std::vector<BlockMember> longer = {{M_KEY, MT_DWORD, 4}, {M_NAME, MT_TEXT, 24}, {M_PRICE, MT_AMOUNT, 8}};
    uint8_t block[kRecordBlockSize];
    std::memset(block, 0xAA, sizeof block);
    size_t total = PackRecord(*r, longer, 1, block, sizeof block);
    // The heads take 6 + 6 bytes and the values 4 + 24 + 8, so the total is 48 and the stride in
    // bytes 2 and 3 is 42.
    ASSERT_EQ(kBlockHead + BlockRecordSize(longer), total);
    EXPECT_EQ(total - 6, static_cast<size_t>(block[2] | (block[3] << 8)));
    EXPECT_EQ(3, block[4]);
    EXPECT_EQ(0, std::memcmp("Apple\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", block + 16, 24));
    int64_t price = 0;
    std::memcpy(&price, block + 16 + 24, 8);
    EXPECT_EQ(12345, price);

    // A member the record does not answer goes as zeros in its place.
    CNamelessRecord nameless(&table);
    nameless.inner.m_nKey = 9;
    nameless.inner.m_nPrice = 500;
    std::memset(block, 0xAA, sizeof block);
    // Skipping the missing name would move the price forward into the name's place. Its kNameLen
    // bytes are kept, so 500 is found at the usual offset.
    total = PackRecord(nameless, kKeyNamePrice, 1, block, sizeof block);
    ASSERT_EQ(kBlockHead + kRecSize, total);
    EXPECT_EQ(3, block[4]) << "the count is that of the values in the block";
    EXPECT_EQ(std::vector<uint8_t>(kNameLen, 0), std::vector<uint8_t>(block + 16, block + 16 + kNameLen));
    std::memcpy(&price, block + 16 + kNameLen, 8);
    EXPECT_EQ(500, price);

    // A key that does not fit the announced length refuses the record.
    const std::vector<BlockMember> shortKey = {{M_KEY, MT_WORD, 2}, {M_NAME, MT_TEXT, kNameLen}};
    CTestRecord* big = table.Add(70000, "Big");
    int failure = 0;
    // Two bytes hold at most 65535. A key cut to its low bytes would name another record, 70000 -
    // 65536 = 4464, so the number is refused where a text would be cut.
    EXPECT_EQ(0u, PackRecord(*big, shortKey, 1, block, sizeof block, &failure));
    EXPECT_EQ(RC_OUT_OF_RANGE, failure);
    failure = 0;
    // The same member list works for key 7: the refusal depends on the value, not on the announced
    // length alone.
    EXPECT_EQ(12u + 2 + kNameLen, PackRecord(*r, shortKey, 1, block, sizeof block, &failure));
    EXPECT_EQ(0, failure);
    uint8_t small[30];
    // A buffer that is too small also returns 0; the failure code tells it apart from a key that
    // does not fit.
    EXPECT_EQ(0u, PackRecord(*r, kKeyNamePrice, 1, small, sizeof small, &failure));
    EXPECT_EQ(kBadRecordBlock, failure);
}

TEST(RecordBlocks, BlockMembersFollowTheAttributes)
{
    // The fifth column is the used flag, and it alone keeps M_FLAGS out. Name and price differ in
    // the eighth and ninth columns: the eighth puts the name into the list asked for with true,
    // the ninth puts the price into the one asked for with false.
    const EcrAttrRow rows[] = {
        {10, M_KEY, MT_DWORD, 4, 1, 3, 3, 3, 3, 3},
        {11, M_NAME, MT_TEXT, kNameLen, 1, 1, 1, 1, 0, 0},
        {12, M_PRICE, MT_AMOUNT, 8, 1, 1, 1, 0, 1, 0},
        {13, M_FLAGS, MT_BYTE, 1, 0, 1, 1, 1, 1, 0},   // not used
    };
    CFieldAttrList list;
    list.BuildFromEcrAttributes(7, 0, 4, rows);
    std::vector<BlockMember> tx = BlockMembers(&list, true);
    std::vector<BlockMember> rx = BlockMembers(&list, false);
    ASSERT_EQ(2u, tx.size());
    EXPECT_EQ(M_NAME, tx[1].memberId);
    ASSERT_EQ(2u, rx.size());
    EXPECT_EQ(M_PRICE, rx[1].memberId);
    // The record head adds 6 bytes to the values, so key and price make 18.
    EXPECT_EQ(6u + 4 + 8, BlockRecordSize(rx));
    // A null attribute list is allowed and gives no members.
    EXPECT_TRUE(BlockMembers(nullptr, true).empty());
}

TEST(RecordBlocks, UnpackWellFormedAndMalformedBlocks)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> block;
        size_t received;   // 0: the block's size
        UnpackResult expected;
        std::vector<uint32_t> keys;
    };
    // b is a copy, so the shared blocks stay unchanged for the other cases. Offset 0 holds the
    // block's total and offset 2 the stride.
    auto patched = [](std::vector<uint8_t> b, size_t at, size_t v) {
        PutLE(b, at, v, 2);
        return b;
    };
    // Each pair is a record's status and key; a status other than 0 marks the end record.
    const std::vector<uint8_t> two = MakeBlock(kRecSize, {{0, 1}, {0, 2}});
    const std::vector<uint8_t> twoEnd = MakeBlock(kRecSize, {{0, 1}, {0, 2}, {1, 0}});
    // UNPACK_MORE means that the block ended exactly behind a record, UNPACK_END that a nonzero
    // status was met. Records are stored as they are read and stay when a later one is bad: a cut
    // second record still leaves key 1. Three bytes left behind the second record are too few for
    // another head, so that block is bad, not full.
    const Case cases[] = {
        {"records then the end record", twoEnd, 0, UNPACK_END, {1, 2}},
        {"records filling the block", two, 0, UNPACK_MORE, {1, 2}},
        {"end record first", MakeBlock(kRecSize, {{1, 0}, {0, 5}}), 0, UNPACK_END, {}},
        {"any nonzero status ends", MakeBlock(kRecSize, {{0, 3}, {0x3001, 0}}), 0, UNPACK_END, {3}},
        {"a wider stride skips the padding", MakeBlock(kRecSize + 5, {{0, 1}, {0, 2}, {1, 0}}), 0,
         UNPACK_END, {1, 2}},
        {"a wider stride filling the block", MakeBlock(kRecSize + 5, {{0, 1}, {0, 2}}), 0, UNPACK_MORE,
         {1, 2}},
        {"stride 0", patched(twoEnd, 2, 0), 0, UNPACK_BAD, {}},
        {"stride shorter than a record", patched(twoEnd, 2, kRecSize - 1), 0, UNPACK_BAD, {}},
        {"total beyond the bytes received", twoEnd, twoEnd.size() - 1, UNPACK_BAD, {}},
        {"total beyond the bytes, huge", patched(twoEnd, 0, 0xFFFF), 0, UNPACK_BAD, {}},
        {"second record cut by the total", patched(two, 0, two.size() - 1), 0, UNPACK_BAD, {1}},
        {"no room for the next status", patched(twoEnd, 0, 6 + 2 * kRecSize + 3), 0, UNPACK_BAD, {1, 2}},
        {"header only", patched(std::vector<uint8_t>(6, 0), 2, kRecSize), 0, UNPACK_BAD, {}},
        {"total shorter than the header", patched(twoEnd, 0, 3), 0, UNPACK_BAD, {}},
        {"fewer bytes than a header", std::vector<uint8_t>(4, 0), 0, UNPACK_BAD, {}},
    };
    for (const Case& c : cases) {
        // Each case needs a new table, because records stored before an error are not taken back.
        CTestTable table;
        size_t received = c.received ? c.received : c.block.size();
        EXPECT_EQ(c.expected, UnpackRecords(table, kKeyNamePrice, c.block.data(), received, nullptr))
            << c.what;
        EXPECT_EQ(c.keys, table.Keys()) << c.what;
        if (!c.keys.empty()) {
            // Name and price follow from the key: key 3 must arrive as N3 with a price of 300.
            EXPECT_STREQ(("N" + std::to_string(c.keys[0])).c_str(), table.At(0)->m_szName) << c.what;
            EXPECT_EQ(static_cast<int64_t>(c.keys[0]) * 100, static_cast<int64_t>(table.At(0)->m_nPrice))
                << c.what;
        }
    }
}

TEST(RecordBlocks, UnpackKeepsOrDropsAnExistingKeyByThePolicy)
{
    CFakeUi ui;
    CTestTable table;
    table.Add(2, "old", 1);
    table.SetOverwritePolicy(OWP_ASK_ALL);
    ui.replaceAnswers = {7};   // keep the one held
    std::vector<uint8_t> b = MakeBlock(kRecSize, {{0, 1}, {0, 2}, {0, 3}, {1, 0}});
    // Only key 2 is already held, so one question is asked. Keeping the old record does not end
    // the unpacking, and key 3 behind it still arrives. The old record is at index 1 because the
    // table is in key order, not in the order of adding.
    EXPECT_EQ(UNPACK_END, UnpackRecords(table, kKeyNamePrice, b.data(), b.size(), nullptr));
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 3}), table.Keys());
    EXPECT_STREQ("old", table.At(1)->m_szName);
    ASSERT_EQ(1u, ui.asked.size());
    EXPECT_TRUE(ui.asked[0]) << "the question offers the answers for all";
}

// A record whose key the table refuses must not land under the default key
// of a new record: it is dropped and reported, the others arrive.
TEST(RecordBlocks, UnpackDropsARecordWhoseKeyIsRefused)
{
    struct Case {
        const char* what;
        bool holdsKeyOne;
        int answer;   // to a question about a key already held
    };
    // Whatever the answer, the outcome must be the same, since a refused key must not raise a
    // question at all.
    const Case cases[] = {
        {"an empty table", false, 0},
        {"key 1 held, answers replace once", true, OWP_REPLACE_ONCE},
        {"key 1 held, answers keep once", true, OWP_KEEP_ONCE},
        {"key 1 held, answers replace all", true, OWP_REPLACE_ALL},
        {"key 1 held, answers keep all", true, OWP_KEEP_ALL},
    };
    for (const Case& c : cases) {
        CFakeUi ui;
        CTestTable table;
        // The held record has its own name and price, so a refused record stored over it would
        // show in "mine" or in 77.
        if (c.holdsKeyOne)
            table.Add(1, "mine", 77);
        table.SetOverwritePolicy(OWP_ASK_ALL);
        ui.replaceAnswers = {c.answer};
        // The refused keys 1000000 and 0 stand between good ones; key 6 arriving shows that
        // unpacking goes on after a refusal.
        std::vector<uint8_t> b = MakeBlock(kRecSize, {{0, 5}, {0, 1000000}, {0, 0}, {0, 6}, {1, 0}});
        std::vector<std::pair<uint32_t, int>> refused;
        EXPECT_EQ(UNPACK_END, UnpackRecords(table, kKeyNamePrice, b.data(), b.size(), nullptr,
                                            [&](uint32_t key, int rc) { refused.emplace_back(key, rc); }))
            << c.what;
        // Refusals are reported in block order with the key as received. The block still returns
        // UNPACK_END, so the result alone does not tell that records were dropped.
        EXPECT_EQ((std::vector<std::pair<uint32_t, int>>{{1000000, RC_OUT_OF_RANGE}, {0, RC_OUT_OF_RANGE}}), refused)
            << c.what;
        EXPECT_TRUE(ui.asked.empty()) << "no key is held twice: " << c.what;
        if (c.holdsKeyOne) {
            ASSERT_EQ((std::vector<uint32_t>{1, 5, 6}), table.Keys()) << c.what;
            EXPECT_STREQ("mine", table.At(0)->m_szName) << c.what;
            EXPECT_EQ(77, static_cast<int64_t>(table.At(0)->m_nPrice)) << c.what;
        } else {
            EXPECT_EQ((std::vector<uint32_t>{5, 6}), table.Keys()) << c.what;
        }
    }
    // Without a listener the records are dropped all the same.
    CTestTable table;
    // There is no end record here, so the result is UNPACK_MORE even though the first record was
    // dropped.
    std::vector<uint8_t> b = MakeBlock(kRecSize, {{0, 0}, {0, 2}});
    EXPECT_EQ(UNPACK_MORE, UnpackRecords(table, kKeyNamePrice, b.data(), b.size(), nullptr));
    EXPECT_EQ((std::vector<uint32_t>{2}), table.Keys());
}

// A record that cannot be created stops the unpacking with its own result, unlike a refused key,
// which costs only that one record. The end record behind it must not turn this into UNPACK_END.
TEST(RecordBlocks, UnpackStopsWhenTheTableMakesNoRecord)
{
    CTestTable table;
    table.failCreate = true;
    std::vector<uint8_t> b = MakeBlock(kRecSize, {{0, 1}, {1, 0}});
    EXPECT_EQ(UNPACK_NO_MEMORY, UnpackRecords(table, kKeyNamePrice, b.data(), b.size(), nullptr));
}

}  // namespace
