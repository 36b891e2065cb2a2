// The additional texts: up to 255 short texts of the register, a record
// number and a text of at most 20 characters each. Its records are the
// member table's own; SetMember takes the number's low byte and cuts the
// text, unchecked (the register validation checks them before a store or
// a transmit).
#pragma once

#include <cstdint>

#include "records/MemberListTable.h"
#include "records/MemberTable.h"
#include "records/TableTypes.h"

enum AddTextMember : uint16_t {
    ATX_ID = 0,
    ATX_TEXT = 1,
};

constexpr uint16_t kAddTextLen = 20;
constexpr uint16_t kAddTextMemberCount = 2;

extern const CMemberTable kAddTextMembers;
extern const EcrAttrRow kAddTextEcrRows[kAddTextMemberCount];

extern const MemberListInfo kAddTextList;

class CAddTextTable : public CMemberListTable {
public:
    explicit CAddTextTable(int type) : CMemberListTable(type, kAddTextList) {}
};


// Registers TT_ADD_TEXT with its editor (null: none, as in the portable
// tests); the program calls RegisterAddTextModule (win/AddTextDlg.h).
bool RegisterAddTextTables(EcrEditorFactory editor);
