// Record members as data.
//
// A record type is described by one static table of MemberRow, a row per
// member: its id, where its bytes lie in the record's byte image, its
// MemberType and length, the rule by which SetMember takes a value, the
// limits, the default, the caption and flags. The image holds every member
// in its member-value form (little-endian numbers, texts NUL-padded to their
// length with no terminator), except that texts are held in Windows
// characters; member values carry them in the register's characters.
//
// CMemberTable answers GetMember / SetMember / GetKey / SetKey / defaults
// over an image; CMemberRecord is a CRecord whose members are those of a
// member table (the named record classes of the table modules derive from
// it and add only named accessors); CTableRecord is the generic record that
// holds its image in the same allocation. Tables describe their members
// once: CRecordTable::UseMemberTable builds the field descriptors from the
// rows and lets the data file load and save the images nearly as bulk
// copies (records/DataFile.cpp).
//
// What fits in a row, without special cases in the core:
//  - a member without a descriptor (MF_NO_DESC): its bytes are in the image
//    (at their default, copied by CopyImageFrom with the rest of the record)
//    but GetMember and SetMember answer RC_NO_ATTRIBUTE and no file or
//    transfer carries it;
//  - a member that files must not keep (MF_NOT_IN_FILE: passwords typed for
//    the register): files carry zeros in its place;
//  - a range known only at run time (a register model's limit): rangeFn;
//  - the tab of a parameter set's dialog: page;
//  - the register's field ids where they differ from the member ids: the
//    table's FieldMapRange list;
//  - defaults that depend on the language or on the key: the table's
//    MemberTableHooks (run after the rows' own defaults, and after SetKey);
//  - a member kept divided by a factor (GetMember answers it multiplied):
//    ScaledMember, rule MR_SCALED;
//  - a member that takes only some values: ValueSetMember, MR_VALUE_SET;
//  - a value that sets several members from its bits and is never read:
//    PackedMember, MR_PACKED (a row without bytes and without descriptor);
//  - two names of the same bytes: AliasMember, flag MF_ALIAS.
// Files carry every member as GetMember answers it and load every value as
// SetMember takes it; the bulk copies serve only the rules that keep the
// bytes as they come (GetsImageBytes, MR_CONVERT and MR_RANGE on load).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "records/FieldDesc.h"
#include "records/MemberValue.h"
#include "records/RecordTable.h"
#include "records/ResultCodes.h"

// How SetMember takes a value offered for a member.
using MemberRule = uint8_t;
enum : MemberRule {
    // Converted to the member's type by its reader (ValueToByte,
    // ValueToInt32, ValueToText, ...) and stored with no check: a byte
    // member takes the converted value's low byte. Report counters, and
    // members that only the register validation checks.
    MR_CONVERT = 0,
    // Checked with ValidateValue(type, value, min, max) first (both 0: the
    // form only); a value that fails leaves the member as it was and its
    // code is the answer.
    MR_RANGE = 1,
    // A text of exactly the member's length (a date or time of six
    // digits): any other length answers 1 and leaves the member as it was.
    MR_EXACT_TEXT = 2,
    // A number kept divided by its row's scale: GetMember answers the kept
    // number times the scale (saturating), SetMember converts the value as
    // MR_CONVERT does and keeps it divided by the scale (toward zero). Only
    // members of eight bytes (amounts, quantities), so that the answer fits.
    MR_SCALED = 3,
    // One of the row's values (a byte that takes 0-3 or 255): a value of
    // the wrong form answers RC_BAD_VALUE, any other number RC_OUT_OF_RANGE;
    // either leaves the member as it was.
    MR_VALUE_SET = 4,
    // A value that only SetMember takes, spread over other members: each
    // part member takes its bits of the number. The row has no bytes and no
    // descriptor (GetMember answers RC_NO_ATTRIBUTE, files never carry it),
    // but a file that names it is read through it.
    MR_PACKED = 5,
};

