/*
 * Describes the linked-PLU record twice, as members with offsets, captions and ranges and as the
 * register's fields, and registers the table type with the latter. The member rows build the
 * member table, which reaches each CLinkPluTable through the list info.
 */
#include "tables/LinkPlu/LinkPluTable.h"

namespace {

constexpr int64_t kPluMax = 999999;

// Link k (0 to 5) follows the id and the master, four bytes each: k = 5 is member 7 at offset 26
// with caption 3747 and ends at byte 30, the image size. Unlike the master it may be 0, for no
// link.
constexpr MemberRow Linked(uint16_t k)
{
    return {static_cast<uint16_t>(LPL_LINKED1 + k), static_cast<uint16_t>(6 + 4 * k), MT_DWORD, 4,
            3742u + k, MR_RANGE, 0, kPluMax};
}

// id, offset, type, length, caption, rule, min, max, default
const MemberRow kRows[kLinkPluMemberCount] = {
    {LPL_ID, 0, MT_WORD, 2, 3740, MR_RANGE, 1, 65535, 1},
    {LPL_MASTER, 2, MT_DWORD, 4, 3741, MR_RANGE, 1, kPluMax, 1},
    Linked(0), Linked(1), Linked(2), Linked(3), Linked(4), Linked(5),
};

}  // namespace

const CMemberTable kLinkPluMembers(kRows, LPL_ID);
const MemberListInfo kLinkPluList = {kLinkPluMembers, -1, nullptr, true};

// field, member, type, length, use, Display, Print, Transmit, Receive, report
const EcrAttrRow kLinkPluEcrRows[kLinkPluMemberCount] = {
    {0, LPL_ID, MT_WORD, 2, 1, 3, 3, 3, 3, 3},
    {1, LPL_MASTER, MT_DWORD, 4, 1, 1, 1, 1, 1, 1},
    {2, 2, MT_DWORD, 4, 1, 1, 1, 1, 1, 1},
    {3, 3, MT_DWORD, 4, 1, 1, 1, 1, 1, 1},
    {4, 4, MT_DWORD, 4, 1, 1, 1, 1, 1, 1},
    {5, 5, MT_DWORD, 4, 1, 1, 1, 1, 1, 1},
    {6, 6, MT_DWORD, 4, 1, 1, 1, 1, 1, 1},
    {7, 7, MT_DWORD, 4, 1, 1, 1, 1, 1, 1},
};

bool RegisterLinkPluTables(EcrEditorFactory editor)
{
    const TableModuleEntry entry = {TT_LINK_PLU, &CreateListedTable<CLinkPluTable>, editor, nullptr,
                                    kLinkPluEcrRows, kLinkPluMemberCount, kLinkPluEcrRows, kLinkPluMemberCount,
                                    nullptr, 0, nullptr, 0};
    return RegisterTableModule(&entry, 1);
}
