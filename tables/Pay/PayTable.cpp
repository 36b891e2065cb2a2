/*
 * Lays out the payment record, maps its members to the register's fields and registers the payment
 * table together with its report twin. Both types create the same table class over one member
 * table. The sixteen counters are written through macros that work out offset, type and field from
 * the member number, so their numbering must stay unbroken. A new record gets its general defaults
 * from the base class and its currency here.
 */
#include "tables/Pay/PayTable.h"

#include "records/TableSeams.h"

namespace {

// Quantities (the numbers of receipts, paid-outs and payments) and amounts
// of the counters, from member 17.
constexpr MemberType kCounterTypes[16] = {
    MT_QUANTITY, MT_AMOUNT, MT_QUANTITY, MT_AMOUNT, MT_QUANTITY, MT_AMOUNT, MT_AMOUNT, MT_AMOUNT,
    MT_QUANTITY, MT_AMOUNT, MT_QUANTITY, MT_AMOUNT, MT_QUANTITY, MT_AMOUNT, MT_AMOUNT, MT_AMOUNT,
};

}  // namespace

// id, offset, type, length, caption, rule, min, max, default
#define PAY_BYTE(id, at) {id, at, MT_BYTE, 1, 3400 + (id)}
// Counters take eight bytes each from offset 45: member 17 is at 45, 18 at 53, and 32 at 165,
// ending at 173, the image size. The type comes from the table above by the number less 17, so a
// member outside 17 to 32 would read past it.
#define PAY_COUNTER(id) \
    {id, static_cast<uint16_t>(45 + 8 * ((id) - 17)), kCounterTypes[(id) - 17], 8, 3400 + (id)}
// The offsets follow on without gaps: the name fills bytes 1 to 20, the currency 21 to 23, the
// rate 25 to 32. A changed length moves everything behind it, the counter base 45 included.
const MemberRow kPayRows[kPayMemberCount] = {
    {PAY_ID, 0, MT_BYTE, 1, 3400, MR_CONVERT, 0, 0, 1},
    {PAY_TEXT, 1, MT_TEXT, kPayTextLen, 3401},
    {PAY_CURRENCY, 21, MT_TEXT, kPayCurrencyLen, 3402},
    PAY_BYTE(PAY_COEFFICIENT, 24),
    {PAY_RATE, 25, MT_AMOUNT, 8, 3404},
    PAY_BYTE(PAY_ROUNDING_SCALE, 33), PAY_BYTE(PAY_VIEWING_SCALE, 34), PAY_BYTE(PAY_ROUNDING_TYPE, 35),
    PAY_BYTE(PAY_PAID_ENTRY, 36), PAY_BYTE(PAY_DRAWER, 37), PAY_BYTE(PAY_DESC_NUMBER, 38),
    PAY_BYTE(PAY_TYPE, 39),
    {PAY_RESERVED, 40, MT_BYTE, 1, 0, MR_CONVERT, 0, 0, 0, nullptr, MF_NO_DESC},
    PAY_BYTE(PAY_PRINT_TEXT, 41), PAY_BYTE(PAY_TERMINAL, 42), PAY_BYTE(PAY_CURRENCY_TYPE, 43),
    PAY_BYTE(PAY_CURRENCY_POS, 44),
    PAY_COUNTER(17), PAY_COUNTER(18), PAY_COUNTER(19), PAY_COUNTER(20), PAY_COUNTER(21), PAY_COUNTER(22),
    PAY_COUNTER(23), PAY_COUNTER(24), PAY_COUNTER(25), PAY_COUNTER(26), PAY_COUNTER(27), PAY_COUNTER(28),
    PAY_COUNTER(29), PAY_COUNTER(30), PAY_COUNTER(31), PAY_COUNTER(32),
};
#undef PAY_BYTE
#undef PAY_COUNTER

const CMemberTable kPayMembers(kPayRows, PAY_ID);
// The list info names the text member and the word that new records are named with.
const MemberListInfo kPayList = {kPayMembers, PAY_TEXT, "PAY", false};

