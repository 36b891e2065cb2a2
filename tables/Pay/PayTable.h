// The payment table: the register's means of payment, each with its number,
// name, currency text, rate and rate coefficient, rounding and viewing
// scales, its kind and options, and sixteen counters the register fills
// (receipts on account, paid-outs, payments and drawer values, daily and
// monthly). Type TT_PAY and its read-only sale-report twin TT_PAY_REPORT
// share the member table.
//
// The records are the member table's own. Byte 40 of the image belongs to
// no member (PAY_RESERVED has no descriptor): the record keeps it and
// copies it, no file or transfer carries it. Every member is taken as
// converted, unchecked: the register validation checks a record before the
// dialog stores it.
#pragma once

#include <cstdint>

#include "records/MemberListTable.h"
#include "records/MemberTable.h"
#include "records/TableTypes.h"

enum PayMember : uint16_t {
    PAY_ID = 0,
    PAY_TEXT = 1,
    PAY_CURRENCY = 2,
    PAY_COEFFICIENT = 3,
    PAY_RATE = 4,              // 4 implied decimals
    PAY_ROUNDING_SCALE = 5,    // decimal places, 0-3
    PAY_VIEWING_SCALE = 6,
    PAY_ROUNDING_TYPE = 7,     // standard, down, up, quarter
    PAY_PAID_ENTRY = 8,        // 0 optional, 1 mandatory
    PAY_DRAWER = 9,
    PAY_DESC_NUMBER = 10,
    PAY_TYPE = 11,             // cash, check, credit, customer credit
    PAY_RESERVED = 12,         // no descriptor
    PAY_PRINT_TEXT = 13,
    PAY_TERMINAL = 14,
    PAY_CURRENCY_TYPE = 15,    // master, secondary, other
    PAY_CURRENCY_POS = 16,     // 0 behind the price, 1 in front
    PAY_FIRST_COUNTER = 17,
    PAY_DAILY_PAYMENTS_VALUE = 22,
    PAY_MONTHLY_PAYMENTS_VALUE = 30,
    PAY_LAST_COUNTER = 32,
};

constexpr uint16_t kPayTextLen = 20;
constexpr uint16_t kPayCurrencyLen = 3;
constexpr uint16_t kPayImageSize = 173;
constexpr uint16_t kPayMemberCount = 33;
constexpr uint16_t kPayEcrRowCount = 35;
// The register's counter fields lie two above their members.
constexpr uint16_t kPayCounterFieldShift = 2;

extern const MemberRow kPayRows[kPayMemberCount];
extern const CMemberTable kPayMembers;
extern const EcrAttrRow kPayEcrRows[kPayEcrRowCount];

extern const MemberListInfo kPayList;

class CPayTable : public CMemberListTable {
public:
    explicit CPayTable(int type) : CMemberListTable(type, kPayList) {}
    // Named "PAY" and its key, in euros.
    ResultCode InitNewRecord(CRecord* record) override;
};

// Registers TT_PAY with the editor (null: none, as in the portable tests)
// and TT_PAY_REPORT. The program calls RegisterPayModule
// (tables/Pay/win/PayDlg.h), which passes the dialog.
bool RegisterPayTables(EcrEditorFactory editor);
