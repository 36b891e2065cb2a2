/*
 * Models commands to the register as tables: a request's arguments and its result are members of
 * one record. One record class serves all the report requests, and another serves setting the
 * clock. The register's row lists choose which members go out as arguments and which one comes
 * back as the result, so requests with different arguments can share a record. Registration goes
 * through the types and gives each its creator, dialog and both row lists.
 */
#include "tables/Requests/RequestTables.h"

#include <cstdio>

#include "comm/RecordValidation.h"
#include "records/FieldDesc.h"
#include "resources/Requests.h"

// ---------------------------------------------------------------- members

namespace {

// Image: period, printing, report, mode, first and last record ID, result,
// then the two members the register gets as zeros (no descriptor, never
// written).
const MemberRow kReportExecRows[] = {
    {RE_PERIOD, 0, MT_BYTE, 1, 0},
    {RE_PRINT, 1, MT_BYTE, 1, 0},
    {RE_REPORT, 2, MT_BYTE, 1, 0},
    {RE_MODE, 3, MT_BYTE, 1, 0},
    {RE_FIRST_ID, 4, MT_DWORD, 4, IDS_REQ_FIRST_ID, MR_CONVERT, 0, 0, 1},
    {RE_LAST_ID, 8, MT_DWORD, 4, IDS_REQ_LAST_ID},
    {RE_RESULT, 12, MT_WORD, 2, 0},
    {RE_ZERO_BYTE, 14, MT_BYTE, 1, 0, MR_CONVERT, 0, 0, 0, nullptr, MF_NO_DESC},
    {RE_ZERO_DWORD, 15, MT_DWORD, 4, 0, MR_CONVERT, 0, 0, 0, nullptr, MF_NO_DESC},
};

// Image: the date text and its terminating NUL, the time text and its NUL,
// print mode, the fourth argument, result.
const MemberRow kSetClockRows[] = {
    {SC_DATE, 0, MT_TEXT, kClockTextLength, 0, MR_EXACT_TEXT},
    {SC_TIME, 7, MT_TEXT, kClockTextLength, 0, MR_EXACT_TEXT},
    {SC_PRINT_MODE, 14, MT_BYTE, 1, 0, MR_CONVERT, 0, 0, kClockDoNotPrint},
    {SC_ARG4, 15, MT_BYTE, 1, 0},
    {SC_RESULT, 16, MT_WORD, 2, 0},
};

} // namespace

// The 9 and the 5 are the row counts of the arrays above and must change with them. Requests have
// no key member.
const CMemberTable kReportExecMembers(kReportExecRows, 9, kNoKeyMember, kReportExecImageBytes);
const CMemberTable kSetClockMembers(kSetClockRows, 5, kNoKeyMember, kSetClockImageBytes);

// ---------------------------------------------------------------- records

ResultCode CReportExecRecord::GetMember(uint16_t id, MemberValue* out)
{
    // The two zero members are answered without reading the image: the caller gets a newly
    // allocated value of the row's type and length. Both ids must keep their rows in
    // kReportExecRows, since the result of Find is used directly.
    if (id == RE_ZERO_BYTE || id == RE_ZERO_DWORD) {
        if (!out)
            return RC_BAD_VALUE;
        const MemberRow* row = m_members.Find(id);
        return AllocMemberValue(*out, row->type, row->length) ? RC_OK : RC_NO_MEMORY;
    }
    return CRequestRecord::GetMember(id, out);
}

// Writing a zero member reports success and drops the value, so code that sets all members in turn
// does not stop here, and the next GetMember still builds its own value.
ResultCode CReportExecRecord::SetMember(uint16_t id, MemberValue* value)
{
    if (id == RE_ZERO_BYTE || id == RE_ZERO_DWORD)
        return RC_OK;
    return CRequestRecord::SetMember(id, value);
}

CSetClockRecord::CSetClockRecord(CRecordTable* owner) : CRequestRecord(owner, kSetClockMembers)
{
    // A new request starts with the computer's local time, so it is complete even if no one sets
    // the date or time.
    SetClock(LocalTimeNow());
}

// Takes the text only if it has exactly kClockTextLength characters; otherwise the image keeps the
// old date. The length is all that is checked, not the digits.
int CSetClockRecord::SetDate(const std::string& ddmmyy)
{
    if (ddmmyy.size() != static_cast<size_t>(kClockTextLength))
        return RC_FAILED;
    m_members.SetText(m_image, SC_DATE, ddmmyy);
    return RC_OK;
}

int CSetClockRecord::SetTime(const std::string& hhmmss)
{
    if (hhmmss.size() != static_cast<size_t>(kClockTextLength))
        return RC_FAILED;
    m_members.SetText(m_image, SC_TIME, hhmmss);
    return RC_OK;
}

void CSetClockRecord::SetClock(const std::tm& local)
{
    // std::tm counts months from 0 and years from 1900: tm_mon 11 and tm_year 130 become 12 and
    // 2030.
    SetDate(FormatClockDate(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900));
    SetTime(FormatClockTime(local.tm_hour, local.tm_min, local.tm_sec));
}

// ---------------------------------------------------------------- tables

CReportExecTable::CReportExecTable(TableType type) : CRequestTable(type, kReportExecMembers) {}

CSetClockTable::CSetClockTable() : CRequestTable(TT_SET_CLOCK, kSetClockMembers) {}

uint32_t GetReportExecMaximum(int type) { return GetFunctionRangeMaximum(type); }

