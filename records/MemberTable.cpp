/*
 * Reads and writes record members as spans of a byte image, led by a table of rows. The
 * constructor indexes the rows by id, prepares one default image and claims a global slot. Get and
 * Set find the row, apply its rule and convert between image bytes and member values, while
 * GetNumber, SetText and their like work on the kept bytes with no rule. Generic records store
 * just the slot number and find their table through it, so a table has to outlive its records.
 */
#include "records/MemberTable.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>

#include "records/CharTable.h"
#include "records/RecordPool.h"


namespace {

// Guards claiming and releasing slots; FromSlot reads the array without it.
std::mutex g_slotsLock;

bool IsSignedType(MemberType type)
{
    return type == MT_AMOUNT || type == MT_QUANTITY;
}

// An amount or quantity as an MR_SCALED row keeps it: divided by the
// scale, toward zero (other rows: unchanged).
uint64_t Scaled(const MemberRow& r, int64_t value)
{
    return static_cast<uint64_t>(r.rule == MR_SCALED ? value / r.scale : value);
}

size_t TextLength(const uint8_t* p, size_t n)
{
    // A text that fills its member has no NUL, so the full length is the answer then.
    const void* nul = std::memchr(p, 0, n);
    return nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - p) : n;
}

} // namespace

void StoreMemberNumber(uint8_t* dst, uint16_t length, uint64_t value)
{
    // Bytes past the eighth are zeroed, since shifting a 64-bit value by 64 or more is undefined.
    for (uint16_t i = 0; i < length; ++i)
        dst[i] = i < 8 ? static_cast<uint8_t>(value >> (8 * i)) : 0;
}

int64_t LoadMemberNumber(const uint8_t* src, uint16_t length, MemberType type)
{
    uint64_t v = 0;
    const uint16_t n = length < 8 ? length : 8;
    for (uint16_t i = 0; i < n; ++i)
        v |= static_cast<uint64_t>(src[i]) << (8 * i);
    // Copies the sign bit upward: an amount kept in two bytes as FE FF loads as 0xFFFE and becomes
    // -2. Eight bytes need no extension, and the shift by 64 would be undefined.
    if (IsSignedType(type) && n > 0 && n < 8 && (src[n - 1] & 0x80))
        v |= ~uint64_t{0} << (8 * n);
    return static_cast<int64_t>(v);
}

// ---------------------------------------------------------------- CMemberTable

const CMemberTable* g_memberTableSlots[kMemberTableSlots] = {};

// The rows are copied, but the default texts, value lists and part lists they point to are not, so
// those must live as long as the table.
CMemberTable::CMemberTable(const MemberRow* rows, int count, uint16_t keyMember, uint16_t imageSize,
                           MemberTableHooks hooks, const FieldMapRange* map, int mapCount)
    : m_rows(rows, rows + (count > 0 ? count : 0)), m_hooks(hooks)
{
    size_t end = 0;
    uint16_t maxId = 0;
    for (const MemberRow& r : m_rows) {
        end = std::max<size_t>(end, static_cast<size_t>(r.offset) + r.length);
        maxId = std::max(maxId, r.id);
    }
    // A size of 0 means the end of the furthest row, capped at what 16 bits hold.
    m_nImageSize = imageSize ? imageSize : static_cast<uint16_t>(std::min<size_t>(end, 0xFFFF));
    // One entry per id up to the largest, so sparse high ids cost memory but a lookup stays a
    // single access. When an id repeats, the later row wins.
    m_index.assign(m_rows.empty() ? 0 : static_cast<size_t>(maxId) + 1, -1);
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_index[m_rows[i].id] = static_cast<int16_t>(i);
    // Points into m_rows, which must therefore not grow or be reordered after this.
    m_pKey = keyMember == kNoKeyMember ? nullptr : Find(keyMember);
    if (map && mapCount > 0)
        m_map.assign(map, map + mapCount);

    // Needs the finished index, because SetText looks its row up by id. Bytes no default covers
    // stay zero.
    m_defaults.assign(m_nImageSize, 0);
    for (const MemberRow& r : m_rows) {
        if (r.length == 0 || static_cast<size_t>(r.offset) + r.length > m_nImageSize || (r.flags & MF_ALIAS))
            continue;   // a packed row, an alias or a broken row (CheckLayout tells): no default
        if (r.type == MT_TEXT)
            SetText(m_defaults.data(), r.id, r.defText ? r.defText : "");
        else if (r.type != MT_RAW)
            StoreMemberNumber(m_defaults.data() + r.offset, r.length, static_cast<uint64_t>(r.def));
    }

    // Takes the first free slot. If all are taken the table still serves images, but CreateMany
    // refuses to make records for it.
    std::lock_guard<std::mutex> guard(g_slotsLock);
    m_nSlot = kNoMemberSlot;
    for (uint16_t i = 0; i < kMemberTableSlots; ++i) {
        if (!g_memberTableSlots[i]) {
            g_memberTableSlots[i] = this;
            m_nSlot = i;
            break;
        }
    }
}

