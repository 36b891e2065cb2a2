// The register's parameter sets: named groups of single values, each value
// a register parameter of its own. Every set is a one-record table
// (COneRecordTable) whose record is a CImageRecord over the set's member
// table, edited in a plain record dialog (params/win/ParamSetDlg.h).
//
// A set module gives, as data:
//  - its member table (records/MemberTable.h): the record's layout, the
//    defaults (those chosen by the language through the member table's
//    defaults hook), the text rules and the members files do not keep;
//  - its parameter spans: which register parameters carry which members,
//    and whether a transmit sends them;
// and registers them with one call, RegisterParamSet. The register's
// attribute rows are made from the spans and the member table, so a row
// always has its member's type and length.
#pragma once

#include <cstdint>
#include <new>
#include <vector>

#include "records/FieldDesc.h"
#include "records/MemberTable.h"
#include "records/OneRecordTable.h"
#include "records/TableTypes.h"

// Member rows of a parameter set (no caption, converted without a range
// check): a byte, a 16-bit value, a text of `length` characters.
constexpr MemberRow ParamByte(uint16_t id, uint16_t offset, int64_t def = 0)
{
    MemberRow r{id, offset, MT_BYTE, 1, 0};
    r.def = def;
    return r;
}
constexpr MemberRow ParamWord(uint16_t id, uint16_t offset, int64_t def = 0)
{
    MemberRow r{id, offset, MT_WORD, 2, 0};
    r.def = def;
    return r;
}
constexpr MemberRow ParamText(uint16_t id, uint16_t offset, uint16_t length, const char* def = nullptr,
                              MemberRule rule = MR_CONVERT)
{
    MemberRow r{id, offset, MT_TEXT, length, 0};
    r.defText = def;
    r.rule = rule;
    return r;
}

// The record of a set: its image over the set's member table.
template <uint16_t ImageBytes, const CMemberTable& Members>
class CParamSetRecord : public CImageRecord<ImageBytes> {
public:
    explicit CParamSetRecord(CRecordTable* owner) : CImageRecord<ImageBytes>(owner, Members) {}
};

// The table of a set: one record of class Record.
template <class Record, const CMemberTable& Members, int Type>
class CParamSetTable : public COneRecordTable<Record> {
public:
    explicit CParamSetTable(TableType type = Type) : COneRecordTable<Record>(type, Members) {}
};

// The creator a set registers.
template <class Table>
CEditedTable* CreateParamSetTable(int type, const TableTypeInfo&)
{
    return new (std::nothrow) Table(type);
}

// The register's attribute states of a parameter row: 3 locked on, 2
// locked off (a value the register only reports).
constexpr int8_t kParamOn = 3;
constexpr int8_t kParamOff = 2;

// `count` consecutive parameters from firstParameter carry the members
// from firstMember on; transmit is the Transmit state of their rows (the
// other four are on).
struct ParamSpan {
    uint16_t firstParameter;
    uint16_t firstMember;
    uint16_t count;
    int8_t transmit = kParamOn;
};

// The attribute rows of the spans, a row per member in span order, with the
// member's type and length. Members missing from the table get no row.
std::vector<EcrAttrRow> BuildParamRows(const CMemberTable& members, const ParamSpan* spans, int count);

// One parameter set of a module.
struct ParamSetModule {
    int type;
    TableCreator creator;
    const CMemberTable* members;
    const ParamSpan* spans;
    int spanCount;
};

// Registers the set's creator, its register rows and the editor given
// (null: none, as in the portable tests). False when the type is no
// parameter set of the type table.
bool RegisterParamSet(const ParamSetModule& set, EcrEditorFactory editor);
