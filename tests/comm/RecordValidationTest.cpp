// The register's acceptance rules per table type, and the way a record
// dialog reaches them through the current device.
#include "comm/EcrDevice.h"
#include "comm/EcrRK4.h"
#include "comm/RecordValidation.h"
#include "records/EditedTable.h"
#include "records/MemberValue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Members by id: a number (stored in `bytes` little-endian bytes) or a text.
struct Member {
    MemberType type;
    // The size of this vector is also the length handed to FillMemberValue, so it decides how long
    // a text looks to the rules.
    std::vector<uint8_t> data;
};

// The byte count picks the member type: 1, 2 and 8 have their own, and any other count is stored
// as MT_DWORD. Bytes go in low end first and higher bits of v are dropped, so Num(560, 2) stores
// 0x30, 0x02.
Member Num(uint64_t v, int bytes = 4)
{
    Member m{bytes == 1 ? MT_BYTE : bytes == 2 ? MT_WORD : bytes == 8 ? MT_BARCODE : MT_DWORD, {}};
    for (int i = 0; i < bytes; ++i)
        m.data.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return m;
}

// The field size is a minimum: shorter text is padded with zero bytes, longer text makes the
// member grow instead of being cut. Text("kg", 3) holds 'k', 'g', 0, while a string as long as its
// field has no closing zero, which is how the cases put 21 characters into a member.
Member Text(const std::string& s, size_t field)
{
    Member m{MT_TEXT, std::vector<uint8_t>(std::max(field, s.size()), 0)};
    std::memcpy(m.data.data(), s.data(), s.size());
    return m;
}

using Members = std::map<uint16_t, Member>;

// The reader keeps a reference to the map, not a copy, so the map must live as long as the reader.
// An id that is not in the map returns false, which the validators count as a failure of that
// member's rule.
MemberReader ReaderOf(const Members& members)
{
    return [&members](uint16_t id, MemberValue& out) {
        auto it = members.find(id);
        if (it == members.end())
            return false;
        return FillMemberValue(out, it->second.type, static_cast<uint16_t>(it->second.data.size()),
                               it->second.data.data(), it->second.data.size());
    };
}

// A PLU record that passes all rules, with members 7, 8, 9, 10 and 19 at their highest accepted
// values. A case can then replace one member and know that this member alone decides the result.
Members GoodPlu()
{
    return {{0, Num(1)},  {1, Num(4006381333931ull, 8)}, {2, Text("Milk", 20)},
            {7, Num(64, 1)}, {8, Num(6, 1)}, {9, Num(15, 1)}, {10, Num(3, 1)},
            {13, Num(1, 1)}, {19, Num(7, 1)}};
}

TEST(RecordValidation, PluRules)
{
    struct Case {
        uint16_t member;
        Member value;
        // The id of the member whose rule fails first, or -1 when the record is accepted. Since 0
        // is a member id, a result of 0 is a failure and not a success.
        int expected;
    } cases[] = {
        {0, Num(0), 0},
        {0, Num(999999), -1},
        {0, Num(1000000), 0},
        {1, Num(999999999999999999ull, 8), -1},
        {1, Num(1000000000000000000ull, 8), 1},
        {2, Text(std::string(20, 'A'), 20), -1},
        {2, Text(std::string(21, 'A'), 21), 2},
        {7, Num(0, 1), 7},
        {7, Num(65, 1), 7},
        {8, Num(7, 1), 8},
        {9, Num(16, 1), 9},
        {10, Num(4, 1), 10},
        {13, Num(0, 1), 13},
        {13, Num(9, 1), -1},
        {13, Num(10, 1), 13},
        {19, Num(8, 1), 19},
    };
    // Each case starts from a fresh good record, so a bad value from one case cannot fail the
    // next.
    for (const Case& c : cases) {
        Members m = GoodPlu();
        m[c.member] = c.value;
        EXPECT_EQ(c.expected, ValidatePluRecord(ReaderOf(m))) << "member " << c.member;
    }
    // All rules are tested: HALO 9 passes and member 19 is still checked.
    Members m = GoodPlu();
    m[13] = Num(9, 1);
    m[19] = Num(8, 1);
    // HALO here is member 13. Its highest accepted value, 9, must not end the check early, or the
    // bad 8 in member 19 would go unnoticed.
    EXPECT_EQ(19, ValidatePluRecord(ReaderOf(m)));
    // The first failing rule decides.
    m[0] = Num(0);
    // Member 19 still holds 8 from above, so two rules fail at once and the result shows which one
    // is reported.
    EXPECT_EQ(0, ValidatePluRecord(ReaderOf(m)));
    // A missing member fails its rule.
    m = GoodPlu();
    m.erase(8);
    EXPECT_EQ(8, ValidatePluRecord(ReaderOf(m)));
}

