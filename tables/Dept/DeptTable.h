// The department table: the register's departments (DPTs), each with its
// number, the DPT group it belongs to, its name and twelve sale counters the
// register fills. Type TT_DEPT and its read-only sale-report twin
// TT_DEPT_REPORT share the member table; the programming table exchanges
// number, group and name, the report receives the counters too.
//
// The records are the member table's own (no named record class).
#pragma once

#include <cstdint>

#include "records/MemberListTable.h"
#include "records/MemberTable.h"
#include "records/TableTypes.h"

// The members (the member id is also the register's field id). The
// counters run daily, monthly, daily in T mode, monthly in T mode; each a
// quantity, a negative value and a positive value.
enum DeptMember : uint16_t {
    DPT_ID = 0,
    DPT_GROUP = 1,
    DPT_TEXT = 2,
    DPT_DAILY_QTY = 3,
    DPT_MONTHLY_QTY = 6,
    DPT_DAILY_T_QTY = 9,
    DPT_MONTHLY_T_QTY = 12,
    DPT_LAST_COUNTER = 14,
};

constexpr uint16_t kDeptTextLen = 20;
constexpr uint16_t kDeptImageSize = 118;
constexpr uint16_t kDeptMemberCount = 15;
constexpr uint16_t kDeptEcrRowCount = 15;

extern const MemberRow kDeptRows[kDeptMemberCount];
extern const CMemberTable kDeptMembers;
extern const EcrAttrRow kDeptEcrRows[kDeptEcrRowCount];

extern const MemberListInfo kDeptList;

class CDeptTable : public CMemberListTable {
public:
    explicit CDeptTable(int type) : CMemberListTable(type, kDeptList) {}
};


// Registers TT_DEPT with the editor (null: none, as in the portable tests)
// and TT_DEPT_REPORT. The program calls RegisterDeptModule
// (tables/Dept/win/DeptDlg.h), which passes the dialog.
bool RegisterDeptTables(EcrEditorFactory editor);
