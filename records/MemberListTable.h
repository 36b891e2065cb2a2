// A list table whose records are its member table's own pooled records and
// whose only behaviour of its own is data: the member table, the member a
// new record's name goes into with the name's prefix ("%s%d" with the key),
// and whether CSV import is offered. A module names its table by deriving
// with its facts, and registers CreateListedTable<CXxxTable>:
//
//   const MemberListInfo kAddTextList = {kAddTextMembers, ATX_TEXT, "ADDTEXT", false};
//   class CAddTextTable : public CMemberListTable {
//   public:
//       explicit CAddTextTable(int type) : CMemberListTable(type, kAddTextList) {}
//   };
//
// The type table gives path, extension, maximum and the report twin's
// read-only state (ApplyTypeDefaults).
#pragma once

#include <cstdint>
#include <new>

#include "records/ListedTable.h"
#include "records/MemberTable.h"

struct TableTypeInfo;

struct MemberListInfo {
    const CMemberTable& members;
    int nameMember;          // -1: a new record gets no name
    const char* namePrefix;  // the name is the prefix and the key (cut to the member)
    bool importAllowed;      // CSV import offered
};

class CMemberListTable : public CListedTable {
public:
    CMemberListTable(int type, const MemberListInfo& info);
    int CreateRecords(uint32_t n, CRecord** out) override { return CreateMemberRecords(n, out); }
    // Names the record by the prefix and its key.
    ResultCode InitNewRecord(CRecord* record) override;

private:
    const MemberListInfo& m_info;
};

// The creator a module registers for its table class.
template <class Table>
CEditedTable* CreateListedTable(int type, const TableTypeInfo&)
{
    return new (std::nothrow) Table(type);
}
