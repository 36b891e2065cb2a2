/*
 * Lays out the direct-key record, maps its members to register fields and registers the table
 * type. The members are packed: the four-byte record number starts at offset 3, right after the
 * set type, so a record takes 7 bytes.
 */
#include "tables/DirectKey/DirectKeyTable.h"

namespace {

// id, offset, type, length, caption, rule, min, max, default
const MemberRow kRows[kDirectKeyMemberCount] = {
    {DKE_ID, 0, MT_WORD, 2, 3790, MR_CONVERT, 0, 0, 1},
    {DKE_SET_TYPE, 2, MT_BYTE, 1, 3791},
    {DKE_RECORD, 3, MT_DWORD, 4, 3792, MR_CONVERT, 0, 0, 1},
};

}  // namespace

const CMemberTable kDirectKeyMembers(kRows, DKE_ID);
// The record has no text member, hence -1 and no default name.
const MemberListInfo kDirectKeyList = {kDirectKeyMembers, -1, nullptr, false};

// field, member, type, length, use, Display, Print, Transmit, Receive, report
const EcrAttrRow kDirectKeyEcrRows[kDirectKeyMemberCount] = {
    {0, DKE_ID, MT_WORD, 2, 1, 3, 3, 3, 3, 3},
    {1, DKE_SET_TYPE, MT_BYTE, 1, 1, 3, 1, 1, 1, 1},
    {2, DKE_RECORD, MT_DWORD, 4, 1, 3, 1, 1, 1, 1},
};

bool RegisterDirectKeyTables(EcrEditorFactory editor)
{
    // Every member has a register row, so the member count also serves as the row count.
    const TableModuleEntry entry = {TT_DIRECT_KEY, &CreateListedTable<CDirectKeyTable>, editor, nullptr,
                                    kDirectKeyEcrRows, kDirectKeyMemberCount, kDirectKeyEcrRows,
                                    kDirectKeyMemberCount, nullptr, 0, nullptr, 0};
    return RegisterTableModule(&entry, 1);
}
