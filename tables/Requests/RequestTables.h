// The register function requests that are tables of their own: making the
// register execute one of its reports (types TT_EXEC_PLU..TT_EXEC_PLU_STOCK
// and TT_EXEC_FINANCIAL) and setting its date and time (TT_SET_CLOCK).
//
// Each is a one-record table whose record holds the function's arguments.
// The main window creates the table, the current device runs the function
// on it (the request dialog fills the record, then its members go to the
// register as arguments and the result comes back into the result member),
// and the table is destroyed.
//
// The members are described by member tables (records/MemberTable.h). The
// set clock's date and time take texts of exactly six characters only (their
// rows' MR_EXACT_TEXT): any other length is refused with 1 and the member
// keeps its value. One behaviour lies beyond the rows and lives in the
// record class: report execution's members 7 and 8 are not kept; they read
// as 0 and a value set into them is accepted and dropped (the register
// wants zeros in those argument places).
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "records/ClockText.h"
#include "records/EditedTable.h"
#include "records/MemberTable.h"
#include "records/OneRecordTable.h"
#include "records/RequestRecord.h"
#include "records/TableTypes.h"

// ---------------------------------------------------------------- members

// Report execution.
enum : uint16_t {
    RE_PERIOD = 0,       // 0 daily, 1 monthly
    RE_PRINT = 1,        // 190: 0 do not print, 1 print; 222: 0 both tapes, 1 receipt tape, 2 none
    RE_REPORT = 2,       // 0 Z, 1 X
    RE_MODE = 3,         // financial report only: 0 R, 1 T
    RE_FIRST_ID = 4,
    RE_LAST_ID = 5,
    RE_RESULT = 6,       // the register function's result, 0 success
    RE_ZERO_BYTE = 7,    // not kept: always 0
    RE_ZERO_DWORD = 8,   // not kept: always 0
};

// Set clock.
enum : uint16_t {
    SC_DATE = 0,         // "DDMMYY"
    SC_TIME = 1,         // "HHMMSS", 24-hour
    SC_PRINT_MODE = 2,   // 0 both sides, 1 left side only, 2 right side only, 3 do not print
    SC_ARG4 = 3,         // sent as the fourth argument
    SC_RESULT = 4,       // the register function's result, 0 success
};

constexpr uint8_t kClockDoNotPrint = 3;

extern const CMemberTable kReportExecMembers;
extern const CMemberTable kSetClockMembers;

// ---------------------------------------------------------------- records

constexpr uint16_t kReportExecImageBytes = 19;
constexpr uint16_t kSetClockImageBytes = 18;

class CReportExecRecord : public CRequestRecord<kReportExecImageBytes> {
public:
    explicit CReportExecRecord(CRecordTable* owner) : CRequestRecord(owner, kReportExecMembers) {}
    ResultCode GetMember(uint16_t id, MemberValue* out) override;
    ResultCode SetMember(uint16_t id, MemberValue* value) override;

    uint8_t Period() const { return static_cast<uint8_t>(Number(RE_PERIOD)); }
    uint8_t Printing() const { return static_cast<uint8_t>(Number(RE_PRINT)); }
    uint8_t Report() const { return static_cast<uint8_t>(Number(RE_REPORT)); }
    uint8_t Mode() const { return static_cast<uint8_t>(Number(RE_MODE)); }
    uint32_t FirstId() const { return static_cast<uint32_t>(Number(RE_FIRST_ID)); }
    uint32_t LastId() const { return static_cast<uint32_t>(Number(RE_LAST_ID)); }
    uint16_t Result() const { return static_cast<uint16_t>(Number(RE_RESULT)); }
};

class CSetClockRecord : public CRequestRecord<kSetClockImageBytes> {
public:
    // Opens on the PC's local date and time.
    explicit CSetClockRecord(CRecordTable* owner);

    // 0, or 1 when the text is not six characters long (nothing changes).
    int SetDate(const std::string& ddmmyy);
    int SetTime(const std::string& hhmmss);
    std::string Date() const { return Text(SC_DATE); }
    std::string Time() const { return Text(SC_TIME); }
    // Date and time from a broken-down local time.
    void SetClock(const std::tm& local);
    uint8_t PrintMode() const { return static_cast<uint8_t>(Number(SC_PRINT_MODE)); }
    uint16_t Result() const { return static_cast<uint16_t>(Number(SC_RESULT)); }
};

// ---------------------------------------------------------------- tables

// A one-record request table of records of class Record.
template <class Record>
class CRequestTable : public COneRecordTable<Record> {
public:
    using COneRecordTable<Record>::COneRecordTable;
    Record* GetRequest() const { return this->GetOne(); }
};

class CReportExecTable : public CRequestTable<CReportExecRecord> {
public:
    explicit CReportExecTable(TableType type);
};

class CSetClockTable : public CRequestTable<CSetClockRecord> {
public:
    CSetClockTable();
};

// The largest record ID a report request may ask for (0 for types without a
// range), and the digits the dialog lets the user type for it.
uint32_t GetReportExecMaximum(int type);
uint8_t GetReportExecDigits(int type);

// ---------------------------------------------------------------- registration

// The request dialogs of the module (null: the type has none in this build).
struct RequestDialogs {
    EcrRequestDialog reportExec = nullptr;        // 201-209
    EcrRequestDialog reportExecDaily = nullptr;   // 211
    EcrRequestDialog setClock = nullptr;          // 219
};

// The module's one registration call: the creators, the register's argument
// and result rows and the given dialogs of every request type. The Windows
// program calls RegisterRequestsModule (tables/Requests/win), which passes
// the real dialogs.
bool RegisterRequestTables(const RequestDialogs& dialogs);

// The register's attribute rows (the type's function arguments and results).
const EcrAttrRow* GetReportExecRows(int type, bool resultList, int* count);
const EcrAttrRow* GetSetClockRows(bool resultList, int* count);
