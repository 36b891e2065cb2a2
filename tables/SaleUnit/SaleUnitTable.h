// The sale units: up to 15 units the PLUs are sold in, a unit number and
// a name of at most 3 characters each. Its records are the
// member table's own; SetMember takes the number's low byte and cuts the
// text, unchecked (the register validation checks them before a store or
// a transmit).
#pragma once

#include <cstdint>

#include "records/MemberListTable.h"
#include "records/MemberTable.h"
#include "records/TableTypes.h"

enum SaleUnitMember : uint16_t {
    UNI_ID = 0,
    UNI_TEXT = 1,
};

constexpr uint16_t kSaleUnitLen = 3;
constexpr uint16_t kSaleUnitMemberCount = 2;

extern const CMemberTable kSaleUnitMembers;
extern const EcrAttrRow kSaleUnitEcrRows[kSaleUnitMemberCount];

extern const MemberListInfo kSaleUnitList;

class CSaleUnitTable : public CMemberListTable {
public:
    explicit CSaleUnitTable(int type) : CMemberListTable(type, kSaleUnitList) {}
};


// Registers TT_SALE_UNIT with its editor (null: none, as in the portable
// tests); the program calls RegisterSaleUnitModule (win/SaleUnitDlg.h).
bool RegisterSaleUnitTables(EcrEditorFactory editor);
