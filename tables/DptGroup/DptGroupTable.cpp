#include "tables/DptGroup/DptGroupTable.h"

#include <new>
#include <string>

#include "records/TableSeams.h"

// id, offset, type, length, caption, rule, min, max, default
const MemberRow kDptGroupRows[2] = {
    {DPG_ID, 0, MT_BYTE, 1, 3730, MR_RANGE, 1, 16, 1},
    {DPG_TEXT, 1, MT_TEXT, kDptGroupTextLen, 3731},
};

const CMemberTable kDptGroupMembers(kDptGroupRows, DPG_ID);

// field, member, type, length, use, Display, Print, Transmit, Receive, report
// The name's column may be hidden (Display plain on).
const EcrAttrRow kDptGroupEcrRows[kDptGroupEcrRowCount] = {
    {0, DPG_ID, MT_BYTE, 1, 1, 3, 3, 3, 3, 3},
    {1, DPG_TEXT, MT_TEXT, kDptGroupTextLen, 1, 1, 1, 1, 1, 1},
};

CDptGroupTable::CDptGroupTable(int type) : CListedTable(type)
{
    ApplyTypeDefaults();
    UseMemberTable(kDptGroupMembers);
    InitColumns();
    SetImportAllowed(1);
}

int CDptGroupTable::CreateRecords(uint32_t n, CRecord** out) { return CreateMemberRecords(n, out); }

ResultCode CDptGroupTable::InitNewRecord(CRecord* record)
{
    if (CMemberRecord* group = record ? record->AsMemberRecord() : nullptr)
        group->SetText(DPG_TEXT, "DPTGROUP" + std::to_string(group->GetKey()));
    return RC_OK;
}

CEditedTable* CreateDptGroupTable(int type, const TableTypeInfo&)
{
    return new (std::nothrow) CDptGroupTable(type);
}

bool RegisterDptGroupTables(EcrEditorFactory editor)
{
    const TableModuleEntry entries[] = {
        {TT_DPT_GROUP, &CreateDptGroupTable, editor, nullptr, kDptGroupEcrRows, kDptGroupEcrRowCount,
         kDptGroupEcrRows, kDptGroupEcrRowCount, nullptr, 0, nullptr, 0},
    };
    return RegisterTableModule(entries, 1);
}