CMemberTable::~CMemberTable()
{
    std::lock_guard<std::mutex> guard(g_slotsLock);
    // The slot may go to the next table constructed, and a leftover record would then read its
    // image by that table's rows.
    if (m_nSlot < kMemberTableSlots && g_memberTableSlots[m_nSlot] == this)
        g_memberTableSlots[m_nSlot] = nullptr;
}

// Checks each row by itself first, sorting ordinary rows from aliases, and then compares the
// spans. The key type is checked last.
bool CMemberTable::CheckLayout() const
{
    std::vector<const MemberRow*> byOffset, aliases;
    auto isNumber = [](const MemberRow* r) {
        return r && r->rule != MR_PACKED && r->type != MT_TEXT && r->type != MT_RAW;
    };
    for (const MemberRow& r : m_rows) {
        // Find answers the last row with an id, so an earlier row with the same id does not find
        // itself.
        if (Find(r.id) != &r)
            return false;   // the id repeats
        if (r.rule == MR_PACKED) {
            // No bytes of its own; every part a number member of the table.
            if (r.length != 0 || !r.parts || r.count == 0 || (r.flags & MF_ALIAS))
                return false;
            for (uint8_t i = 0; i < r.count; ++i) {
                const MemberPart& part = r.parts[i];
                // At most 63 bits in all keeps the shift and the mask in Set well defined.
                if (!isNumber(Find(part.id)) || part.bits == 0 || part.shift + part.bits > 63)
                    return false;
            }
            continue;
        }
        if (r.length == 0 || static_cast<size_t>(r.offset) + r.length > m_nImageSize)
            return false;
        uint16_t width = NumberTypeWidth(r.type);
        if (r.type != MT_TEXT && r.type != MT_RAW && (width == 0 || r.length > width))
            return false;
        if (r.rule == MR_SCALED && (r.scale < 2 || r.length != 8 || !isNumber(&r)))
            return false;
        if (r.rule == MR_VALUE_SET && (!r.values || r.count == 0 || !isNumber(&r)))
            return false;
        (r.flags & MF_ALIAS ? aliases : byOffset).push_back(&r);
    }
    std::sort(byOffset.begin(), byOffset.end(),
              [](const MemberRow* a, const MemberRow* b) { return a->offset < b->offset; });
    // After the sort, comparing neighbours is enough: if each row ends before the next begins, no
    // two rows further apart can meet.
    for (size_t i = 1; i < byOffset.size(); ++i)
        if (byOffset[i - 1]->offset + byOffset[i - 1]->length > byOffset[i]->offset)
            return false;
    // An alias lies inside one ordinary row.
    for (const MemberRow* a : aliases) {
        // An alias that straddles two adjacent rows fails, even though every byte of it is
        // covered.
        bool inside = false;
        for (const MemberRow* r : byOffset)
            inside = inside || (a->offset >= r->offset && a->offset + a->length <= r->offset + r->length);
        if (!inside)
            return false;
    }
    return !m_pKey || (m_pKey->type == MT_BYTE || m_pKey->type == MT_WORD || m_pKey->type == MT_DWORD);
}

std::vector<FieldDefRow> CMemberTable::DescriptorRows() const
{
    std::vector<FieldDefRow> out;
    for (const MemberRow& r : m_rows)
        if (HasDescriptor(r))
            out.push_back(FieldDefRow{r.id, r.type, r.length, r.caption, 1, r.extra});
    return out;
}

uint16_t CMemberTable::MemberOfField(uint16_t fieldId) const
{
    // The first matching range decides. With fields 100 to 109 and a delta of -90, field 105 is
    // member 15.
    for (const FieldMapRange& m : m_map)
        if (fieldId >= m.firstField && fieldId <= m.lastField)
            return static_cast<uint16_t>(fieldId + m.memberDelta);
    return fieldId;
}

uint16_t CMemberTable::FieldOfMember(uint16_t memberId) const
{
    for (const FieldMapRange& m : m_map) {
        // Computed as int because the difference can be negative. Member 15 with delta -90 gives
        // field 105 again, and the range test rejects members that other fields carry.
        int field = memberId - m.memberDelta;
        if (field >= m.firstField && field <= m.lastField)
            return static_cast<uint16_t>(field);
    }
    return memberId;
}

