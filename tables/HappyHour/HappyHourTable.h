// The happy hours: up to four time windows of the register, each a start
// and an end time (hours x 10 + tens of minutes: 235 is 23:50), the days
// of the week it applies on and whether it is in force. Eleven bytes, the
// member table's own records; SetMember takes each value's low byte,
// unchecked (the register validation checks the key and the times).
#pragma once

#include <cstdint>

#include "records/MemberListTable.h"
#include "records/MemberTable.h"
#include "records/TableTypes.h"

enum HappyHourMember : uint16_t {
    HHR_ID = 0,
    HHR_START = 1,
    HHR_END = 2,
    HHR_MONDAY = 3,   // to HHR_MONDAY + 6, Sunday
    HHR_ACTIVITY = 10,
};

constexpr uint16_t kHappyHourMemberCount = 11;

extern const CMemberTable kHappyHourMembers;
extern const EcrAttrRow kHappyHourEcrRows[kHappyHourMemberCount];

extern const MemberListInfo kHappyHourList;

class CHappyHourTable : public CMemberListTable {
public:
    explicit CHappyHourTable(int type) : CMemberListTable(type, kHappyHourList) {}
};

// Registers TT_HAPPY_HOUR with its editor (null: none, as in the portable
// tests); the program calls RegisterHappyHourModule (win/HappyHourDlg.h).
bool RegisterHappyHourTables(EcrEditorFactory editor);