using MemberFlags = uint8_t;
enum : MemberFlags {
    MF_NO_DESC = 0x01,       // no descriptor, no member access; the record keeps the bytes
    MF_NOT_IN_FILE = 0x02,   // data files carry zeros in its place
    // The member names bytes another row names (a second name of the same
    // data): it lies inside one ordinary row, has no default of its own and
    // changes that row's bytes when set.
    MF_ALIAS = 0x04,
};

// A part of an MR_PACKED member: `bits` bits from bit `shift` of the value
// go to member `id`.
struct MemberPart {
    uint16_t id;
    uint8_t shift;
    uint8_t bits;
};

// Limits known only at run time; false: no range (the form only).
using MemberRangeFn = bool (*)(int64_t& min, int64_t& max);

struct MemberRow {
    uint16_t id;
    uint16_t offset;          // first byte in the image
    MemberType type;
    uint16_t length;          // bytes of the value (and of the image span)
    uint32_t caption;         // string id of the caption
    MemberRule rule = MR_CONVERT;
    int64_t min = 0;          // MR_RANGE limits (texts: length, barcodes: digits)
    int64_t max = 0;
    int64_t def = 0;          // default of a number
    const char* defText = nullptr;   // default of a text (Windows characters)
    MemberFlags flags = 0;
    uint8_t page = 0;         // tab of a parameter set's dialog
    uint32_t extra = 0;       // display hint of the descriptor (100 + n: n decimals)
    MemberRangeFn rangeFn = nullptr;
    int64_t scale = 1;                  // MR_SCALED
    const int64_t* values = nullptr;    // MR_VALUE_SET: the values taken
    const MemberPart* parts = nullptr;  // MR_PACKED: where the bits go
    uint8_t count = 0;                  // of values or parts
};

// Rows with a rule beyond the first three, built from a plain row.
constexpr MemberRow ScaledMember(MemberRow r, int64_t scale)
{
    r.rule = MR_SCALED;
    r.scale = scale;
    return r;
}
template <size_t N>
constexpr MemberRow ValueSetMember(MemberRow r, const int64_t (&values)[N])
{
    r.rule = MR_VALUE_SET;
    r.values = values;
    r.count = static_cast<uint8_t>(N);
    return r;
}
template <size_t N>
constexpr MemberRow PackedMember(uint16_t id, const MemberPart (&parts)[N], MemberType type = MT_BYTE)
{
    MemberRow r{id, 0, type, 0, 0};
    r.rule = MR_PACKED;
    r.parts = parts;
    r.count = static_cast<uint8_t>(N);
    return r;
}
constexpr MemberRow AliasMember(MemberRow r)
{
    r.flags = static_cast<MemberFlags>(r.flags | MF_ALIAS);
    return r;
}
// Whether GetMember answers the member's own bytes (texts converted to the
// register's characters), so that a file may take them as they are kept.
constexpr bool GetsImageBytes(MemberRule rule)
{
    return rule != MR_SCALED && rule != MR_PACKED;
}

// Register field ids firstField..lastField carry the members
// firstField + memberDelta.. (other fields carry the member of their own id).
struct FieldMapRange {
    uint16_t firstField;
    uint16_t lastField;
    int16_t memberDelta;
};

struct MemberTableHooks {
    // After the rows' defaults: defaults that depend on the language number
    // or other run-time state.
    void (*defaults)(uint8_t* image) = nullptr;
    // After SetKey stored the key: members derived from it.
    void (*keySet)(uint8_t* image, uint32_t key) = nullptr;
};

constexpr uint16_t kNoKeyMember = 0xFFFF;

// Every live member table has a slot (more than kMemberTableSlots tables at
// once get kNoMemberSlot and make no generic records).
class CMemberTable;
constexpr uint16_t kMemberTableSlots = 4096;
constexpr uint16_t kNoMemberSlot = 0xFFFF;
extern const CMemberTable* g_memberTableSlots[kMemberTableSlots];

