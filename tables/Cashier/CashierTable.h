// The cashier table: the register's cashiers, each with its number, name,
// two sign-on passwords, 28 permissions and 56 counters of its daily and
// monthly activity. Type TT_CASHIER and its read-only sale-report twin
// TT_CASHIER_REPORT share the member table; the programming table
// exchanges number, name, passwords and permissions, the report receives
// the counters too.
//
// The passwords are register data like any other member: listed, saved and
// sent as they are. Numbering a record (SetKey) also gives it the default
// passwords of its number; setting the number member (SetMember, the
// dialog) keeps them.
//
// The records are the member table's own (no named record class).
#pragma once

#include <cstdint>

#include "records/MemberListTable.h"
#include "records/MemberTable.h"
#include "records/TableTypes.h"

enum CashierMember : uint16_t {
    CSH_ID = 0,
    CSH_TEXT = 1,
    CSH_PASSWORD1 = 2,
    CSH_PASSWORD2 = 3,
    CSH_FIRST_PERMISSION = 4,   // R mode
    CSH_DRAWER2 = 19,
    CSH_OPEN_BILL = 20,         // 0 own bills only, 1 all bills
    CSH_CLOSE_BILL = 21,        // 0 no bills, 1 own bills only, 2 all bills
    CSH_OTHER_PRICE = 22,
    CSH_SECOND_PRICE = 23,
    CSH_CHANGE_PRICE = 30,
    CSH_LAST_PERMISSION = 31,   // New customer
    CSH_DAILY_CUSTOMERS = 32,   // the first daily counter
    CSH_MONTHLY_CUSTOMERS = 60, // the first monthly counter
    CSH_LAST_COUNTER = 87,
};

constexpr uint16_t kCashierTextLen = 20;
constexpr uint16_t kCashierImageSize = 505;
constexpr uint16_t kCashierMemberCount = 88;
constexpr uint16_t kCashierEcrRowCount = 97;
constexpr uint32_t kCashierPassword1Max = 999999;
constexpr uint32_t kCashierPassword2Max = 999999999;

// The default passwords of cashier number n (1-255): Password1 within
// 1..999999, Password2 within 1..999999999, different for every number.
constexpr uint32_t CashierDefaultPassword1(uint32_t n)
{
    return static_cast<uint32_t>(1 + (uint64_t{n & 0xFF} * 3877 + 110101) % kCashierPassword1Max);
}
constexpr uint32_t CashierDefaultPassword2(uint32_t n)
{
    return static_cast<uint32_t>(1 + (uint64_t{n & 0xFF} * 3891741 + 20202020) % kCashierPassword2Max);
}

extern const MemberRow kCashierRows[kCashierMemberCount];
extern const CMemberTable kCashierMembers;
extern const EcrAttrRow kCashierEcrRows[kCashierEcrRowCount];

extern const MemberListInfo kCashierList;

class CCashierTable : public CMemberListTable {
public:
    explicit CCashierTable(int type) : CMemberListTable(type, kCashierList) {}
};

// Registers TT_CASHIER with the editor (null: none, as in the portable
// tests) and TT_CASHIER_REPORT. The program calls RegisterCashierModule
// (tables/Cashier/win/CashierDlg.h), which passes the dialog.
bool RegisterCashierTables(EcrEditorFactory editor);
