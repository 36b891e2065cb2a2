#include "tables/Dept/DeptTable.h"

#include "records/TableSeams.h"

// id, offset, type, length, caption, rule, min, max, default
#define DPT_COUNTER(id) \
    {id, static_cast<uint16_t>(22 + 8 * ((id) - 3)), (id) % 3 == 0 ? MT_QUANTITY : MT_AMOUNT, 8, 3200 + (id)}
const MemberRow kDeptRows[kDeptMemberCount] = {
    {DPT_ID, 0, MT_BYTE, 1, 3200, MR_RANGE, 1, 64, 1},
    {DPT_GROUP, 1, MT_BYTE, 1, 3201, MR_RANGE, 1, 16, 1},
    {DPT_TEXT, 2, MT_TEXT, kDeptTextLen, 3202},
    // The counters: converted, never checked.
    DPT_COUNTER(3), DPT_COUNTER(4), DPT_COUNTER(5), DPT_COUNTER(6), DPT_COUNTER(7), DPT_COUNTER(8),
    DPT_COUNTER(9), DPT_COUNTER(10), DPT_COUNTER(11), DPT_COUNTER(12), DPT_COUNTER(13), DPT_COUNTER(14),
};
#undef DPT_COUNTER

const CMemberTable kDeptMembers(kDeptRows, DPT_ID);
const MemberListInfo kDeptList = {kDeptMembers, DPT_TEXT, "DPT", true};

// field, member, type, length, use, Display, Print, Transmit, Receive, report
// The counters are locked off in the programming table and locked on in
// the report.
#define DPT_COUNTER_ROW(id) {id, id, (id) % 3 == 0 ? MT_QUANTITY : MT_AMOUNT, 8, 1, 2, 2, 2, 2, 3}
const EcrAttrRow kDeptEcrRows[kDeptEcrRowCount] = {
    {0, DPT_ID, MT_BYTE, 1, 1, 3, 3, 3, 3, 3},
    {1, DPT_GROUP, MT_BYTE, 1, 1, 3, 1, 1, 1, 1},
    {2, DPT_TEXT, MT_TEXT, kDeptTextLen, 1, 3, 1, 1, 1, 1},
    DPT_COUNTER_ROW(3), DPT_COUNTER_ROW(4), DPT_COUNTER_ROW(5), DPT_COUNTER_ROW(6),
    DPT_COUNTER_ROW(7), DPT_COUNTER_ROW(8), DPT_COUNTER_ROW(9), DPT_COUNTER_ROW(10),
    DPT_COUNTER_ROW(11), DPT_COUNTER_ROW(12), DPT_COUNTER_ROW(13), DPT_COUNTER_ROW(14),
};
#undef DPT_COUNTER_ROW

bool RegisterDeptTables(EcrEditorFactory editor)
{
    // The twin's rows are the department's (the type table names TT_DEPT
    // as its row type).
    const TableModuleEntry entries[] = {
        {TT_DEPT, &CreateListedTable<CDeptTable>, editor, nullptr, kDeptEcrRows, kDeptEcrRowCount,
         kDeptEcrRows, kDeptEcrRowCount, nullptr, 0, nullptr, 0},
        {TT_DEPT_REPORT, &CreateListedTable<CDeptTable>, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0},
    };
    return RegisterTableModule(entries, 2);
}