void CMemberTable::FillDefaults(uint8_t* image) const
{
    if (m_nImageSize)
        std::memcpy(image, m_defaults.data(), m_nImageSize);
    // Runs after the copy, so that the hook's values replace the rows' defaults.
    if (m_hooks.defaults)
        m_hooks.defaults(image);
}

ResultCode CMemberTable::Get(const uint8_t* image, uint16_t id, MemberValue* out) const
{
    const MemberRow* r = FindAccessible(id);
    // A packed row has no bytes to read.
    if (!r || r->rule == MR_PACKED)
        return RC_NO_ATTRIBUTE;
    if (!out)
        return RC_BAD_VALUE;
    if (!FillMemberValue(*out, r->type, r->length, image + r->offset, r->length))
        return RC_NO_MEMORY;
    // The kept number was copied above; the multiplied one now takes its place in the same bytes.
    if (r->rule == MR_SCALED)
        StoreMemberNumber(out->data, r->length, static_cast<uint64_t>(ScaleUp(*r, image)));
    // The text up to its first NUL, NUL-padded, in register characters.
    if (r->type == MT_TEXT && out->length) {
        size_t n = TextLength(out->data, out->length);
        std::memset(out->data + n, 0, out->length - n);
        PcToEcrText(reinterpret_cast<char*>(out->data), out->length);
    }
    return RC_OK;
}

int64_t CMemberTable::ScaleUp(const MemberRow& r, const uint8_t* image)
{
    const int64_t kept = LoadMemberNumber(image + r.offset, r.length, r.type);
    // Tested before multiplying, as signed overflow is undefined. With scale 10 the limit is
    // 922337203685477580; one more would already exceed the type, so the answer saturates.
    const int64_t limit = std::numeric_limits<int64_t>::max() / r.scale;
    if (kept > limit)
        return std::numeric_limits<int64_t>::max();
    if (kept < -limit)
        return std::numeric_limits<int64_t>::min();
    return kept * r.scale;
}

// Rules that can refuse a value do so before any byte is written, so a failed call leaves the
// image unchanged.
ResultCode CMemberTable::Set(uint8_t* image, uint16_t id, const MemberValue& v) const
{
    const MemberRow* r = FindAccessible(id);
    if (!r)
        return RC_NO_ATTRIBUTE;
    if (r->rule == MR_RANGE) {
        int64_t min = r->min, max = r->max;
        // A range function replaces the row's limits; when it answers false, both become 0 and
        // just the form is checked.
        if (r->rangeFn && !r->rangeFn(min, max))
            min = max = 0;
        ResultCode rc = ValidateValue(r->type, v, min, max);
        if (rc != RC_OK)
            return rc;
    } else if (r->rule == MR_VALUE_SET || r->rule == MR_PACKED) {
        int64_t number = 0;
        ResultCode rc = ValueToCheckedNumber(r->type, v, number);
        if (rc != RC_OK)
            return rc;
        if (r->rule == MR_PACKED) {
            // Each part takes its own bits: with parts of 4 bits from bit 0 and 3 bits from bit 4,
            // the value 0x53 stores 3 and 5. SetNumber skips the part rows' own rules, and bits no
            // part names are dropped.
            for (uint8_t i = 0; i < r->count; ++i) {
                const MemberPart& part = r->parts[i];
                const uint64_t mask = (uint64_t{1} << part.bits) - 1;
                SetNumber(image, part.id, static_cast<int64_t>((static_cast<uint64_t>(number) >> part.shift) & mask));
            }
            return RC_OK;
        }
        if (std::find(r->values, r->values + r->count, number) == r->values + r->count)
            return RC_OUT_OF_RANGE;
    }
    uint8_t* p = image + r->offset;
    switch (r->type) {
    // Made signed before the division, so that a negative amount is divided as a negative number.
    case MT_AMOUNT: StoreMemberNumber(p, r->length, Scaled(*r, static_cast<int64_t>(ValueToUInt64(v)))); break;
    case MT_QUANTITY: StoreMemberNumber(p, r->length, Scaled(*r, ValueToInt64(v))); break;
    case MT_DEC2: StoreMemberNumber(p, r->length, ValueToUInt16Dec2(v)); break;
    case MT_BYTE: StoreMemberNumber(p, r->length, ValueToByte(v)); break;
    case MT_WORD: StoreMemberNumber(p, r->length, ValueToUInt16(v)); break;
    case MT_DWORD: StoreMemberNumber(p, r->length, ValueToInt32(v)); break;
    case MT_BARCODE: {
        const uint64_t n = static_cast<uint64_t>(ValueToInt64Plain(v));
        StoreMemberNumber(p, r->length, r->rule == MR_SCALED ? n / static_cast<uint64_t>(r->scale) : n);
        break;
    }
    case MT_TEXT: {
        std::string text = ValueToText(v, true);
        // The length is that of the converted text, not of the value offered.
        if (r->rule == MR_EXACT_TEXT && text.size() != r->length)
            return RC_FAILED;
        SetText(image, id, text);
        break;
    }
    case MT_RAW: {
        // A shorter value is padded with zeros, a longer one is cut, and a null data pointer
        // clears the member.
        size_t n = v.data ? std::min<size_t>(v.length, r->length) : 0;
        if (n)
            std::memcpy(p, v.data, n);
        std::memset(p + n, 0, r->length - n);
        break;
    }
    default: return RC_NOT_SUPPORTED;
    }
    return RC_OK;
}

