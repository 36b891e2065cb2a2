#include "tables/AddText/AddTextTable.h"

#include <new>
#include <string>

namespace {

// id, offset, type, length, caption: both members taken as they come.
const MemberRow kRows[kAddTextMemberCount] = {
    {ATX_ID, 0, MT_BYTE, 1, 3800, MR_CONVERT, 0, 0, 1},
    {ATX_TEXT, 1, MT_TEXT, kAddTextLen, 3801},
};

}  // namespace

const CMemberTable kAddTextMembers(kRows, ATX_ID);

// field, member, type, length, use, Display, Print, Transmit, Receive, report
const EcrAttrRow kAddTextEcrRows[kAddTextMemberCount] = {
    {0, ATX_ID, MT_BYTE, 1, 1, 3, 3, 3, 3, 3},
    {1, ATX_TEXT, MT_TEXT, kAddTextLen, 1, 1, 1, 1, 1, 1},
};

// CSV import stays off; no currency conversion.
CAddTextTable::CAddTextTable(int type) : CListedTable(type)
{
    ApplyTypeDefaults();
    UseMemberTable(kAddTextMembers);
    InitColumns();
}

ResultCode CAddTextTable::InitNewRecord(CRecord* record)
{
    if (CMemberRecord* r = record ? record->AsMemberRecord() : nullptr)
        r->SetText(ATX_TEXT, "ADDTEXT" + std::to_string(r->GetKey()));
    return RC_OK;
}

CEditedTable* CreateAddTextTable(int type, const TableTypeInfo&)
{
    return new (std::nothrow) CAddTextTable(type);
}

bool RegisterAddTextTables(EcrEditorFactory editor)
{
    const TableModuleEntry entry = {TT_ADD_TEXT, &CreateAddTextTable, editor, nullptr,
                                    kAddTextEcrRows, kAddTextMemberCount, kAddTextEcrRows, kAddTextMemberCount,
                                    nullptr, 0, nullptr, 0};
    return RegisterTableModule(&entry, 1);
}