// field, member, type, length, use, Display, Print, Transmit, Receive, report
// The register's counters are its fields 19 to 34; fields 12, 17 and 18
// are not used.
#define PAY_OPTION_ROW(id) {id, id, MT_BYTE, 1, 1, 2, 0, 1, 1, 0}
// The field number is the member's plus two: member 17 is field 19, member 32 is field 34. Type
// and length repeat those of the member row.
#define PAY_COUNTER_ROW(member) \
    {(member) + kPayCounterFieldShift, member, kCounterTypes[(member) - 17], 8, 1, 2, 2, 2, 2, 3}
// The rows stand in field order, 0 to 34. Up to 16 field and member numbers agree; fields 17 and
// 18 have no member of their own and carry 0 there with use 0, which is why there are two rows
// more than members.
const EcrAttrRow kPayEcrRows[kPayEcrRowCount] = {
    {0, PAY_ID, MT_BYTE, 1, 1, 3, 3, 3, 3, 3},
    {1, PAY_TEXT, MT_TEXT, kPayTextLen, 1, 3, 1, 1, 1, 1},
    {2, PAY_CURRENCY, MT_TEXT, kPayCurrencyLen, 1, 3, 1, 1, 1, 1},
    {3, PAY_COEFFICIENT, MT_BYTE, 1, 1, 3, 1, 1, 1, 1},
    {4, PAY_RATE, MT_AMOUNT, 8, 1, 3, 1, 1, 1, 1},
    PAY_OPTION_ROW(5), PAY_OPTION_ROW(6), PAY_OPTION_ROW(7), PAY_OPTION_ROW(8),
    PAY_OPTION_ROW(9), PAY_OPTION_ROW(10), PAY_OPTION_ROW(11),
    {12, PAY_RESERVED, MT_BYTE, 1, 0, 2, 0, 0, 0, 0},
    PAY_OPTION_ROW(13), PAY_OPTION_ROW(14), PAY_OPTION_ROW(15), PAY_OPTION_ROW(16),
    {17, 0, MT_BYTE, 1, 0, 2, 2, 2, 2, 2},
    {18, 0, MT_BYTE, 1, 0, 2, 2, 2, 2, 2},
    PAY_COUNTER_ROW(17), PAY_COUNTER_ROW(18), PAY_COUNTER_ROW(19), PAY_COUNTER_ROW(20),
    PAY_COUNTER_ROW(21), PAY_COUNTER_ROW(22), PAY_COUNTER_ROW(23), PAY_COUNTER_ROW(24),
    PAY_COUNTER_ROW(25), PAY_COUNTER_ROW(26), PAY_COUNTER_ROW(27), PAY_COUNTER_ROW(28),
    PAY_COUNTER_ROW(29), PAY_COUNTER_ROW(30), PAY_COUNTER_ROW(31), PAY_COUNTER_ROW(32),
};
#undef PAY_OPTION_ROW
#undef PAY_COUNTER_ROW

ResultCode CPayTable::InitNewRecord(CRecord* record)
{
    // The base class goes first, so that its defaults cannot overwrite the currency. Its result is
    // the one returned; whether the text was set does not change it.
    const ResultCode rc = CMemberListTable::InitNewRecord(record);
    if (CMemberRecord* r = record ? record->AsMemberRecord() : nullptr)
        r->SetText(PAY_CURRENCY, "EUR");
    return rc;
}

bool RegisterPayTables(EcrEditorFactory editor)
{
    // The twin's rows are the programming table's (the type table names
    // TT_PAY as its row type).
    const TableModuleEntry entries[] = {
        {TT_PAY, &CreateListedTable<CPayTable>, editor, nullptr, kPayEcrRows, kPayEcrRowCount, kPayEcrRows,
         kPayEcrRowCount, nullptr, 0, nullptr, 0},
        {TT_PAY_REPORT, &CreateListedTable<CPayTable>, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr, 0,
         nullptr, 0},
    };
    // The count must match the entries above. The report type has neither editor nor field rows of
    // its own.
    return RegisterTableModule(entries, 2);
}
