// The DPT group table: the names of the register's department groups, a
// group number and a name each. Departments refer to a group by its number.
// One type, TT_DPT_GROUP; the records are the member table's own.
#pragma once

#include <cstdint>

#include "records/MemberListTable.h"
#include "records/MemberTable.h"
#include "records/TableTypes.h"

enum DptGroupMember : uint16_t {
    DPG_ID = 0,
    DPG_TEXT = 1,
};

constexpr uint16_t kDptGroupTextLen = 20;
constexpr uint16_t kDptGroupImageSize = 21;
constexpr uint16_t kDptGroupEcrRowCount = 2;

extern const MemberRow kDptGroupRows[2];
extern const CMemberTable kDptGroupMembers;
extern const EcrAttrRow kDptGroupEcrRows[kDptGroupEcrRowCount];

extern const MemberListInfo kDptGroupList;

class CDptGroupTable : public CMemberListTable {
public:
    explicit CDptGroupTable(int type) : CMemberListTable(type, kDptGroupList) {}
};


// Registers TT_DPT_GROUP with the editor (null: none, as in the portable
// tests). The program calls RegisterDptGroupModule
// (tables/DptGroup/win/DptGroupDlg.h), which passes the dialog.
bool RegisterDptGroupTables(EcrEditorFactory editor);
