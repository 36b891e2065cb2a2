// The linked PLUs: up to six further PLUs sold with a master PLU, one record
// per link (record id, master PLU, linked PLUs 1-6 by PLU number, 0 none).
// Its records are the member table's own; SetMember checks every member
// (files, CSV import and receiving alike).
#pragma once

#include <cstdint>

#include "records/MemberListTable.h"
#include "records/MemberTable.h"
#include "records/TableTypes.h"

enum LinkPluMember : uint16_t {
    LPL_ID = 0,
    LPL_MASTER = 1,
    LPL_LINKED1 = 2,   // 2..7: linked PLUs 1 to 6
};

constexpr uint16_t kLinkPluLinks = 6;
constexpr uint16_t kLinkPluMemberCount = 8;
constexpr uint16_t kLinkPluImageSize = 30;

extern const CMemberTable kLinkPluMembers;
extern const EcrAttrRow kLinkPluEcrRows[kLinkPluMemberCount];

extern const MemberListInfo kLinkPluList;

class CLinkPluTable : public CMemberListTable {
public:
    explicit CLinkPluTable(int type) : CMemberListTable(type, kLinkPluList) {}
};


// Registers TT_LINK_PLU with its editor (null: none, as in the portable
// tests); the program calls RegisterLinkPluModule (win/LinkPluDlg.h).
bool RegisterLinkPluTables(EcrEditorFactory editor);
