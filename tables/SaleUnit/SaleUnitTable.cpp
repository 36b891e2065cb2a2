#include "tables/SaleUnit/SaleUnitTable.h"

namespace {

// id, offset, type, length, caption: both members taken as they come.
const MemberRow kRows[kSaleUnitMemberCount] = {
    {UNI_ID, 0, MT_BYTE, 1, 3760, MR_CONVERT, 0, 0, 1},
    {UNI_TEXT, 1, MT_TEXT, kSaleUnitLen, 3761},
};

}  // namespace

const CMemberTable kSaleUnitMembers(kRows, UNI_ID);
const MemberListInfo kSaleUnitList = {kSaleUnitMembers, UNI_TEXT, "U", false};

// field, member, type, length, use, Display, Print, Transmit, Receive, report
const EcrAttrRow kSaleUnitEcrRows[kSaleUnitMemberCount] = {
    {0, UNI_ID, MT_BYTE, 1, 1, 3, 3, 3, 3, 3},
    {1, UNI_TEXT, MT_TEXT, kSaleUnitLen, 1, 1, 1, 1, 1, 1},
};

bool RegisterSaleUnitTables(EcrEditorFactory editor)
{
    const TableModuleEntry entry = {TT_SALE_UNIT, &CreateListedTable<CSaleUnitTable>, editor, nullptr,
                                    kSaleUnitEcrRows, kSaleUnitMemberCount, kSaleUnitEcrRows, kSaleUnitMemberCount,
                                    nullptr, 0, nullptr, 0};
    return RegisterTableModule(&entry, 1);
}
