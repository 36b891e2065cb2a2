// The value lists of the register's functions and parameters without a
// link: the function's result value, the results stored into a record, the
// arguments packed from a record, the journal directory and the compare of
// a parameter with the register's value, damaged answers included.
#include "StandInTables.h"

#include "comm/FunctionValues.h"
#include "records/ResultCodes.h"

#include <gtest/gtest.h>

namespace {

using namespace standin;

// Where a test passes the whole buffer, the zeros behind the list count as received bytes, so the
// value count and not the size has to end the list.
constexpr size_t kBuffer = 1500;

// The list's bytes at the start of a cleared 1500-byte buffer.
std::vector<uint8_t> InBuffer(const CValueList& list)
{
    std::vector<uint8_t> b(kBuffer, 0);
    // The list must fit into kBuffer. A case about an overlong value therefore announces the
    // length in a header without adding the bytes.
    std::copy(list.Bytes().begin(), list.Bytes().end(), b.begin());
    return b;
}

// A result counts only when the first value is an MT_WORD of two bytes lying wholly inside the
// buffer. Values after it, like the byte in the success case, play no part.
TEST(FunctionResultValue, Table)
{
    struct Case {
        const char* what;
        CValueList list;
        int count;        // -1: the list's own
        size_t size;      // 0: the whole buffer
        int expected;
    };
    // The refused rows hold only zeros, so a reader that skipped the count, type, length or size
    // check would return 0, which means success. In the last row, size 4 ends right behind the
    // header.
    const Case cases[] = {
        {"success", CValueList().U16(0).U8(1), -1, 0, 0},
        {"register result", CValueList().U16(12316), -1, 0, 12316},
        {"no values", CValueList().U16(0), 0, 0, kNoFunctionResult},
        {"first value a byte", CValueList().U8(0).U16(0), -1, 0, kNoFunctionResult},
        {"first value a u32", CValueList().U32(0), -1, 0, kNoFunctionResult},
        {"type 4 of another length", CValueList().Add(MT_WORD, {0, 0, 0}), -1, 0, kNoFunctionResult},
        {"header only, bytes cut off", CValueList().Header(MT_WORD, 2), -1, 4, kNoFunctionResult},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> b = InBuffer(c.list);
        // A count of 0 is a case of its own, so only a negative one stands for the list's count.
        EXPECT_EQ(c.expected, GetFunctionResultValue(c.count < 0 ? c.list.Count() : c.count, b.data(),
                                                     c.size ? c.size : b.size()))
            << c.what;
    }
}

// The two result members start at 5 and 6, so a member left alone can be told from one that was
// written.
class UnpackResultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Field 0 is the function's own result and names no member.
        std::vector<EcrAttrRow> rows = {{0, kResultNoMember, MT_WORD, 2, 1, 1, 1, 1, 1, 1}};
        rows.insert(rows.end(), std::begin(kRequestResultRows), std::end(kRequestResultRows));
        results.BuildFromEcrAttributes(TT_JOURNAL_INFO, 0, static_cast<int>(rows.size()), rows.data());
        record().SetNumber(R_RESULT, 5);
        record().SetNumber(R_CLEARED, 6);
    }
    CMemberRecord& record() { return *table.At(0); }
    int Result() { return static_cast<int>(record().Number(R_RESULT)); }
    int Cleared() { return static_cast<int>(record().Number(R_CLEARED)); }

    CStandInTable table{TT_JOURNAL_INFO, kRequestTable};
    CFieldAttrList results;
};

// A value's position in the list is the field id it is looked up by: position 3 holds 7 and goes
// to R_RESULT, position 4 holds 99 and goes to R_CLEARED. A position without an element is passed
// over and is no error.
TEST_F(UnpackResultTest, ValuesGoToTheMembersOfTheirFieldIds)
{
    CValueList list;
    list.U16(0).U8(9).U8(9).U16(7).U32(99).U32(1234);   // value 5: no element
    std::vector<uint8_t> b = InBuffer(list);
    EXPECT_EQ(RC_OK, UnpackFunctionResultValues(record(), results, list.Count(), b.data(), b.size()));
    EXPECT_EQ(7, Result());
    EXPECT_EQ(99, Cleared());
    EXPECT_EQ(0, record().Number(R_KIND)) << "value 0 names no member, value 1 no element";
}

