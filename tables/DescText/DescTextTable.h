// The descriptive texts: numbered single text lines of the register, a
// record number (u16) and a text of at most 24 characters. Its records are
// the member table's own; SetMember converts the number and cuts the text,
// unchecked (the register validation checks them).
#pragma once

#include <cstdint>

#include "records/MemberListTable.h"
#include "records/MemberTable.h"
#include "records/TableTypes.h"

enum DescTextMember : uint16_t {
    DTX_ID = 0,
    DTX_TEXT = 1,
};

constexpr uint16_t kDescTextLen = 24;
constexpr uint16_t kDescTextMemberCount = 2;

extern const CMemberTable kDescTextMembers;
extern const EcrAttrRow kDescTextEcrRows[kDescTextMemberCount];

extern const MemberListInfo kDescTextList;

class CDescTextTable : public CMemberListTable {
public:
    explicit CDescTextTable(int type) : CMemberListTable(type, kDescTextList) {}
};

// Registers TT_DESC_TEXT with its editor (null: none, as in the portable
// tests); the program calls RegisterDescTextModule (win/DescTextDlg.h).
bool RegisterDescTextTables(EcrEditorFactory editor);
