#include "tables/DescText/DescTextTable.h"

namespace {

// id, offset, type, length, caption, rule, min, max, default: both members
// taken as they come.
const MemberRow kRows[kDescTextMemberCount] = {
    {DTX_ID, 0, MT_WORD, 2, 3770, MR_CONVERT, 0, 0, 1},
    {DTX_TEXT, 2, MT_TEXT, kDescTextLen, 3771},
};

}  // namespace

const CMemberTable kDescTextMembers(kRows, DTX_ID);
const MemberListInfo kDescTextList = {kDescTextMembers, DTX_TEXT, "DESCTEXT", false};

// field, member, type, length, use, Display, Print, Transmit, Receive, report
const EcrAttrRow kDescTextEcrRows[kDescTextMemberCount] = {
    {0, DTX_ID, MT_WORD, 2, 1, 3, 3, 3, 3, 3},
    {1, DTX_TEXT, MT_TEXT, kDescTextLen, 1, 1, 1, 1, 1, 1},
};

bool RegisterDescTextTables(EcrEditorFactory editor)
{
    const TableModuleEntry entry = {TT_DESC_TEXT, &CreateListedTable<CDescTextTable>, editor, nullptr,
                                    kDescTextEcrRows, kDescTextMemberCount, kDescTextEcrRows,
                                    kDescTextMemberCount, nullptr, 0, nullptr, 0};
    return RegisterTableModule(&entry, 1);
}