// The list ends at position 3, so R_CLEARED keeps the 6 from SetUp. A short list is fine as long
// as the values it counts are complete.
TEST_F(UnpackResultTest, FewerValuesStoreOnlyThose)
{
    CValueList list;
    list.U16(0).U8(0).U8(0).U16(7);
    std::vector<uint8_t> b = InBuffer(list);
    EXPECT_EQ(RC_OK, UnpackFunctionResultValues(record(), results, list.Count(), b.data(), b.size()));
    EXPECT_EQ(7, Result());
    EXPECT_EQ(6, Cleared());
}

// The first three lists hold a complete 7 at position 3. R_RESULT staying 5 shows that the whole
// list is checked before anything is stored.
TEST_F(UnpackResultTest, DamagedListsStoreNothing)
{
    struct Case {
        const char* what;
        CValueList list;
        int count;
        size_t size;
    };
    // The four good values take 6 + 5 + 5 + 6 = 22 bytes. The first row adds a header and two of
    // its four bytes, 28 where 30 are needed. In the third row the bytes would start at 26 and end
    // at 1526.
    const Case cases[] = {
        {"last value cut off", CValueList().U16(0).U8(0).U8(0).U16(7).Header(MT_DWORD, 4, {1, 2}), 5, 22 + 6},
        {"more values counted than the answer holds", CValueList().U16(0).U8(0).U8(0).U16(7), 9, 22},
        {"a length running past the buffer", CValueList().U16(0).U8(0).U8(0).U16(7).Header(MT_RAW, 1500), 5,
         kBuffer},
        {"count below zero", CValueList().U16(0), -1, kBuffer},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> b = InBuffer(c.list);
        EXPECT_EQ(kNoFunctionResult, UnpackFunctionResultValues(record(), results, c.count, b.data(), c.size))
            << c.what;
        EXPECT_EQ(5, Result()) << c.what;
        EXPECT_EQ(6, Cleared()) << c.what;
    }
}

TEST(PackArguments, OneValuePerElementInListOrder)
{
    CStandInTable table(TT_JOURNAL_INFO, kRequestTable);
    table.At(0)->SetNumber(R_KIND, 1);
    CFieldAttrList args;
    args.BuildFromEcrAttributes(TT_JOURNAL_INFO, 0, 3, kRequestArgRows);
    std::vector<uint8_t> b(kBuffer, 0xEE);
    int count = -1;
    ASSERT_TRUE(PackFunctionArgValues(*table.At(0), args, &count, b.data(), b.size()));
    EXPECT_EQ(3, count);
    // Each value is a 4-byte header, type then length with the low byte first, and then its bytes:
    // 5 + 8 + 5 = 18.
    const std::vector<uint8_t> expected = {3, 0, 1, 0, 1,                   // kind
                                           5, 0, 4, 0, 0xFF, 0xFF, 0, 0,   // clear argument 65535
                                           3, 0, 1, 0, 0};                 // spare
    EXPECT_EQ(expected, std::vector<uint8_t>(b.begin(), b.begin() + 18));

    count = -1;
    // The first two values need 5 + 8 = 13 bytes. The count is set to 3 even on failure, so only
    // the return value tells that the packing is incomplete.
    EXPECT_FALSE(PackFunctionArgValues(*table.At(0), args, &count, b.data(), 12))
        << "the second value does not fit";
    EXPECT_EQ(3, count);
}

