#include "tables/DptGroup/DptGroupTable.h"

#include "records/TableSeams.h"

// id, offset, type, length, caption, rule, min, max, default
const MemberRow kDptGroupRows[2] = {
    {DPG_ID, 0, MT_BYTE, 1, 3730, MR_RANGE, 1, 16, 1},
    {DPG_TEXT, 1, MT_TEXT, kDptGroupTextLen, 3731},
};

const CMemberTable kDptGroupMembers(kDptGroupRows, DPG_ID);
const MemberListInfo kDptGroupList = {kDptGroupMembers, DPG_TEXT, "DPTGROUP", true};

// field, member, type, length, use, Display, Print, Transmit, Receive, report
// The name's column may be hidden (Display plain on).
const EcrAttrRow kDptGroupEcrRows[kDptGroupEcrRowCount] = {
    {0, DPG_ID, MT_BYTE, 1, 1, 3, 3, 3, 3, 3},
    {1, DPG_TEXT, MT_TEXT, kDptGroupTextLen, 1, 1, 1, 1, 1, 1},
};

bool RegisterDptGroupTables(EcrEditorFactory editor)
{
    const TableModuleEntry entries[] = {
        {TT_DPT_GROUP, &CreateListedTable<CDptGroupTable>, editor, nullptr, kDptGroupEcrRows, kDptGroupEcrRowCount,
         kDptGroupEcrRows, kDptGroupEcrRowCount, nullptr, 0, nullptr, 0},
    };
    return RegisterTableModule(entries, 1);
}
