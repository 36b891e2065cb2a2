// The customer texts: numbered blocks of six text lines of the register, a
// record number (u32) and six texts of at most 24 characters. Its records
// are the member table's own; SetMember converts the number and cuts the
// texts, unchecked (the register validation checks them). Text 6 is kept
// in files but has no register row: it never goes to the register or
// comes from it.
#pragma once

#include <cstdint>

#include "records/MemberListTable.h"
#include "records/MemberTable.h"
#include "records/TableTypes.h"

enum CustTextMember : uint16_t {
    CTX_ID = 0,
    CTX_TEXT1 = 1,   // texts 1 to 6: CTX_TEXT1 + k
};

constexpr uint16_t kCustTextLen = 24;
constexpr uint16_t kCustTextLines = 6;
constexpr uint16_t kCustTextMemberCount = 7;
constexpr uint16_t kCustTextEcrRowCount = 6;   // text 6 has no row

extern const CMemberTable kCustTextMembers;
extern const EcrAttrRow kCustTextEcrRows[kCustTextEcrRowCount];

extern const MemberListInfo kCustTextList;

// A new record's six texts are all "CUSTTEXT", without its number.
class CCustTextTable : public CMemberListTable {
public:
    explicit CCustTextTable(int type) : CMemberListTable(type, kCustTextList) {}
    ResultCode InitNewRecord(CRecord* record) override;
};

// Registers TT_CUST_TEXT with its editor (null: none, as in the portable
// tests); the program calls RegisterCustTextModule (win/CustTextDlg.h).
bool RegisterCustTextTables(EcrEditorFactory editor);
