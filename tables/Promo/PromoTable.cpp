/*
 * Defines the promotion record and registers its table type. The generic member list does all the
 * work on the records, so there is only data here: the image layout, the register's fields and one
 * registration entry.
 */
#include "tables/Promo/PromoTable.h"

namespace {

// id, offset, type, length, caption, rule, min, max, default
const MemberRow kRows[kPromoMemberCount] = {
    {PRM_ID, 0, MT_BYTE, 1, 3750, MR_CONVERT, 0, 0, 1},
    {PRM_TYPE, 1, MT_BYTE, 1, 3751},
    {PRM_QUALIFYING, 2, MT_QUANTITY, 8, 3752},
    {PRM_QUANTITY, 10, MT_QUANTITY, 8, 3753},
    {PRM_VALUE, 18, MT_AMOUNT, 8, 3754},
};

}  // namespace

const CMemberTable kPromoMembers(kRows, PRM_ID);
const MemberListInfo kPromoList = {kPromoMembers, -1, nullptr, false};

// field, member, type, length, use, Display, Print, Transmit, Receive, report
const EcrAttrRow kPromoEcrRows[kPromoMemberCount] = {
    {0, PRM_ID, MT_BYTE, 1, 1, 3, 3, 3, 3, 3},
    {1, PRM_TYPE, MT_BYTE, 1, 1, 3, 1, 1, 1, 1},
    {2, PRM_QUALIFYING, MT_QUANTITY, 8, 1, 3, 1, 1, 1, 1},
    {3, PRM_QUANTITY, MT_QUANTITY, 8, 1, 3, 1, 1, 1, 1},
    {4, PRM_VALUE, MT_AMOUNT, 8, 1, 3, 1, 1, 1, 1},
};

bool RegisterPromoTables(EcrEditorFactory editor)
{
    // Normal and result list share the same rows. kPromoMemberCount can serve as the row count
    // because each member has exactly one register field.
    const TableModuleEntry entry = {TT_PROMO, &CreateListedTable<CPromoTable>, editor, nullptr,
                                    kPromoEcrRows, kPromoMemberCount, kPromoEcrRows, kPromoMemberCount,
                                    nullptr, 0, nullptr, 0};
    return RegisterTableModule(&entry, 1);
}
