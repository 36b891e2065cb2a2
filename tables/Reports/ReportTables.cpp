/*
 * Defines four report types that are received from the register, purely as data over the generic
 * member list. The register's rows are not written by hand but derived from the member rows, so
 * field ids, types and lengths cannot drift apart from the image layout. Registration then looks
 * these rows up by type and uses them for both the normal and the result list.
 */
#include "tables/Reports/ReportTables.h"

namespace {

// id, offset, type, length, caption; the record ID defaults to 1, the
// rest to 0 or empty.
#define SOLD_ROWS(caption)                                        \
    {SOLD_ID, 0, MT_BYTE, 1, (caption), MR_CONVERT, 0, 0, 1},     \
    {SOLD_DAILY_QTY, 1, MT_QUANTITY, 8, (caption) + 1},           \
    {SOLD_DAILY_VALUE, 9, MT_AMOUNT, 8, (caption) + 2},           \
    {SOLD_MONTHLY_QTY, 17, MT_QUANTITY, 8, (caption) + 3},        \
    {SOLD_MONTHLY_VALUE, 25, MT_AMOUNT, 8, (caption) + 4}
// Both reports have the same 33-byte layout and differ only in their captions, which count up from
// the given base: 3700 to 3704 here, 3860 to 3864 for the hour report.
const MemberRow kTableReportRows[] = {SOLD_ROWS(3700)};
const MemberRow kHourReportRows[] = {SOLD_ROWS(3860)};
#undef SOLD_ROWS

// Numbers at the even members, values at the odd ones.
#define CPR_COUNTER(id) \
    {id, static_cast<uint16_t>(3 + 8 * ((id) - 2)), (id) % 2 == 0 ? MT_QUANTITY : MT_AMOUNT, 8, 3840 + (id)}
// CPR_COUNTER works out offset, type and caption from the id. Member 2 is a quantity at offset 3
// with caption 3842; member 13 is an amount at 3 + 8 * 11 = 91 with caption 3853. This holds only
// while the counters are 8 bytes each and follow the 3 bytes of ID and drawer.
const MemberRow kCashierPayRows[] = {
    {CPR_ID, 0, MT_WORD, 2, 3840, MR_CONVERT, 0, 0, 1},
    {CPR_DRAWER, 2, MT_BYTE, 1, 3841},
    CPR_COUNTER(2), CPR_COUNTER(3), CPR_COUNTER(4), CPR_COUNTER(5), CPR_COUNTER(6), CPR_COUNTER(7),
    CPR_COUNTER(8), CPR_COUNTER(9), CPR_COUNTER(10), CPR_COUNTER(11), CPR_COUNTER(12), CPR_COUNTER(13),
};
#undef CPR_COUNTER

const MemberRow kZReportTimeRows[] = {
    {RTR_ID, 0, MT_BYTE, 1, 3870, MR_CONVERT, 0, 0, 1},
    {RTR_SET, 1, MT_BYTE, 1, 3871},
    {RTR_DAILY_DATE, 2, MT_TEXT, kZReportTextLen, 3872},
    {RTR_DAILY_TIME, 8, MT_TEXT, kZReportTextLen, 3873},
    {RTR_MONTHLY_DATE, 14, MT_TEXT, kZReportTextLen, 3874},
    {RTR_MONTHLY_TIME, 20, MT_TEXT, kZReportTextLen, 3875},
};

// field = member, the member's type and length, in use; the attributes of
// the record ID, of member 1, and of the other members.
struct Attributes {
    uint8_t display, print, transmit, receive, report;
};
constexpr Attributes kKeyAttributes = {3, 3, 3, 3, 3};
constexpr Attributes kCounterAttributes = {2, 2, 2, 2, 3};
constexpr Attributes kDrawerAttributes = {3, 1, 1, 1, 1};

// Wraps the array in a struct because a function cannot return a plain array.
template <size_t N>
struct EcrRows {
    EcrAttrRow rows[N];
};

template <size_t N>
constexpr EcrRows<N> MakeRows(const MemberRow (&members)[N], Attributes second)
{
    EcrRows<N> r{};
    for (size_t i = 0; i < N; ++i) {
        // Only member 1 varies between the reports: the cashier's drawer has attributes of its
        // own, while the other reports treat it like the members after it.
        const Attributes a = i == 0 ? kKeyAttributes : i == 1 ? second : kCounterAttributes;
        r.rows[i] = EcrAttrRow{members[i].id, members[i].id, static_cast<uint16_t>(members[i].type), members[i].length, 1,
                               static_cast<int8_t>(a.display), static_cast<int8_t>(a.print), static_cast<int8_t>(a.transmit),
                               static_cast<int8_t>(a.receive), static_cast<int8_t>(a.report)};
    }
    return r;
}

// The numbers in angle brackets must equal the count of member rows. A row added above without
// changing them does not compile.
const EcrRows<5> kTableReportEcr = MakeRows(kTableReportRows, kCounterAttributes);
const EcrRows<5> kHourReportEcr = MakeRows(kHourReportRows, kCounterAttributes);
const EcrRows<14> kCashierPayEcr = MakeRows(kCashierPayRows, kDrawerAttributes);
const EcrRows<6> kZReportTimeEcr = MakeRows(kZReportTimeRows, kCounterAttributes);

}  // namespace

