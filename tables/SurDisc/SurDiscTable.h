// The surcharge/discount table: the register's surcharge and discount keys,
// each with its number, name, kind (surcharge or discount), application
// (by value or by percentage), value, limit, where it may be applied and
// four sale counters the register fills. Type TT_SUR_DISC and its read-only
// sale-report twin TT_SUR_DISC_REPORT share the member table.
//
// The records are the member table's own (no named record class). Every
// member is taken as converted, unchecked: the register validation checks
// a record before the dialog stores it.
#pragma once

#include <cstdint>

#include "records/MemberListTable.h"
#include "records/MemberTable.h"
#include "records/TableTypes.h"

enum SurDiscMember : uint16_t {
    SD_ID = 0,
    SD_TEXT = 1,
    SD_LIMIT = 2,
    SD_KIND = 3,          // 0 surcharge, 1 discount
    SD_TYPE = 4,          // 0 by value, 1 percentual
    SD_SINGLE_ITEM = 5,   // may be applied to a single item
    SD_SUBTOTAL = 6,      // may be applied to the subtotal
    SD_VALUE = 7,         // an amount, or a percentage with 4 decimals
    SD_DAILY_QTY = 8,
    SD_DAILY_VALUE = 9,
    SD_MONTHLY_QTY = 10,
    SD_MONTHLY_VALUE = 11,
};

constexpr uint16_t kSurDiscTextLen = 20;
constexpr uint16_t kSurDiscImageSize = 66;
constexpr uint16_t kSurDiscMemberCount = 12;
constexpr uint16_t kSurDiscEcrRowCount = 14;

extern const MemberRow kSurDiscRows[kSurDiscMemberCount];
extern const CMemberTable kSurDiscMembers;
extern const EcrAttrRow kSurDiscEcrRows[kSurDiscEcrRowCount];

extern const MemberListInfo kSurDiscList;

class CSurDiscTable : public CMemberListTable {
public:
    explicit CSurDiscTable(int type) : CMemberListTable(type, kSurDiscList) {}
};

// Registers TT_SUR_DISC with the editor (null: none, as in the portable
// tests) and TT_SUR_DISC_REPORT. The program calls RegisterSurDiscModule
// (tables/SurDisc/win/SurDiscDlg.h), which passes the dialog.
bool RegisterSurDiscTables(EcrEditorFactory editor);
