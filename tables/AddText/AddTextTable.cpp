#include "tables/AddText/AddTextTable.h"

namespace {

// id, offset, type, length, caption: both members taken as they come.
const MemberRow kRows[kAddTextMemberCount] = {
    {ATX_ID, 0, MT_BYTE, 1, 3800, MR_CONVERT, 0, 0, 1},
    {ATX_TEXT, 1, MT_TEXT, kAddTextLen, 3801},
};

}  // namespace

const CMemberTable kAddTextMembers(kRows, ATX_ID);
const MemberListInfo kAddTextList = {kAddTextMembers, ATX_TEXT, "ADDTEXT", false};

// field, member, type, length, use, Display, Print, Transmit, Receive, report
const EcrAttrRow kAddTextEcrRows[kAddTextMemberCount] = {
    {0, ATX_ID, MT_BYTE, 1, 1, 3, 3, 3, 3, 3},
    {1, ATX_TEXT, MT_TEXT, kAddTextLen, 1, 1, 1, 1, 1, 1},
};

bool RegisterAddTextTables(EcrEditorFactory editor)
{
    const TableModuleEntry entry = {TT_ADD_TEXT, &CreateListedTable<CAddTextTable>, editor, nullptr,
                                    kAddTextEcrRows, kAddTextMemberCount, kAddTextEcrRows, kAddTextMemberCount,
                                    nullptr, 0, nullptr, 0};
    return RegisterTableModule(&entry, 1);
}