const CMemberTable kTableReportMembers(kTableReportRows, SOLD_ID);
const CMemberTable kHourReportMembers(kHourReportRows, SOLD_ID);
const CMemberTable kCashierPayMembers(kCashierPayRows, CPR_ID);
const CMemberTable kZReportTimeMembers(kZReportTimeRows, RTR_ID);

const MemberListInfo kTableReportList = {kTableReportMembers, -1, "", false};
const MemberListInfo kHourReportList = {kHourReportMembers, -1, "", false};
const MemberListInfo kCashierPayList = {kCashierPayMembers, -1, "", false};
const MemberListInfo kZReportTimeList = {kZReportTimeMembers, -1, "", false};

const EcrAttrRow* GetReportTableRows(int type, int* count)
{
    // Takes the rows by reference, because the returned pointer must point into the
    // namespace-level table and not into a copy that ends with the call. The count is optional.
    auto give = [count](const auto& rows) {
        if (count)
            *count = static_cast<int>(sizeof rows.rows / sizeof rows.rows[0]);
        return rows.rows;
    };
    switch (type) {
    case TT_TABLE_REPORT:
        return give(kTableReportEcr);
    case TT_HOUR_REPORT:
        return give(kHourReportEcr);
    case TT_CASHIER_PAY_REPORT:
        return give(kCashierPayEcr);
    case TT_ZREPORT_TIME:
        return give(kZReportTimeEcr);
    default:
        // An unknown type gives null together with a count of 0, so a loop over the rows simply
        // does nothing.
        if (count)
            *count = 0;
        return nullptr;
    }
}

bool RegisterReportTables()
{
    struct Type {
        int type;
        TableCreator creator;
    };
    const Type types[] = {
        {TT_TABLE_REPORT, &CreateListedTable<CTableReportTable>},
        {TT_CASHIER_PAY_REPORT, &CreateListedTable<CCashierPayReportTable>},
        {TT_HOUR_REPORT, &CreateListedTable<CHourReportTable>},
        {TT_ZREPORT_TIME, &CreateListedTable<CZReportTimeTable>},
    };
    // Clearing the entries leaves the editor null, which these types rely on. The 4 here, in the
    // loop and in the call must grow with the types array.
    TableModuleEntry entries[4] = {};
    for (int i = 0; i < 4; ++i) {
        TableModuleEntry& e = entries[i];
        e.type = types[i].type;
        e.creator = types[i].creator;
        // This call also fills e.rowCount, so it has to come before the count is copied for the
        // result list.
        e.rows = GetReportTableRows(e.type, &e.rowCount);
        e.resultRows = e.rows;
        e.resultRowCount = e.rowCount;
    }
    return RegisterTableModule(entries, 4);
}