TEST(RecordValidation, RulesOfTheOtherTypes)
{
    struct Case {
        int type;
        Members members;
        int expected;
    };
    // Most cases sit at a limit: type 1 accepts 64 in member 0 and refuses 65, type 12 accepts 560
    // and refuses 561. Several records leave out the members after the failing one, which works
    // because the first failure ends the answer: type 7 with member 1 at 0 gives 1 although
    // members 2 to 7 are absent. With two bad members, as in type 5 with 101 and a text of 25
    // characters, the earlier one is reported. Types 150, 161 and 211 pass with no members at all,
    // so no rule reads one there.
    std::vector<Case> cases = {
        {1, {{0, Num(64)}, {1, Num(16, 1)}, {2, Text("Bread", 20)}}, -1},
        {1, {{0, Num(1)}, {1, Num(0, 1)}, {2, Text("Bread", 20)}}, 1},
        {1, {{0, Num(65)}, {1, Num(1, 1)}, {2, Text("Bread", 20)}}, 0},
        {2, {{0, Num(3)}, {1, Text("Disc", 20)}, {2, Num(101, 1)}}, 2},
        {2, {{0, Num(0)}, {1, Text("Disc", 20)}, {2, Num(100, 1)}}, 0},
        {3, {{0, Num(99)}, {1, Text("Cash", 20)}, {2, Text("EUR", 3)}, {5, Num(3, 1)}, {6, Num(3, 1)},
             {7, Num(3, 1)}, {11, Num(3, 1)}, {15, Num(3, 1)}}, 15},
        {3, {{0, Num(9)}, {1, Text("Cash", 20)}, {2, Text("EURO", 4)}, {5, Num(0, 1)}}, 2},
        {4, {{0, Num(1)}, {1, Text(std::string(21, 'x'), 21)}}, 1},
        {13, {{0, Num(0)}, {1, Text("", 20)}}, 0},
        {5, {{0, Num(999999999)}, {1, Num(100, 1)}, {10, Text(std::string(24, 'c'), 24)}}, -1},
        {5, {{0, Num(5)}, {1, Num(100, 1)}, {10, Text(std::string(25, 'c'), 25)}}, 10},
        {5, {{0, Num(5)}, {1, Num(101, 1)}, {10, Text(std::string(25, 'c'), 25)}}, 1},
        {6, {{0, Num(17)}, {1, Text("G", 20)}}, 0},
        {7, {{0, Num(1)}, {1, Num(999999)}, {2, Num(0)}, {3, Num(0)}, {4, Num(0)}, {5, Num(0)},
             {6, Num(0)}, {7, Num(999999)}}, -1},
        {7, {{0, Num(1)}, {1, Num(0)}}, 1},
        {7, {{0, Num(1)}, {1, Num(5)}, {2, Num(0)}, {3, Num(0)}, {4, Num(1000000)}}, 4},
        {8, {{0, Num(0)}}, 0},
        {9, {{0, Num(15, 1)}, {1, Text("kgs", 3)}}, -1},
        {9, {{0, Num(16, 1)}, {1, Text("kg", 3)}}, 0},
        {10, {{0, Num(2)}, {1, Text(std::string(25, 'd'), 25)}}, 1},
        {11, {{0, Num(2)}, {1, Num(1000000)}}, 1},
        {12, {{0, Num(560, 2)}, {1, Num(4, 1)}}, 1},
        {12, {{0, Num(561, 2)}, {1, Num(0, 1)}}, 0},
        {14, {{0, Num(1)}, {1, Text("a", 24)}, {2, Text("b", 24)}, {3, Text("c", 24)},
              {4, Text("d", 24)}, {5, Text(std::string(25, 'e'), 25)}, {6, Text("f", 24)}}, 5},
        {150, {}, -1},
        {161, {}, -1},
        {211, {}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ValidateRecordOfType(c.type, ReaderOf(c.members))) << "type " << c.type;
}

TEST(RecordValidation, HappyHours)
{
    // Start and end must both be valid time codes, and the end must be later than the start. A
    // wrong order is reported on the start, member 1, so 120..110 and the equal pair 235..235 both
    // give 1. Member 2 is reported when the start is good but the end is no time code, as in
    // 100..236; with 236..240 both are bad and the start comes first.
    struct Case {
        uint64_t start, end;
        int expected;
    } cases[] = {
        {83, 235, -1}, {235, 235, 1}, {86, 100, 1}, {100, 236, 2},
        {0, 5, -1},    {120, 110, 1}, {0, 0, 1},    {236, 240, 1},
    };
    for (const Case& c : cases) {
        Members m = {{0, Num(4, 1)}, {1, Num(c.start, 1)}, {2, Num(c.end, 1)}};
        EXPECT_EQ(c.expected, ValidateHappyHourRecord(ReaderOf(m))) << c.start << ".." << c.end;
    }
    // Both times are good here, so the result 0 comes from member 0 alone: 4 is accepted above and
    // 5 is not.
    Members bad = {{0, Num(5, 1)}, {1, Num(10, 1)}, {2, Num(20, 1)}};
    EXPECT_EQ(0, ValidateHappyHourRecord(ReaderOf(bad)));
    EXPECT_TRUE(IsHappyHourTimeCode(83));
    EXPECT_FALSE(IsHappyHourTimeCode(86));
    EXPECT_FALSE(IsHappyHourTimeCode(236));
}

TEST(RecordValidation, ReportRequestRanges)
{
    // Members 4 and 5 carry the first and last number of the report, and every refused range is
    // reported on member 5, even when the first number is the odd one, as in 0..5. The pair 0..0
    // is accepted for type 202 although 0 is refused as the start of a longer range. The upper
    // limit depends on the type: 202 ends at 64, 208 at 24.
    struct Case {
        int type;
        uint32_t first, last;
        int expected;
    } cases[] = {
        {202, 1, 64, -1},         {202, 1, 65, 5},         {202, 0, 0, -1},
        {202, 0, 5, 5},           {202, 6, 5, 5},          {204, 1, 100, 5},
        {201, 1, 999999, -1},     {207, 1, 999999999, -1}, {208, 24, 24, -1},
        {208, 1, 25, 5},          {203, 1, 255, -1},       {209, 2, 1000000, 5},
    };
    for (const Case& c : cases) {
        Members m = {{4, Num(c.first)}, {5, Num(c.last)}};
        EXPECT_EQ(c.expected, ValidateRecordOfType(c.type, ReaderOf(m)))
            << c.type << ": " << c.first << ".." << c.last;
    }
}

// A record of a small table whose members are held in a map.
class CMapRecord : public CRecord {
public:
    using CRecord::CRecord;
    // Does the work of ReaderOf through the record interface, with an absent id answered by
    // RC_NO_ATTRIBUTE instead of false.
    ResultCode GetMember(uint16_t id, MemberValue* out) override
    {
        auto it = members.find(id);
        if (it == members.end())
            return RC_NO_ATTRIBUTE;
        FillMemberValue(*out, it->second.type, static_cast<uint16_t>(it->second.data.size()),
                        it->second.data.data(), it->second.data.size());
        return RC_OK;
    }
    // Tests fill the public map directly, so writing through the record interface is refused.
    ResultCode SetMember(uint16_t, MemberValue*) override { return RC_NOT_SUPPORTED; }
    Members members;
};

class CMapTable : public CEditedTable {
public:
    using CEditedTable::CEditedTable;
    int CreateRecords(uint32_t n, CRecord** out) override
    {
        for (uint32_t i = 0; i < n; ++i)
            out[i] = new CMapRecord(this);
        return static_cast<int>(n);
    }
};

TEST(RecordValidation, ThroughTheCurrentDevice)
{
    // The device list is shared by the whole test program. It is emptied first so that the check
    // below really runs without a device.
    GetEcrDeviceList().Clear();
    InstallEcrSeams();
    CMapTable table(1);
    CMapRecord record(&table);
    record.members = {{0, Num(3)}, {1, Num(17, 1)}, {2, Text("x", 20)}};
    EXPECT_EQ(1, ValidateRecordForEcr(&record));   // no device: 1

    ASSERT_TRUE(AddEcrDevice(CreateEcrDevice(102)));
    // The answer is 1 with and without a device, for different reasons. The change to 16 below
    // tells them apart: it passes only once the rules of table type 1 are being asked.
    EXPECT_EQ(1, ValidateRecordForEcr(&record));   // DPT group 17
    record.members[1] = Num(16, 1);
    EXPECT_EQ(-1, ValidateRecordForEcr(&record));
    EXPECT_EQ(1, GetRecordTableType(&record));

    CMapTable params(157);
    // This record has no members, so passing shows that table type 157 has no rule that needs one.
    CMapRecord any(&params);
    EXPECT_EQ(-1, ValidateRecordForEcr(&any));
    GetEcrDeviceList().Clear();
    // The validator is process-wide like the device list, so it is taken out again for the tests
    // that follow.
    SetRecordValidator(nullptr);
}

} // namespace