class CMemberTable {
public:
    // rows: the member rows (any order; ids unique); imageSize: bytes of a
    // record's image (0: the end of the last member); keyMember: the id of
    // the key member (kNoKeyMember for single-record tables).
    CMemberTable(const MemberRow* rows, int count, uint16_t keyMember, uint16_t imageSize = 0,
                 MemberTableHooks hooks = {}, const FieldMapRange* map = nullptr, int mapCount = 0);
    template <size_t N>
    CMemberTable(const MemberRow (&rows)[N], uint16_t keyMember, MemberTableHooks hooks = {})
        : CMemberTable(rows, static_cast<int>(N), keyMember, 0, hooks)
    {
    }
    ~CMemberTable();
    CMemberTable(const CMemberTable&) = delete;
    CMemberTable& operator=(const CMemberTable&) = delete;

    int Count() const { return static_cast<int>(m_rows.size()); }
    const MemberRow& Row(int index) const { return m_rows[static_cast<size_t>(index)]; }
    // The row of a member id, or null.
    const MemberRow* Find(uint16_t id) const
    {
        return id < m_index.size() && m_index[id] >= 0 ? &m_rows[static_cast<size_t>(m_index[id])] : nullptr;
    }
    // The row SetMember serves (not MF_NO_DESC), or null. GetMember serves
    // the same rows but MR_PACKED ones; the descriptors are those it serves.
    const MemberRow* FindAccessible(uint16_t id) const
    {
        const MemberRow* r = Find(id);
        return r && !(r->flags & MF_NO_DESC) ? r : nullptr;
    }
    static bool HasDescriptor(const MemberRow& r) { return !(r.flags & MF_NO_DESC) && r.rule != MR_PACKED; }
    uint16_t ImageSize() const { return m_nImageSize; }
    const MemberRow* KeyRow() const { return m_pKey; }
    // Index of the table among all live member tables (for CTableRecord).
    uint16_t Slot() const { return m_nSlot; }
    static const CMemberTable* FromSlot(uint16_t slot) { return g_memberTableSlots[slot]; }

    // False when a row lies outside the image or is empty, two rows overlap
    // (an alias must lie inside one ordinary row instead), a number has a
    // length its type cannot hold, an id repeats, the key is not a byte,
    // word or double word, or a rule lacks what it needs (a scale of at
    // least 2 on an eight-byte number, values, parts naming number members
    // of the table; a packed row has no bytes).
    bool CheckLayout() const;

    // The descriptor rows (every row with HasDescriptor), in row order.
    std::vector<FieldDefRow> DescriptorRows() const;
    // The member of a register field and back.
    uint16_t MemberOfField(uint16_t fieldId) const;
    uint16_t FieldOfMember(uint16_t memberId) const;
    bool IsKeptInFile(uint16_t id) const
    {
        const MemberRow* r = Find(id);
        return !r || !(r->flags & MF_NOT_IN_FILE);
    }

    // ---- operations on an image of ImageSize() bytes ----
    void FillDefaults(uint8_t* image) const;
    ResultCode Get(const uint8_t* image, uint16_t id, MemberValue* out) const;
    ResultCode Set(uint8_t* image, uint16_t id, const MemberValue& value) const;
    // The key widened (RC_NOT_SUPPORTED when there is no key member); SetKey
    // stores as many low bytes as the key member holds, then runs the hook.
    uint32_t GetKey(const uint8_t* image) const
    {
        if (!m_pKey)
            return RC_NOT_SUPPORTED;
        const uint8_t* p = image + m_pKey->offset;
        uint32_t key = 0;
        for (uint16_t i = 0; i < m_pKey->length && i < 4; ++i)
            key |= static_cast<uint32_t>(p[i]) << (8 * i);
        return key;
    }
    ResultCode SetKey(uint8_t* image, uint32_t key) const;
    // Typed access for named accessors, on the bytes as kept (an MR_SCALED
    // member unscaled, no rule checked): numbers widened (amounts and
    // quantities signed, the rest unsigned), texts in Windows characters.
    int64_t GetNumber(const uint8_t* image, uint16_t id) const;
    void SetNumber(uint8_t* image, uint16_t id, int64_t value) const;
    std::string GetText(const uint8_t* image, uint16_t id) const;
    void SetText(uint8_t* image, uint16_t id, const std::string& text) const;

private:
    // An MR_SCALED member as GetMember answers it.
    static int64_t ScaleUp(const MemberRow& r, const uint8_t* image);

