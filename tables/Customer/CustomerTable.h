// The customer table: the register's customers, each with its number, its
// discount, three options, a credit limit and a credit value, two daily
// sale counters and its name. Type TT_CUSTOMER and its read-only sale-report
// twin TT_CUSTOMER_REPORT share the member table.
//
// The name is the last member (files carry it last) but the register's
// field 1. Member 4 is a byte no file, list or transfer carries: the record
// keeps it at 0 and copies it with the rest. Every member is taken as it
// comes, unchecked (the register validation and the dialog check). The
// customers take part in the currency recalculation: credit limit and
// credit value are converted, the daily counters are not.
//
// The records are the member table's own (no named record class).
#pragma once

#include <cstdint>

#include "records/MemberListTable.h"
#include "records/MemberTable.h"
#include "records/TableTypes.h"

enum CustomerMember : uint16_t {
    CST_ID = 0,
    CST_DISCOUNT = 1,          // percent 0-100
    CST_CREDIT_PAYMENT = 2,    // sale payment with customer credit
    CST_OTHER_DISCOUNT = 3,
    CST_HIDDEN = 4,            // no descriptor
    CST_PRINT_CREDIT = 5,
    CST_CREDIT_LIMIT = 6,      // amount, 4 decimals
    CST_CREDIT_VALUE = 7,      // amount, 4 decimals, signed
    CST_DAILY_QTY = 8,
    CST_DAILY_VALUE = 9,
    CST_TEXT = 10,
};

constexpr uint16_t kCustomerTextLen = 24;
constexpr uint32_t kCustomerMax = 999999999;
constexpr uint16_t kCustomerEcrRowCount = 13;

extern const CMemberTable kCustomerMembers;
extern const EcrAttrRow kCustomerEcrRows[kCustomerEcrRowCount];
extern const MemberListInfo kCustomerList;

class CCustomerTable : public CMemberListTable {
public:
    explicit CCustomerTable(int type) : CMemberListTable(type, kCustomerList) {}
    // Credit limit, then credit value, by the rate; nothing else.
    void ConvertRecord(uint64_t rate, CRecord* record) override;
    // 0 done (or, probing, offered); 2 the rate was not given; 10020 rate 0.
    ResultCode ConvertCurrency(bool probe) override;
};

// Registers TT_CUSTOMER with the editor (null: none, as in the portable
// tests) and TT_CUSTOMER_REPORT. The program calls RegisterCustomerModule
// (tables/Customer/win/CustomerDlg.h), which passes the dialog.
bool RegisterCustomerTables(EcrEditorFactory editor);
