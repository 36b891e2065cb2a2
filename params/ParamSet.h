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
//  - for a set that a transmit sends as one register function (the type
//    table names it): the function's arguments as spans over the members
//    and its result rows;
// and registers them with one call, RegisterParamSet (RegisterParamSets for
// a module of several sets; two sets may share one member table and differ
// in their spans). The register's attribute rows are made from the spans
// and the member table, so a row always has its member's type and length.
#pragma once

#include <cstdint>
#include <new>
#include <vector>

#include "comm/FunctionValues.h"
#include "records/FieldDesc.h"
#include "records/MemberTable.h"
#include "records/OneRecordTable.h"
#include "records/TableTypes.h"

// Member rows of a parameter set (no caption, converted without a range
// check): a number of `type` and `length` bytes with its default.
constexpr MemberRow ParamNumber(uint16_t id, uint16_t offset, MemberType type, uint16_t length, int64_t def)
{
    MemberRow r{id, offset, type, length, 0};
    r.def = def;
    return r;
}
constexpr MemberRow ParamByte(uint16_t id, uint16_t offset, int64_t def = 0)
{
    return ParamNumber(id, offset, MT_BYTE, 1, def);
}
constexpr MemberRow ParamWord(uint16_t id, uint16_t offset, int64_t def = 0)
{
    return ParamNumber(id, offset, MT_WORD, 2, def);
}
constexpr MemberRow ParamDword(uint16_t id, uint16_t offset, int64_t def = 0)
{
    return ParamNumber(id, offset, MT_DWORD, 4, def);
}
// A rate or share with two implied decimals (10.00 % is 1000).
constexpr MemberRow ParamDec2(uint16_t id, uint16_t offset, int64_t def = 0)
{
    return ParamNumber(id, offset, MT_DEC2, 2, def);
}
// Signed 64-bit numbers with four implied decimals: an amount, a quantity.
constexpr MemberRow ParamAmount(uint16_t id, uint16_t offset, int64_t def = 0)
{
    return ParamNumber(id, offset, MT_AMOUNT, 8, def);
}
constexpr MemberRow ParamQuantity(uint16_t id, uint16_t offset, int64_t def = 0)
{
    return ParamNumber(id, offset, MT_QUANTITY, 8, def);
}
// `length` bytes taken as they come (zeros by default).
constexpr MemberRow ParamBytes(uint16_t id, uint16_t offset, uint16_t length)
{
    return MemberRow{id, offset, MT_RAW, length, 0};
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

// The attribute state of every byte of a function's rows.
constexpr int8_t kFunctionOn = 1;

// A function result kept in no member (the function's status, a u16 that is
// 0 on success, is the usual one).
constexpr EcrAttrRow FunctionResultRow(uint16_t fieldId, uint16_t type, uint16_t length)
{
    return EcrAttrRow{fieldId, kResultNoMember, type, length, 1,
                      kFunctionOn, kFunctionOn, kFunctionOn, kFunctionOn, kFunctionOn};
}
constexpr EcrAttrRow kFunctionStatusRow = FunctionResultRow(0, MT_WORD, 2);

// The argument rows of a function: a row per member of the spans, in span
// order, the field id being the span's firstParameter + k (transmit states
// of the spans are not used: every byte is kFunctionOn).
std::vector<EcrAttrRow> BuildFunctionRows(const CMemberTable& members, const ParamSpan* spans, int count);

// One parameter set of a module.
struct ParamSetModule {
    int type;
    TableCreator creator;
    const CMemberTable* members;
    const ParamSpan* spans;
    int spanCount;
    // The register function of a transmit, for a type the type table gives
    // one: its argument spans (field ids from 0) and its result rows.
    const ParamSpan* transmitSpans = nullptr;
    int transmitSpanCount = 0;
    const EcrAttrRow* transmitResults = nullptr;
    int transmitResultCount = 0;
};

// Registers the sets' creators, their register rows and the editor given
// (null: none, as in the portable tests) in one call. False, and nothing
// registered, when a type is no parameter set of the type table, a set has
// no member table, or its function rows do not match the type table's
// function (none given for a type with one, some for a type without one, or
// other counts than the type table's).
bool RegisterParamSets(const ParamSetModule* sets, int count, EcrEditorFactory editor);
inline bool RegisterParamSet(const ParamSetModule& set, EcrEditorFactory editor)
{
    return RegisterParamSets(&set, 1, editor);
}
