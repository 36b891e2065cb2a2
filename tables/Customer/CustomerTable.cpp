#include "tables/Customer/CustomerTable.h"

namespace {

// id, offset, type, length, caption, rule, min, max, default, text, flags
const MemberRow kRows[] = {
    {CST_ID, 0, MT_DWORD, 4, 3710, MR_CONVERT, 0, 0, 1},
    {CST_DISCOUNT, 4, MT_BYTE, 1, 3711},
    {CST_CREDIT_PAYMENT, 5, MT_BYTE, 1, 3712},
    {CST_OTHER_DISCOUNT, 6, MT_BYTE, 1, 3713},
    {CST_HIDDEN, 7, MT_BYTE, 1, 0, MR_CONVERT, 0, 0, 0, nullptr, MF_NO_DESC},
    {CST_PRINT_CREDIT, 8, MT_BYTE, 1, 3715},
    {CST_CREDIT_LIMIT, 9, MT_AMOUNT, 8, 3716},
    {CST_CREDIT_VALUE, 17, MT_AMOUNT, 8, 3717},
    {CST_DAILY_QTY, 25, MT_QUANTITY, 8, 3718},
    {CST_DAILY_VALUE, 33, MT_AMOUNT, 8, 3719},
    {CST_TEXT, 41, MT_TEXT, kCustomerTextLen, 3720},
};

}  // namespace

const CMemberTable kCustomerMembers(kRows, CST_ID);
const MemberListInfo kCustomerList = {kCustomerMembers, CST_TEXT, "CUSTOMER", false};

// field, member, type, length, use, Display, Print, Transmit, Receive, report
// The name travels second; fields 5, 7 and 8 are never exchanged; the
// counters are locked off in the programming table and on in the report.
const EcrAttrRow kCustomerEcrRows[kCustomerEcrRowCount] = {
    {0, CST_ID, MT_DWORD, 4, 1, 3, 3, 3, 3, 3},
    {1, CST_TEXT, MT_TEXT, kCustomerTextLen, 1, 3, 1, 1, 1, 1},
    {2, CST_DISCOUNT, MT_BYTE, 1, 1, 3, 1, 1, 1, 1},
    {3, CST_CREDIT_PAYMENT, MT_BYTE, 1, 1, 2, 0, 1, 1, 0},
    {4, CST_OTHER_DISCOUNT, MT_BYTE, 1, 1, 2, 0, 1, 1, 0},
    {5, CST_HIDDEN, MT_BYTE, 1, 0, 2, 0, 0, 0, 0},
    {6, CST_PRINT_CREDIT, MT_BYTE, 1, 1, 2, 0, 1, 1, 0},
    {7, 0, MT_BYTE, 1, 0, 2, 2, 2, 2, 2},
    {8, 0, MT_BYTE, 1, 0, 2, 2, 2, 2, 2},
    {9, CST_CREDIT_LIMIT, MT_AMOUNT, 8, 1, 3, 1, 1, 1, 1},
    {10, CST_CREDIT_VALUE, MT_AMOUNT, 8, 1, 3, 1, 1, 1, 1},
    {11, CST_DAILY_QTY, MT_QUANTITY, 8, 1, 2, 2, 2, 2, 3},
    {12, CST_DAILY_VALUE, MT_AMOUNT, 8, 1, 2, 2, 2, 2, 3},
};

void CCustomerTable::ConvertRecord(uint64_t rate, CRecord* record)
{
    CMemberRecord* customer = record ? record->AsMemberRecord() : nullptr;
    if (!customer)
        return;
    for (CustomerMember id : {CST_CREDIT_LIMIT, CST_CREDIT_VALUE}) {
        int64_t value = customer->Number(id);
        if (ConvertValue(&value, rate))
            customer->SetNumber(id, value);
    }
}

ResultCode CCustomerTable::ConvertCurrency(bool probe)
{
    return ConvertAllAtAskedRate(probe);
}

bool RegisterCustomerTables(EcrEditorFactory editor)
{
    // The twin's rows are the customers' (the type table names TT_CUSTOMER
    // as its row type).
    const TableModuleEntry entries[] = {
        {TT_CUSTOMER, &CreateListedTable<CCustomerTable>, editor, nullptr, kCustomerEcrRows, kCustomerEcrRowCount,
         kCustomerEcrRows, kCustomerEcrRowCount, nullptr, 0, nullptr, 0},
        {TT_CUSTOMER_REPORT, &CreateListedTable<CCustomerTable>, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr, 0,
         nullptr, 0},
    };
    return RegisterTableModule(entries, 2);
}