// The directory data is a pointer into the caller's buffer, not a copy, and is valid only as long
// as that buffer.
TEST(JournalDirectory, ValuesAfterTheResult)
{
    CValueList list;
    list.U16(0).U8(40).U32(7);
    std::vector<uint8_t> b = InBuffer(list);
    const uint8_t* data = nullptr;
    size_t length = 99;
    ASSERT_TRUE(GetDirectoryValues(3, b.data(), b.size(), &data, &length));
    EXPECT_EQ(b.data() + 6, data);
    EXPECT_EQ(5u + 8u, length);
    // length still holds 13 from the call before, so the 0 must come from this one.
    ASSERT_TRUE(GetDirectoryValues(1, b.data(), b.size(), &data, &length));
    EXPECT_EQ(0u, length) << "the result alone: no directory data";
    EXPECT_FALSE(GetDirectoryValues(0, b.data(), b.size(), &data, &length));
    EXPECT_FALSE(GetDirectoryValues(3, b.data(), 6 + 5 + 6, &data, &length)) << "last value cut off";
}

TEST(ParameterCompare, TypeAndLengthBeforeBytes)
{
    const uint8_t held[8] = {'A', 'B', 'C', 'D', 'E', 'F', 0, 0};
    struct Case {
        const char* what;
        uint16_t heldType, heldLength;
        int16_t type;
        uint16_t length;
        const char* bytes;
        bool same;
    } cases[] = {
        {"equal", MT_TEXT, 4, MT_TEXT, 4, "ABCD", true},
        {"other bytes", MT_TEXT, 4, MT_TEXT, 4, "ABCX", false},
        {"other type, same bytes", MT_RAW, 4, MT_TEXT, 4, "ABCD", false},
        {"register value longer", MT_TEXT, 6, MT_TEXT, 4, "ABCD", false},
        {"register value shorter", MT_TEXT, 2, MT_TEXT, 4, "ABCD", false},
        {"both empty", MT_TEXT, 0, MT_TEXT, 0, "", true},
    };
    for (const Case& c : cases) {
        LinkValueRef reg{c.heldType, c.heldLength, held};
        CMemberValueBuf v;
        // An empty value gets only its type and skips FillMemberValue; the comma expression makes
        // that branch true for the assertion.
        ASSERT_TRUE(c.length == 0 ? (v.type = c.type, true)
                                  : FillMemberValue(v, static_cast<MemberType>(c.type), c.length, c.bytes, c.length));
        EXPECT_EQ(c.same, IsSameParameterValue(reg, v)) << c.what;
    }
}

// The limit lies between 149 and 150 bytes and concerns MT_RAW; a text of 200 is still read first.
TEST(ParameterCompare, LongRawValuesAreNotReadFirst)
{
    struct Case {
        MemberType type;
        uint16_t length;
        bool readFirst;
    } cases[] = {{MT_RAW, 149, true}, {MT_RAW, 150, false}, {MT_RAW, 1400, false}, {MT_TEXT, 200, true}};
    for (const Case& c : cases) {
        CMemberValueBuf v;
        ASSERT_TRUE(AllocMemberValue(v, c.type, c.length));
        EXPECT_EQ(c.readFirst, ReadsParameterFirst(v)) << c.type << " of " << c.length;
    }
}

// The second header announces 10 bytes and 3 follow. Next must refuse the value instead of handing
// out a short one, and a repeated call must not start on the leftover bytes.
TEST(LinkValueReader, StopsAtTheEndOfTheList)
{
    CValueList list;
    list.U8(1).Header(MT_RAW, 10, {1, 2, 3});
    CLinkValueReader in(list.Bytes().data(), list.Bytes().size());
    LinkValueRef v;
    ASSERT_TRUE(in.Next(&v));
    EXPECT_EQ(1, v.bytes[0]);
    EXPECT_FALSE(in.Next(&v));
    EXPECT_FALSE(in.Next(&v));
    CLinkValueReader empty(list.Bytes().data(), 3);
    EXPECT_FALSE(empty.Next(&v)) << "not even a header";
}

} // namespace
