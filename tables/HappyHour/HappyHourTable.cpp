#include "tables/HappyHour/HappyHourTable.h"

namespace {

constexpr MemberRow Byte(uint16_t id, int64_t def = 0)
{
    return {id, id, MT_BYTE, 1, 3820u + id, MR_CONVERT, 0, 0, def};
}

constexpr EcrAttrRow Row(uint16_t id)
{
    // field, member, type, length, use, Display, Print, Transmit, Receive, report
    return {id, id, MT_BYTE, 1, 1, 3, 1, 1, 1, 1};
}

// Every member a byte at the offset of its id; the key defaults to 1.
const MemberRow kRows[kHappyHourMemberCount] = {
    Byte(HHR_ID, 1), Byte(1), Byte(2), Byte(3), Byte(4), Byte(5), Byte(6), Byte(7), Byte(8), Byte(9), Byte(10),
};

}  // namespace

const CMemberTable kHappyHourMembers(kRows, HHR_ID);
const MemberListInfo kHappyHourList = {kHappyHourMembers, -1, nullptr, false};

const EcrAttrRow kHappyHourEcrRows[kHappyHourMemberCount] = {
    {0, HHR_ID, MT_BYTE, 1, 1, 3, 3, 3, 3, 3},
    Row(1), Row(2), Row(3), Row(4), Row(5), Row(6), Row(7), Row(8), Row(9), Row(10),
};

bool RegisterHappyHourTables(EcrEditorFactory editor)
{
    const TableModuleEntry entry = {TT_HAPPY_HOUR, &CreateListedTable<CHappyHourTable>, editor, nullptr,
                                    kHappyHourEcrRows, kHappyHourMemberCount, kHappyHourEcrRows,
                                    kHappyHourMemberCount, nullptr, 0, nullptr, 0};
    return RegisterTableModule(&entry, 1);
}