ResultCode CMemberTable::SetKey(uint8_t* image, uint32_t key) const
{
    if (!m_pKey)
        return RC_NOT_SUPPORTED;
    // A key wider than its member loses its high bytes: 0x1234 in a byte member reads back as
    // 0x34, while the hook still receives 0x1234.
    StoreMemberNumber(image + m_pKey->offset, m_pKey->length, key);
    if (m_hooks.keySet)
        m_hooks.keySet(image, key);
    return RC_OK;
}

int64_t CMemberTable::GetNumber(const uint8_t* image, uint16_t id) const
{
    const MemberRow* r = Find(id);
    // A packed row passes this test, but its length of 0 makes the answer 0, and SetNumber
    // likewise writes nothing.
    if (!r || r->type == MT_TEXT || r->type == MT_RAW)
        return 0;
    return LoadMemberNumber(image + r->offset, r->length, r->type);
}

void CMemberTable::SetNumber(uint8_t* image, uint16_t id, int64_t value) const
{
    const MemberRow* r = Find(id);
    if (r && r->type != MT_TEXT && r->type != MT_RAW)
        StoreMemberNumber(image + r->offset, r->length, static_cast<uint64_t>(value));
}

std::string CMemberTable::GetText(const uint8_t* image, uint16_t id) const
{
    const MemberRow* r = Find(id);
    if (!r || r->type != MT_TEXT)
        return std::string();
    const uint8_t* p = image + r->offset;
    return std::string(reinterpret_cast<const char*>(p), TextLength(p, r->length));
}

void CMemberTable::SetText(uint8_t* image, uint16_t id, const std::string& text) const
{
    const MemberRow* r = Find(id);
    if (!r || r->type != MT_TEXT)
        return;
    uint8_t* p = image + r->offset;
    size_t n = std::min<size_t>(text.size(), r->length);
    // Cleared first, so that a shorter text leaves no tail of the old one. A text of the full
    // length is stored without a NUL.
    std::memset(p, 0, r->length);
    if (n)
        std::memcpy(p, text.data(), n);
}

// ---------------------------------------------------------------- records

bool CMemberRecord::CopyImageFrom(const CMemberRecord& other)
{
    // Compared by address: another table may lay out its image differently, even at the same size.
    if (&other.Members() != &Members())
        return false;
    // memmove allows a record to be copied onto itself.
    std::memmove(Image(), other.Image(), Members().ImageSize());
    return true;
}

void CTableRecord::operator delete(void* p)
{
    // The object was constructed in a pool slot, so its memory must go back to the pool and not to
    // the global heap.
    if (p)
        PoolFree(p);
}

CTableRecord* CTableRecord::Create(CRecordTable* owner, const CMemberTable& members)
{
    CRecord* r = nullptr;
    return CreateMany(owner, members, 1, &r) == 1 ? static_cast<CTableRecord*>(r) : nullptr;
}

uint32_t CTableRecord::CreateMany(CRecordTable* owner, const CMemberTable& members, uint32_t n, CRecord** out)
{
    // Without a slot number a record could not find its table again.
    if (members.Slot() == kNoMemberSlot || !out)
        return 0;
    // Fetched on first use and kept. Each block holds the object and then its image, which is
    // where Image() looks for it.
    if (!members.m_pPool)
        members.m_pPool = GetRecordPool(sizeof(CTableRecord) + members.ImageSize());
    uint32_t made = 0;
    while (made < n) {
        void* slots[64];
        // Allocates in batches of at most 64: 150 records are made as 64, 64 and 22.
        const size_t want = std::min<size_t>(n - made, 64);
        const size_t got = PoolAllocMany(static_cast<RecordPool*>(members.m_pPool), want, slots);
        for (size_t i = 0; i < got; ++i) {
            auto* r = new (slots[i]) CTableRecord(owner, members.Slot());
            // The constructor sets just the owner and slot, so the image bytes are undefined until
            // this fills them.
            members.FillDefaults(r->Image());
            out[made++] = r;
        }
        // A short batch means the pool could give no more. The records already in out stay valid
        // and are counted in the result.
        if (got < want)
            break;
    }
    return made;
}
