// A table of exactly one record: the register's parameter sets and the
// register function requests.
//
// The constructor gives the type's path, extension and maximum from the
// type table, describes the members from the record's member table, and
// makes the one record with the record constructor's defaults. Loading,
// saving and the register roads come from CEditedTable; the list commands
// answer 10020 there.
#pragma once

#include <cstdint>
#include <new>

#include "records/EditedTable.h"
#include "records/MemberTable.h"

template <class Record>
class COneRecordTable : public CEditedTable {
public:
    COneRecordTable(TableType type, const CMemberTable& members) : CEditedTable(type)
    {
        ApplyTypeDefaults();
        UseMemberTable(members);
        NewRecord();
    }
    ~COneRecordTable() override { RemoveAll(1); }

    // Up to n records into out; stops at the first that cannot be made.
    int CreateRecords(uint32_t n, CRecord** out) override
    {
        if (!out)
            return 0;
        uint32_t made = 0;
        for (; made < n; ++made) {
            out[made] = new (std::nothrow) Record(this);
            if (!out[made])
                break;
        }
        return static_cast<int>(made);
    }
    Record* GetOne() const { return GetRecordCount() > 0 ? static_cast<Record*>(GetAt(0)) : nullptr; }
};
