#include "tables/Cashier/CashierTable.h"

#include "records/FieldDesc.h"
#include "records/TableSeams.h"

namespace {

// Byte-packed: number, name, two passwords, 28 permission bytes, then the
// 56 counters of eight bytes.
constexpr uint16_t kPermissionsAt = 29;
constexpr uint16_t kCountersAt = kPermissionsAt + (CSH_LAST_PERMISSION - CSH_FIRST_PERMISSION + 1);

// Daily counters are members 32-59, monthly ones 60-87: a number and a
// value by turns, the last two of each (the drawer openings) numbers.
constexpr MemberType CounterType(uint16_t member)
{
    const int k = (member - CSH_DAILY_CUSTOMERS) % (CSH_MONTHLY_CUSTOMERS - CSH_DAILY_CUSTOMERS);
    return k == 27 || k % 2 == 0 ? MT_QUANTITY : MT_AMOUNT;
}

constexpr MemberRow Permission(uint16_t id)
{
    return {id, static_cast<uint16_t>(kPermissionsAt + id - CSH_FIRST_PERMISSION), MT_BYTE, 1, 3500u + id};
}

constexpr MemberRow Counter(uint16_t id)
{
    return {id, static_cast<uint16_t>(kCountersAt + 8 * (id - CSH_DAILY_CUSTOMERS)), CounterType(id), 8, 3500u + id};
}

// Numbering a record gives it the default passwords of its number.
void SetDefaultPasswords(uint8_t* image, uint32_t key)
{
    kCashierMembers.SetNumber(image, CSH_PASSWORD1, CashierDefaultPassword1(key));
    kCashierMembers.SetNumber(image, CSH_PASSWORD2, CashierDefaultPassword2(key));
}

// The register's fields: 0-8 carry their own members, 10-32 members 9-31,
// 42-68 members 33-59 and 70-96 members 61-87. Fields 9, 33-41 and 69 are
// rows of use 0: never exchanged, so members 32 and 60 keep their values.
// field, member, type, length, use, Display, Print, Transmit, Receive, report
constexpr EcrAttrRow Field(uint16_t f)
{
    if (f == 0)
        return {0, CSH_ID, MT_BYTE, 1, 1, 3, 3, 3, 3, 3};
    if (f == 1)
        return {1, CSH_TEXT, MT_TEXT, kCashierTextLen, 1, 3, 1, 1, 1, 1};
    if (f <= 3)
        return {f, f, MT_DWORD, 4, 1, 3, 1, 1, 1, 1};
    if (f <= 8)
        return {f, f, MT_BYTE, 1, 1, 2, 0, 1, 1, 0};
    if (f >= 10 && f <= 32)
        return {f, static_cast<uint16_t>(f - 1), MT_BYTE, 1, 1, 2, 0, 1, 1, 0};
    if (f == 41 || f == 69)
        return {f, static_cast<uint16_t>(f == 41 ? CSH_DAILY_CUSTOMERS : CSH_MONTHLY_CUSTOMERS), MT_QUANTITY, 8, 0,
                2, 2, 2, 2, 3};
    if (f >= 42)
        return {f, static_cast<uint16_t>(f - 9), static_cast<uint16_t>(CounterType(static_cast<uint16_t>(f - 9))), 8,
                1, 2, 2, 2, 2, 3};
    return {f, CSH_ID, MT_BYTE, 1, 0, 2, 2, 2, 2, 2};   // 9, 33-40
}

}  // namespace

// id, offset, type, length, caption, rule, min, max, default: every member
// taken as it comes (the register validation checks them).
#define P(id) Permission(id)
#define C(id) Counter(id)
const MemberRow kCashierRows[kCashierMemberCount] = {
    {CSH_ID, 0, MT_BYTE, 1, 3500, MR_CONVERT, 0, 0, 1},
    {CSH_TEXT, 1, MT_TEXT, kCashierTextLen, 3501},
    {CSH_PASSWORD1, 21, MT_DWORD, 4, 3502, MR_CONVERT, 0, 0, CashierDefaultPassword1(1)},
    {CSH_PASSWORD2, 25, MT_DWORD, 4, 3503, MR_CONVERT, 0, 0, CashierDefaultPassword2(1)},
    P(4), P(5), P(6), P(7), P(8), P(9), P(10), P(11), P(12), P(13), P(14), P(15), P(16), P(17),
    P(18), P(19), P(20), P(21), P(22), P(23), P(24), P(25), P(26), P(27), P(28), P(29), P(30), P(31),
    C(32), C(33), C(34), C(35), C(36), C(37), C(38), C(39), C(40), C(41), C(42), C(43), C(44), C(45),
    C(46), C(47), C(48), C(49), C(50), C(51), C(52), C(53), C(54), C(55), C(56), C(57), C(58), C(59),
    C(60), C(61), C(62), C(63), C(64), C(65), C(66), C(67), C(68), C(69), C(70), C(71), C(72), C(73),
    C(74), C(75), C(76), C(77), C(78), C(79), C(80), C(81), C(82), C(83), C(84), C(85), C(86), C(87),
};
#undef P
#undef C

namespace {
MemberTableHooks CashierHooks()
{
    MemberTableHooks h;
    h.keySet = &SetDefaultPasswords;
    return h;
}
}  // namespace

const CMemberTable kCashierMembers(kCashierRows, CSH_ID, CashierHooks());
const MemberListInfo kCashierList = {kCashierMembers, CSH_TEXT, "CASHIER", false};

#define F(f) Field(f)
#define F10(f) F(f), F(f + 1), F(f + 2), F(f + 3), F(f + 4), F(f + 5), F(f + 6), F(f + 7), F(f + 8), F(f + 9)
const EcrAttrRow kCashierEcrRows[kCashierEcrRowCount] = {
    F10(0), F10(10), F10(20), F10(30), F10(40), F10(50), F10(60), F10(70), F10(80),
    F(90), F(91), F(92), F(93), F(94), F(95), F(96),
};
#undef F10
#undef F

bool RegisterCashierTables(EcrEditorFactory editor)
{
    // The twin's rows are the cashier's (the type table names TT_CASHIER
    // as its row type).
    const TableModuleEntry entries[] = {
        {TT_CASHIER, &CreateListedTable<CCashierTable>, editor, nullptr, kCashierEcrRows, kCashierEcrRowCount,
         kCashierEcrRows, kCashierEcrRowCount, nullptr, 0, nullptr, 0},
        {TT_CASHIER_REPORT, &CreateListedTable<CCashierTable>, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr, 0,
         nullptr, 0},
    };
    return RegisterTableModule(entries, 2);
}