    std::vector<MemberRow> m_rows;
    std::vector<int16_t> m_index;   // row index by member id, -1: none
    std::vector<uint8_t> m_defaults;
    std::vector<FieldMapRange> m_map;
    const MemberRow* m_pKey = nullptr;
    MemberTableHooks m_hooks;
    uint16_t m_nImageSize = 0;
    uint16_t m_nSlot = 0;
    friend class CTableRecord;
    mutable void* m_pPool = nullptr;   // where its generic records live
};

// Stores a number's low `length` bytes little-endian / reads them back
// (signed types sign-extended).
void StoreMemberNumber(uint8_t* dst, uint16_t length, uint64_t value);
int64_t LoadMemberNumber(const uint8_t* src, uint16_t length, MemberType type);

// A record whose members are those of a member table over its image.
class CMemberRecord : public CRecord {
public:
    using CRecord::CRecord;

    virtual const CMemberTable& Members() const = 0;
    virtual uint8_t* Image() = 0;
    const uint8_t* Image() const { return const_cast<CMemberRecord*>(this)->Image(); }

    // Final: the data file reads and writes images directly, so a member
    // behaves as its row says and nothing else (behaviour beyond the rows
    // goes into the member table's hooks).
    ResultCode GetMember(uint16_t memberId, MemberValue* out) final
    {
        return Members().Get(Image(), memberId, out);
    }
    ResultCode SetMember(uint16_t memberId, MemberValue* value) final
    {
        return value ? Members().Set(Image(), memberId, *value) : RC_BAD_VALUE;
    }
    uint32_t GetKey() const final { return Members().GetKey(Image()); }
    ResultCode SetKey(uint32_t key) final { return Members().SetKey(Image(), key); }
    CMemberRecord* AsMemberRecord() final { return this; }

    int64_t Number(uint16_t id) const { return Members().GetNumber(Image(), id); }
    void SetNumber(uint16_t id, int64_t v) { Members().SetNumber(Image(), id, v); }
    std::string Text(uint16_t id) const { return Members().GetText(Image(), id); }
    void SetText(uint16_t id, const std::string& t) { Members().SetText(Image(), id, t); }
    // The whole image of another record of the same member table (members
    // without a descriptor included).
    bool CopyImageFrom(const CMemberRecord& other);
};

// A record with its image inside the object: the base of named record
// classes whose member table is fixed at compile time.
template <uint16_t ImageBytes>
class CImageRecord : public CMemberRecord {
public:
    CImageRecord(CRecordTable* owner, const CMemberTable& members) : CMemberRecord(owner), m_members(members)
    {
        members.FillDefaults(m_image);
    }
    const CMemberTable& Members() const override { return m_members; }
    uint8_t* Image() override { return m_image; }

private:
    const CMemberTable& m_members;
    uint8_t m_image[ImageBytes];
};

// The generic record: any member table, its image in the same allocation
// (no pointer, no second block: a table of a million records keeps little
// more than their images). Made only by Create, in a pool of records of the
// same size; deleted like any record.
class CTableRecord final : public CMemberRecord {
public:
    // Null when memory runs out. The image holds the table's defaults.
    static CTableRecord* Create(CRecordTable* owner, const CMemberTable& members);
    // Up to n records into out; how many were made (fewer when memory runs out).
    static uint32_t CreateMany(CRecordTable* owner, const CMemberTable& members, uint32_t n, CRecord** out);
    static void operator delete(void* p);

    const CMemberTable& Members() const override { return *CMemberTable::FromSlot(m_nSlot); }
    uint8_t* Image() override { return reinterpret_cast<uint8_t*>(this) + sizeof(CTableRecord); }

private:
    CTableRecord(CRecordTable* owner, uint16_t slot) : CMemberRecord(owner), m_nSlot(slot) {}
    uint16_t m_nSlot;
};
