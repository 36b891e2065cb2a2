// The link texts: up to six text numbers tied to a master PLU, a record
// number (u16), the master PLU (u32) and six u16 text numbers. Its records
// are the member table's own; SetMember converts every member unchecked
// (the register validation checks the master PLU).
#pragma once

#include <cstdint>

#include "records/MemberListTable.h"
#include "records/MemberTable.h"
#include "records/TableTypes.h"

enum LinkTextMember : uint16_t {
    LTX_ID = 0,
    LTX_MASTER = 1,
    LTX_LINKED1 = 2,   // linked texts 1 to 6: LTX_LINKED1 + k
};

constexpr uint16_t kLinkTextLinks = 6;
constexpr uint16_t kLinkTextMemberCount = 8;

extern const CMemberTable kLinkTextMembers;
extern const EcrAttrRow kLinkTextEcrRows[kLinkTextMemberCount];

extern const MemberListInfo kLinkTextList;

class CLinkTextTable : public CMemberListTable {
public:
    explicit CLinkTextTable(int type) : CMemberListTable(type, kLinkTextList) {}
};

// Registers TT_LINK_TEXT with its editor (null: none, as in the portable
// tests); the program calls RegisterLinkTextModule (win/LinkTextDlg.h).
bool RegisterLinkTextTables(EcrEditorFactory editor);