// Counts the decimal digits of the largest record ID by dividing until less than 10 is left. A
// maximum of 255 goes to 25 and then 2, giving 3 digits; anything from 0 to 9 gives 1.
uint8_t GetReportExecDigits(int type)
{
    uint8_t digits = 1;
    for (uint32_t max = GetReportExecMaximum(type); max >= 10; max /= 10)
        ++digits;
    return digits;
}

// ---------------------------------------------------------------- registration

namespace {

// Every row is used, with all five attributes on.
#define REQ_ROW(field, member, type, length) {field, member, type, length, 1, 1, 1, 1, 1, 1}

// 201-209: period, printing, report, a zero byte, first and last record ID.
const EcrAttrRow kReportExecArgs[] = {
    REQ_ROW(0, RE_PERIOD, MT_BYTE, 1),      REQ_ROW(1, RE_PRINT, MT_BYTE, 1),
    REQ_ROW(2, RE_REPORT, MT_BYTE, 1),      REQ_ROW(3, RE_ZERO_BYTE, MT_BYTE, 1),
    REQ_ROW(4, RE_FIRST_ID, MT_DWORD, 4),   REQ_ROW(5, RE_LAST_ID, MT_DWORD, 4),
};
// 211: period, printing, report, mode and two zero u32 values.
const EcrAttrRow kFinancialExecArgs[] = {
    REQ_ROW(0, RE_PERIOD, MT_BYTE, 1),      REQ_ROW(1, RE_PRINT, MT_BYTE, 1),
    REQ_ROW(2, RE_REPORT, MT_BYTE, 1),      REQ_ROW(3, RE_MODE, MT_BYTE, 1),
    REQ_ROW(4, RE_ZERO_DWORD, MT_DWORD, 4), REQ_ROW(5, RE_ZERO_DWORD, MT_DWORD, 4),
};
const EcrAttrRow kReportExecResult[] = {REQ_ROW(0, RE_RESULT, MT_WORD, 2)};

// 219: date text, time text, print mode, member 3.
const EcrAttrRow kSetClockArgs[] = {
    REQ_ROW(0, SC_DATE, MT_TEXT, kClockTextLength), REQ_ROW(1, SC_TIME, MT_TEXT, kClockTextLength),
    REQ_ROW(2, SC_PRINT_MODE, MT_BYTE, 1),          REQ_ROW(3, SC_ARG4, MT_BYTE, 1),
};
const EcrAttrRow kSetClockResult[] = {REQ_ROW(0, SC_RESULT, MT_WORD, 2)};

#undef REQ_ROW

// Takes the count from the array's own type, so it cannot get out of step with the rows. A null
// count is allowed.
template <size_t N>
const EcrAttrRow* Rows(const EcrAttrRow (&rows)[N], int* count)
{
    if (count)
        *count = static_cast<int>(N);
    return rows;
}

// One class serves all the report requests, so the type is passed on. The clock's creator ignores
// it, as that constructor names TT_SET_CLOCK itself.
CEditedTable* CreateReportExecTable(int type, const TableTypeInfo&) { return new CReportExecTable(type); }
CEditedTable* CreateSetClockTable(int, const TableTypeInfo&) { return new CSetClockTable(); }

} // namespace

const EcrAttrRow* GetReportExecRows(int type, bool resultList, int* count)
{
    // The result list is decided first because all report requests answer with the same single
    // word. Only the arguments differ, with the financial report sending its mode in field 3 where
    // the others send a zero byte.
    if (resultList)
        return Rows(kReportExecResult, count);
    return type == TT_EXEC_FINANCIAL ? Rows(kFinancialExecArgs, count) : Rows(kReportExecArgs, count);
}

const EcrAttrRow* GetSetClockRows(bool resultList, int* count)
{
    return resultList ? Rows(kSetClockResult, count) : Rows(kSetClockArgs, count);
}

bool RegisterRequestTables(const RequestDialogs& dialogs)
{
    // A type added here is treated as a report request unless it gets a branch of its own below.
    // The count follows the array by itself.
    static const int kTypes[] = {TT_EXEC_PLU,      TT_EXEC_DPT,    TT_EXEC_SUR_DISC,  TT_EXEC_PAY,
                                 TT_EXEC_CASHIER,  TT_EXEC_TABLES, TT_EXEC_CUSTOMER,  TT_EXEC_HOURLY,
                                 TT_EXEC_PLU_STOCK, TT_EXEC_FINANCIAL, TT_SET_CLOCK};
    constexpr int kCount = static_cast<int>(sizeof kTypes / sizeof kTypes[0]);
    TableModuleEntry entries[kCount] = {};
    for (int i = 0; i < kCount; ++i) {
        TableModuleEntry& e = entries[i];
        e.type = kTypes[i];
        if (e.type == TT_SET_CLOCK) {
            e.creator = &CreateSetClockTable;
            e.requestDialog = dialogs.setClock;
            e.rows = GetSetClockRows(false, &e.rowCount);
            e.resultRows = GetSetClockRows(true, &e.resultRowCount);
        } else {
            e.creator = &CreateReportExecTable;
            // The financial report has its own dialog; the other report types share one. The
            // dialogs are passed in, so this code needs no window classes.
            e.requestDialog = e.type == TT_EXEC_FINANCIAL ? dialogs.reportExecDaily : dialogs.reportExec;
            e.rows = GetReportExecRows(e.type, false, &e.rowCount);
            e.resultRows = GetReportExecRows(e.type, true, &e.resultRowCount);
        }
    }
    return RegisterTableModule(entries, kCount);
}
