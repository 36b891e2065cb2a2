// The promotions: up to 255 numbered promotions of the register, each a
// type (percentual or value), a qualifying quantity, a promotion quantity
// and a value of promotion, the three with four implied decimals. The
// member table's own records; SetMember converts each member unchecked
// (the register validation checks the key).
#pragma once

#include <cstdint>

#include "records/MemberListTable.h"
#include "records/MemberTable.h"
#include "records/TableTypes.h"

enum PromoMember : uint16_t {
    PRM_ID = 0,          // u8, the key
    PRM_TYPE = 1,        // u8: 0 percentual, 1 value
    PRM_QUALIFYING = 2,  // quantity
    PRM_QUANTITY = 3,    // quantity
    PRM_VALUE = 4,       // amount
};

constexpr uint16_t kPromoMemberCount = 5;

extern const CMemberTable kPromoMembers;
extern const EcrAttrRow kPromoEcrRows[kPromoMemberCount];

extern const MemberListInfo kPromoList;

class CPromoTable : public CMemberListTable {
public:
    explicit CPromoTable(int type) : CMemberListTable(type, kPromoList) {}
};

// Registers TT_PROMO with its editor (null: none, as in the portable
// tests); the program calls RegisterPromoModule (win/PromoDlg.h).
bool RegisterPromoTables(EcrEditorFactory editor);
