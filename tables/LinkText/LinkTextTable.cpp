/*
 * Describes the link-text record as members and as register fields, and registers the table type
 * with the field rows. The member table built here reaches each CLinkTextTable through the list
 * info. The record has the linked-PLU layout, but with two-byte links and no range checks.
 */
#include "tables/LinkText/LinkTextTable.h"

namespace {

// Text k (0 to 5) lies behind the two-byte id and the four-byte master: k = 0 is at offset 6, k =
// 5 is member 7 at offset 16 with caption 3787. The columns left out take their defaults.
constexpr MemberRow Linked(uint16_t k)
{
    return {static_cast<uint16_t>(LTX_LINKED1 + k), static_cast<uint16_t>(6 + 2 * k), MT_WORD, 2, 3782u + k};
}

// id, offset, type, length, caption, rule, min, max, default: every member
// taken as it comes.
const MemberRow kRows[kLinkTextMemberCount] = {
    {LTX_ID, 0, MT_WORD, 2, 3780, MR_CONVERT, 0, 0, 1},
    {LTX_MASTER, 2, MT_DWORD, 4, 3781, MR_CONVERT, 0, 0, 1},
    Linked(0), Linked(1), Linked(2), Linked(3), Linked(4), Linked(5),
};

}  // namespace

const CMemberTable kLinkTextMembers(kRows, LTX_ID);
const MemberListInfo kLinkTextList = {kLinkTextMembers, -1, nullptr, false};

// field, member, type, length, use, Display, Print, Transmit, Receive, report
const EcrAttrRow kLinkTextEcrRows[kLinkTextMemberCount] = {
    {0, LTX_ID, MT_WORD, 2, 1, 3, 3, 3, 3, 3},
    {1, LTX_MASTER, MT_DWORD, 4, 1, 1, 1, 1, 1, 1},
    {2, 2, MT_WORD, 2, 1, 1, 1, 1, 1, 1},
    {3, 3, MT_WORD, 2, 1, 1, 1, 1, 1, 1},
    {4, 4, MT_WORD, 2, 1, 1, 1, 1, 1, 1},
    {5, 5, MT_WORD, 2, 1, 1, 1, 1, 1, 1},
    {6, 6, MT_WORD, 2, 1, 1, 1, 1, 1, 1},
    {7, 7, MT_WORD, 2, 1, 1, 1, 1, 1, 1},
};

bool RegisterLinkTextTables(EcrEditorFactory editor)
{
    const TableModuleEntry entry = {TT_LINK_TEXT, &CreateListedTable<CLinkTextTable>, editor, nullptr,
                                    kLinkTextEcrRows, kLinkTextMemberCount, kLinkTextEcrRows,
                                    kLinkTextMemberCount, nullptr, 0, nullptr, 0};
    return RegisterTableModule(&entry, 1);
}
