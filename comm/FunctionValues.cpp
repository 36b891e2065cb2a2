/*
 * Packs and reads lists of typed values laid back to back, each a four-byte head (type, then
 * length, low byte first) followed by its bytes. AppendLinkValue extends a list and
 * CLinkValueReader walks one; the argument, result and directory functions are built on them.
 * Lists of several values are checked whole before anything is taken from them, so a damaged tail
 * leaves the record and the outputs untouched.
 */
#include "comm/FunctionValues.h"

#include "records/FieldDesc.h"
#include "records/MemberValue.h"
#include "records/RecordTable.h"
#include "records/ResultCodes.h"

#include <cstring>

#include "framework/SecureWipe.h"

namespace {

constexpr size_t kValueHead = 4;   // u16 type, u16 length

uint16_t LoadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void StoreU16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// Reads count values; false when one of them runs past the list.
bool CheckValues(int count, const uint8_t* buffer, size_t size)
{
    // A negative count would skip the loop and pass as a sound list; a count of zero is sound.
    if (count < 0)
        return false;
    CLinkValueReader in(buffer, size);
    LinkValueRef v;
    for (int i = 0; i < count; ++i) {
        if (!in.Next(&v))
            return false;
    }
    return true;
}

} // namespace

bool CLinkValueReader::Next(LinkValueRef* value)
{
    // The size test comes first because m_size - kValueHead is unsigned and would wrap for a list
    // shorter than one head.
    if (!m_ok || !m_list || m_size < kValueHead || m_pos > m_size - kValueHead) {
        m_ok = false;
        return false;
    }
    const uint8_t* head = m_list + m_pos;
    const uint16_t length = LoadU16(head + 2);
    // Compares with what is left instead of adding to m_pos: at position 1490 of 1500, 6 bytes
    // remain after the head, so a length of 7 fails.
    if (length > m_size - m_pos - kValueHead) {
        m_ok = false;
        return false;
    }
    value->type = LoadU16(head);
    value->length = length;
    value->bytes = head + kValueHead;
    m_pos += kValueHead + length;
    return true;
}

bool AppendLinkValue(uint8_t* buffer, size_t size, size_t* used, uint16_t type, uint16_t length,
                     const uint8_t* bytes)
{
    // Testing *used first keeps size - *used from wrapping.
    if (*used > size || kValueHead + length > size - *used)
        return false;
    uint8_t* p = buffer + *used;
    StoreU16(p, type);
    StoreU16(p + 2, length);
    // Null bytes with a length are written as zeros, so the list still agrees with its head and
    // the next value stays findable.
    if (length && bytes)
        std::memcpy(p + kValueHead, bytes, length);
    else if (length)
        std::memset(p + kValueHead, 0, length);
    *used += kValueHead + length;
    return true;
}

bool PackFunctionArgValues(CRecord& record, const CFieldAttrList& arguments, int* count,
                           uint8_t* buffer, size_t size)
{
    size_t used = 0;
    bool fits = true;
    const int n = arguments.GetCount();
    for (int i = 0; i < n; ++i) {
        const CFieldAttrDesc* d = arguments.GetAt(i);
        CMemberValueBuf value;
        if (record.GetMember(d->GetMemberId(), &value) != RC_OK || value.type < 0) {
            value.Reset();
            value.type = static_cast<int16_t>(d->GetType());
        }
        // After the first value that does not fit, none is tried again, even a shorter one, so the
        // buffer holds an unbroken run from the first argument. The loop still goes on to fetch
        // and wipe the rest.
        if (fits)
            fits = AppendLinkValue(buffer, size, &used, static_cast<uint16_t>(value.type), value.length,
                                   value.data);
        // The member's copy is freed cleared (an argument may be a password).
        if (value.data && value.length)
            SecureWipe(value.data, value.length);
    }
    if (count)
        *count = n;
    return fits;
}

int GetFunctionResultValue(int count, const uint8_t* buffer, size_t size)
{
    if (count <= 0)
        return kNoFunctionResult;
    CLinkValueReader in(buffer, size);
    LinkValueRef v;
    if (!in.Next(&v) || v.type != MT_WORD || v.length != 2)
        return kNoFunctionResult;
    return LoadU16(v.bytes);
}

int UnpackFunctionResultValues(CRecord& record, const CFieldAttrList& results, int count,
                               const uint8_t* buffer, size_t size)
{
    if (!CheckValues(count, buffer, size))
        return kNoFunctionResult;
    CLinkValueReader in(buffer, size);
    LinkValueRef v;
    // Stopping at 0xFFFF keeps the cast from wrapping, which would match value 65536 to field id 0
    // again.
    for (int i = 0; i < count && i <= 0xFFFF && in.Next(&v); ++i) {
        const CFieldAttrDesc* d = results.FindById(static_cast<uint16_t>(i));
        if (!d || d->GetMemberId() == kResultNoMember)
            continue;
        CMemberValueBuf copy;
        if (!FillMemberValue(copy, v.type, v.length, v.bytes, v.length))
            continue;
        record.SetMember(d->GetMemberId(), &copy);
    }
    return RC_OK;
}

bool GetDirectoryValues(int count, const uint8_t* buffer, size_t size, const uint8_t** data,
                        size_t* length)
{
    // Once this check has passed, the Next calls below cannot fail, so their results are not
    // tested.
    if (count < 1 || !CheckValues(count, buffer, size))
        return false;
    CLinkValueReader in(buffer, size);
    LinkValueRef first;
    in.Next(&first);
    // A two-byte value 0 ends at offset 6, so the directory starts there; with a count of 1 its
    // length is 0.
    const size_t start = in.Offset();
    LinkValueRef v;
    for (int i = 1; i < count; ++i)
        in.Next(&v);
    *data = buffer + start;
    *length = in.Offset() - start;
    return true;
}

bool ReadsParameterFirst(const MemberValue& value)
{
    return !(value.type == MT_RAW && value.length >= kLongRawParameter);
}

bool IsSameParameterValue(const LinkValueRef& registerValue, const MemberValue& value)
{
    // A negative type is refused before the cast, since -1 would become 65535 and could equal a
    // register type.
    if (value.type < 0 || registerValue.type != static_cast<uint16_t>(value.type) ||
        registerValue.length != value.length)
        return false;
    return value.length == 0 ||
           (registerValue.bytes && value.data &&
            std::memcmp(registerValue.bytes, value.data, value.length) == 0);
}
