// The sale reports with no programming table behind them: the "Tables"
// report (TT_TABLE_REPORT), the cashier payments report
// (TT_CASHIER_PAY_REPORT), the hour report (TT_HOUR_REPORT) and the times
// of the last Z reports (TT_ZREPORT_TIME). The program only receives them
// from the register, lists, exports and saves them: they are read-only by
// their types (CListedTable), so they have no dialog, no place in the
// "New..." list, and their transmit and delete in the register answer 10020.
//
// The records are the member tables' own (no named record class); every
// member is converted as it comes, unchecked. A text of the Z report times
// is kept to its six characters.
#pragma once

#include <cstdint>

#include "records/MemberListTable.h"
#include "records/MemberTable.h"
#include "records/TableTypes.h"

// The "Tables" report and the hour report: one layout.
enum SoldCountersMember : uint16_t {
    SOLD_ID = 0,
    SOLD_DAILY_QTY = 1,
    SOLD_DAILY_VALUE = 2,
    SOLD_MONTHLY_QTY = 3,
    SOLD_MONTHLY_VALUE = 4,
};

// The cashier payments report: record ID, drawer, then six daily and six
// monthly counters (number and value of receive on account, paid out and
// payments).
enum CashierPayMember : uint16_t {
    CPR_ID = 0,
    CPR_DRAWER = 1,
    CPR_DAILY_FIRST = 2,
    CPR_MONTHLY_FIRST = 8,
    CPR_LAST = 13,
};

// The times of the last Z reports: texts "DDMMYY" and "HHMMSS".
enum ZReportTimeMember : uint16_t {
    RTR_ID = 0,
    RTR_SET = 1,
    RTR_DAILY_DATE = 2,
    RTR_DAILY_TIME = 3,
    RTR_MONTHLY_DATE = 4,
    RTR_MONTHLY_TIME = 5,
};

constexpr uint16_t kZReportTextLen = 6;

extern const CMemberTable kTableReportMembers;
extern const CMemberTable kHourReportMembers;
extern const CMemberTable kCashierPayMembers;
extern const CMemberTable kZReportTimeMembers;

extern const MemberListInfo kTableReportList;
extern const MemberListInfo kHourReportList;
extern const MemberListInfo kCashierPayList;
extern const MemberListInfo kZReportTimeList;

class CTableReportTable : public CMemberListTable {
public:
    explicit CTableReportTable(int type) : CMemberListTable(type, kTableReportList) {}
};
class CHourReportTable : public CMemberListTable {
public:
    explicit CHourReportTable(int type) : CMemberListTable(type, kHourReportList) {}
};
class CCashierPayReportTable : public CMemberListTable {
public:
    explicit CCashierPayReportTable(int type) : CMemberListTable(type, kCashierPayList) {}
};
class CZReportTimeTable : public CMemberListTable {
public:
    explicit CZReportTimeTable(int type) : CMemberListTable(type, kZReportTimeList) {}
};

// The register's rows of each type (a record set read in report mode).
const EcrAttrRow* GetReportTableRows(int type, int* count);

// Registers the four types (no editor). The program calls it once at
// start-up; so do the portable tests.
bool RegisterReportTables();
