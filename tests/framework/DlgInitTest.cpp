// The dialog initialisation data: well-formed lists and every way a block
// can be damaged. A damaged block keeps the entries before the fault.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/DlgInit.h"

namespace {

const uint16_t kCombo = kDlgInitAddComboString;
const uint16_t kList = kDlgInitAddListString;

// Bytes of a block, written field by field so a case can damage any of them.
struct Block {
    std::vector<uint8_t> bytes;
    // Low byte first: 0x0402 is stored as 02 04. Returning the block lets a case be written as one
    // chain.
    Block& U16(uint16_t v)
    {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
        return *this;
    }
    // The low word goes first, so all four bytes end up in little-endian order.
    Block& U32(uint32_t v) { return U16(static_cast<uint16_t>(v)).U16(static_cast<uint16_t>(v >> 16)); }
    Block& Raw(const std::string& s)
    {
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // A well-formed entry: the text and its NUL.
    Block& Entry(uint16_t control, uint16_t message, const std::string& text)
    {
        // The length field counts the NUL, so an empty text has length 1 and a length of 0 is a
        // fault. An entry takes 8 header bytes plus that length: "ab" makes 11.
        return U16(control).U16(message).U32(static_cast<uint32_t>(text.size() + 1)).Raw(text).Raw(std::string(1, '\0'));
    }
    // A zero where the next control id would stand ends the block.
    Block& End() { return U16(0); }
};

// Turns a list into one string, so that two lists can be compared, and a mismatch printed, without
// an equality operator on the item type.
std::string Describe(const std::vector<DlgInitItem>& items)
{
    std::string s;
    for (const DlgInitItem& i : items)
        s += std::to_string(i.control) + "/" + std::to_string(i.message) + ":\"" + i.text + "\" ";
    return s;
}

}  // namespace

TEST(DlgInit, BlocksAreReadUpToTheirEndOrTheirFirstFault)
{
    const std::string en_dash_text = "non\x96taxable";
    // The expected items matter for damaged blocks too: they are the entries that must survive
    // when complete is false.
    struct Case {
        const char* what;
        Block block;
        bool complete;
        std::vector<DlgInitItem> items;
    };
    // The first group parses to the end marker, the second stops at a fault. With length
    // 0xFFFFFFFF, a bounds check that adds the length to a 32-bit position could wrap round and
    // pass. In "length one past the end" the NUL is present, yet the entry is rejected because its
    // stated length of 3 exceeds the 2 bytes left.
    const Case cases[] = {
        {"end marker only", Block().End(), true, {}},
        {"combo items in order",
         Block().Entry(1059, kCombo, "Basic Shopping").Entry(1059, kCombo, "no").Entry(1060, kCombo, "x").End(), true,
         {{1059, kCombo, "Basic Shopping"}, {1059, kCombo, "no"}, {1060, kCombo, "x"}}},
        {"combo and list box", Block().Entry(7, kList, "one").Entry(8, kCombo, "two").End(), true,
         {{7, kList, "one"}, {8, kCombo, "two"}}},
        {"Windows-1252 byte kept", Block().Entry(5, kCombo, en_dash_text).End(), true, {{5, kCombo, en_dash_text}}},
        {"empty text (its NUL only)", Block().Entry(5, kCombo, "").End(), true, {{5, kCombo, ""}}},
        {"bytes after the NUL within the length are not text",
         Block().U16(5).U16(kCombo).U32(5).Raw(std::string("ab\0cd", 5)).End(), true, {{5, kCombo, "ab"}}},
        {"bytes after the end marker ignored", Block().Entry(5, kCombo, "a").End().Raw("junk"), true,
         {{5, kCombo, "a"}}},
        {"odd entry length (no padding)", Block().Entry(5, kCombo, "ab").Entry(5, kCombo, "c").End(), true,
         {{5, kCombo, "ab"}, {5, kCombo, "c"}}},

        {"empty data", Block(), false, {}},
        {"one byte", Block().Raw("\x05"), false, {}},
        {"no end marker", Block().Entry(5, kCombo, "a").Entry(5, kCombo, "b"), false,
         {{5, kCombo, "a"}, {5, kCombo, "b"}}},
        {"half an end marker", Block().Entry(5, kCombo, "a").Raw(std::string(1, '\0')), false, {{5, kCombo, "a"}}},
        {"header cut short", Block().Entry(5, kCombo, "a").U16(6).U16(kCombo).U16(3), false, {{5, kCombo, "a"}}},
        {"length of 0", Block().Entry(5, kCombo, "a").U16(6).U16(kCombo).U32(0).Entry(5, kCombo, "b").End(), false,
         {{5, kCombo, "a"}}},
        {"text without its NUL",
         Block().Entry(5, kCombo, "a").U16(6).U16(kCombo).U32(3).Raw("bcd").Entry(5, kCombo, "e").End(), false,
         {{5, kCombo, "a"}}},
        {"text running past the end", Block().Entry(5, kCombo, "a").U16(6).U16(kCombo).U32(10).Raw("bc").End(), false,
         {{5, kCombo, "a"}}},
        {"huge length", Block().Entry(5, kCombo, "a").U16(6).U16(kCombo).U32(0xFFFFFFFFu).Raw("b").End(), false,
         {{5, kCombo, "a"}}},
        {"length one past the end", Block().Entry(5, kCombo, "a").U16(6).U16(kCombo).U32(3).Raw(std::string("b\0", 2)),
         false, {{5, kCombo, "a"}}},
        {"unknown message midway",
         Block().Entry(5, kCombo, "a").Entry(5, 0x0402, "b").Entry(5, kCombo, "c").End(), false, {{5, kCombo, "a"}}},
        {"the system's own CB_ADDSTRING value is not a data message", Block().Entry(5, 0x0143, "a").End(), false, {}},
    };
    for (const Case& c : cases) {
        // The list starts with a stale item, so a parser that appended without clearing the output
        // first would fail every case, including those that expect no items.
        std::vector<DlgInitItem> got = {{1, kCombo, "left over"}};
        const std::vector<uint8_t>& b = c.block.bytes;
        EXPECT_EQ(ParseDlgInit(b.data(), b.size(), &got), c.complete) << c.what;
        EXPECT_EQ(Describe(got), Describe(c.items)) << c.what;
    }
}

TEST(DlgInit, EveryCutOfAWellFormedBlockKeepsTheWholeEntriesBeforeIt)
{
    Block block;
    block.Entry(1057, kCombo, "no").Entry(1057, kCombo, "print to journal receipt").Entry(1058, kList, "x").End();
    const std::vector<uint8_t>& b = block.bytes;
    // The entries end at 11, 11 + 33 = 44 and 54. The block is 56 bytes long, the last two being
    // the end marker.
    const size_t ends[] = {2 + 2 + 4 + 3, 2 + 2 + 4 + 3 + 2 + 2 + 4 + 25, b.size() - 2};   // after each entry
    for (size_t cut = 0; cut < b.size(); ++cut) {
        std::vector<uint8_t> part(b.begin(), b.begin() + cut);   // its own allocation: a read past it is seen
        std::vector<DlgInitItem> got;
        // Cuts at 54 and 55 hold all three entries but lose all or half of the end marker, so they
        // are still incomplete.
        EXPECT_FALSE(ParseDlgInit(part.data(), part.size(), &got)) << cut;
        // Counts the entries that end at or before the cut: a cut at 43 gives 1, a cut at 44 gives
        // 2.
        size_t whole = 0;
        for (size_t e : ends)
            whole += cut >= e;
        EXPECT_EQ(got.size(), whole) << cut;
    }
    std::vector<DlgInitItem> got;
    EXPECT_TRUE(ParseDlgInit(b.data(), b.size(), &got));
    EXPECT_EQ(got.size(), 3u);
}
