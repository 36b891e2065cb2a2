// The financial report: the register's fiscal totals and counters (grand
// totals, report counters, taxable, net and tax amounts per tax level,
// sales, corrections, refunds, payments, cash in drawer, received on
// account and paid out, the date and time of the last report). Type
// TT_FIN_REPORT, a one-record table the program never edits: the register
// function reads it (the request dialog chooses type and mode), the viewer
// shows it, and it is saved as "rpt".
//
// The record holds all 106 members the translation module describes; the
// table describes the 103 built-in ones unless the translation module gives
// its own rows. SetMember takes every member 0-105 whatever the
// descriptors, so a file of 106 members loads without the module (and
// saves again as 103). The texts 89 and 90 hold six characters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/FieldDesc.h"
#include "records/MemberTable.h"
#include "records/OneRecordTable.h"
#include "records/TableTypes.h"

enum FinReportMember : uint16_t {
    FIN_TYPE = 0,       // 0 daily, 1 monthly, 2 yearly
    FIN_MODE = 1,       // 0 registration, 1 training
    FIN_RESULT = 2,     // the register function's result, 0 success
    FIN_GT1 = 3,
    FIN_DAILY_REPORTS = 6,
    FIN_FISCAL_RECEIPTS = 9,
    FIN_SALES_COUNT = 34,
    FIN_LAST_DATE = 89,
    FIN_LAST_TIME = 90,
    FIN_CREDIT_PAY_COUNT = 91,
    FIN_LAST_BUILT_IN = 102,
    FIN_NEGATIVE_TURNOVER = 103,   // 103-105: the translation module's rows only
    FIN_LAST = 105,
};

constexpr int kFinBuiltInCount = 103;
constexpr int kFinMemberCount = 106;
constexpr int kFinResultRowCount = 106;
constexpr uint16_t kFinTextLen = 6;
constexpr uint16_t kFinImageBytes = 798;
// The extra value of the counts the viewer shows without decimals.
constexpr uint32_t kFinWholeCount = 100;

extern const CMemberTable kFinReportMembers;

class CFinReportRecord : public CImageRecord<kFinImageBytes> {
public:
    explicit CFinReportRecord(CRecordTable* owner) : CImageRecord(owner, kFinReportMembers) {}
};

class CFinReportTable : public COneRecordTable<CFinReportRecord> {
public:
    // The translation module's rows when it answers, else the built-in 103.
    explicit CFinReportTable(TableType type = TT_FIN_REPORT);
};

// The member of the register's result field k (-1: the field is dropped).
int FinReportMemberOfField(int field);
// The register's request rows (type and mode) and result rows.
const EcrAttrRow* GetFinReportRows(bool resultList, int* count);

// ---- the viewer's rows and the export ----

struct FinReportLine {
    std::string caption;
    std::string value;
};

// The rows of the record in the order of the members list (each its member
// id; null: the result rows' order): members without a caption give none,
// the first member the table does not describe ends the rows. Values as the
// register's texts give them (amounts with 2 decimals); an extra of 100 + n
// cuts them to n decimals.
std::vector<FinReportLine> FinReportLines(const CRecordTable& table, CRecord& record,
                                          const std::vector<uint16_t>* members = nullptr);
// The member ids of a register member list, in its order.
std::vector<uint16_t> MembersOfList(const CFieldAttrList& list);
// The export: every row's value, one line each (CR LF), nothing more.
std::string FinReportExportText(const std::vector<FinReportLine>& lines);

// Registers TT_FIN_REPORT with the viewer and the request dialog (null:
// none, as in the portable tests). The program calls RegisterFinReportModule
// (tables/FinReport/win/FinReportDlg.h).
bool RegisterFinReportTables(EcrEditorFactory viewer, EcrRequestDialog request);
