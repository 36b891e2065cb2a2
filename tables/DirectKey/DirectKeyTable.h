// The direct keys: up to 560 numbered keys of the register, each bound to
// one record of another table (a PLU, a payment, a surcharge/discount key
// or an additional text). Its records are the member table's own; SetMember
// converts each member unchecked (the register validation checks the key
// and the set type before a store or a transmit).
#pragma once

#include <cstdint>

#include "records/MemberListTable.h"
#include "records/MemberTable.h"
#include "records/TableTypes.h"

enum DirectKeyMember : uint16_t {
    DKE_ID = 0,         // u16, the key
    DKE_SET_TYPE = 1,   // u8: 0 PLU, 1 payment, 2 surcharge/discount, 3 additional text
    DKE_RECORD = 2,     // u32: the bound record of that set
};

constexpr uint16_t kDirectKeyMemberCount = 3;

extern const CMemberTable kDirectKeyMembers;
extern const EcrAttrRow kDirectKeyEcrRows[kDirectKeyMemberCount];

extern const MemberListInfo kDirectKeyList;

class CDirectKeyTable : public CMemberListTable {
public:
    explicit CDirectKeyTable(int type) : CMemberListTable(type, kDirectKeyList) {}
};

// Registers TT_DIRECT_KEY with its editor (null: none, as in the portable
// tests); the program calls RegisterDirectKeyModule (win/DirectKeyDlg.h).
bool RegisterDirectKeyTables(EcrEditorFactory editor);
