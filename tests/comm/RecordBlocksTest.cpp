// Packing a record for the register and unpacking the records of a fetched
// block, well formed or not.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "comm/RecordBlocks.h"
#include "records/FieldDesc.h"
#include "tests/comm/TestBlocks.h"
#include "tests/records/TestTable.h"

using namespace testtable;
using namespace testblocks;

namespace {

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

TEST(RecordBlocks, PackRecordRefusesWhatDoesNotFit)
{
    CTestTable table;
    CTestRecord* r = table.Add(7, "Apple", 1);
    uint8_t block[30] = {};
    EXPECT_EQ(0u, PackRecord(*r, kKeyNamePrice, 1, block, sizeof block));
}

TEST(RecordBlocks, BlockMembersFollowTheAttributes)
{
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
    EXPECT_EQ(6u + 4 + 8, BlockRecordSize(rx));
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
    auto patched = [](std::vector<uint8_t> b, size_t at, size_t v) {
        PutLE(b, at, v, 2);
        return b;
    };
    const std::vector<uint8_t> two = MakeBlock(kRecSize, {{0, 1}, {0, 2}});
    const std::vector<uint8_t> twoEnd = MakeBlock(kRecSize, {{0, 1}, {0, 2}, {1, 0}});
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
        CTestTable table;
        size_t received = c.received ? c.received : c.block.size();
        EXPECT_EQ(c.expected, UnpackRecords(table, kKeyNamePrice, c.block.data(), received, nullptr))
            << c.what;
        EXPECT_EQ(c.keys, table.Keys()) << c.what;
        if (!c.keys.empty()) {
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
    EXPECT_EQ(UNPACK_END, UnpackRecords(table, kKeyNamePrice, b.data(), b.size(), nullptr));
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 3}), table.Keys());
    EXPECT_STREQ("old", table.At(1)->m_szName);
    ASSERT_EQ(1u, ui.asked.size());
    EXPECT_TRUE(ui.asked[0]) << "the question offers the answers for all";
}

TEST(RecordBlocks, UnpackStopsWhenTheTableMakesNoRecord)
{
    CTestTable table;
    table.failCreate = true;
    std::vector<uint8_t> b = MakeBlock(kRecSize, {{0, 1}, {1, 0}});
    EXPECT_EQ(UNPACK_NO_MEMORY, UnpackRecords(table, kKeyNamePrice, b.data(), b.size(), nullptr));
}

}  // namespace
