/*
 * Sets up a listed table from a MemberListInfo, which is kept by reference and must outlive the
 * table.
 */
#include "records/MemberListTable.h"

#include <string>

CMemberListTable::CMemberListTable(int type, const MemberListInfo& info) : CListedTable(type), m_info(info)
{
    ApplyTypeDefaults();
    UseMemberTable(info.members);
    InitColumns();
    SetImportAllowed(info.importAllowed ? 1 : 0);
}

ResultCode CMemberListTable::InitNewRecord(CRecord* record)
{
    CMemberRecord* r = record ? record->AsMemberRecord() : nullptr;
    // The key must already be set: prefix "ADDTEXT" and key 7 give "ADDTEXT7".
    if (r && m_info.nameMember >= 0 && m_info.namePrefix)
        r->SetText(static_cast<uint16_t>(m_info.nameMember), m_info.namePrefix + std::to_string(r->GetKey()));
    return RC_OK;
}
