/*
 * Converts between table records and the byte blocks exchanged with the register. BlockMembers
 * picks the elements and their lengths, and both directions lay out values by that vector alone,
 * since a block carries no member ids. PackRecord fits each value with FitBlockValue and writes
 * the heads last; UnpackRecords walks a block by its stride, creating, filling and then inserting
 * one record at a time. No state is kept between calls, so the caller loops over the blocks and
 * must pass the vector that matches the lengths agreed with the register.
 */
#include "comm/RecordBlocks.h"

#include <cstring>

#include "records/FieldDesc.h"
#include "records/MemberValue.h"
#include "records/ProgressSeam.h"
#include "records/RecordTable.h"

namespace {

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void Put16(uint8_t* p, size_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void Put32(uint8_t* p, uint32_t v)
{
    Put16(p, v & 0xFFFFu);
    Put16(p + 2, v >> 16);
}

constexpr uint16_t kKeyMember = 0;

bool IsNumberType(int type)
{
    // Relies on the order of the MT_ values: a type placed between MT_AMOUNT and MT_DWORD counts
    // as a number, which FitBlockValue may refuse instead of cutting.
    return (type >= MT_AMOUNT && type <= MT_DWORD) || type == MT_BARCODE;
}

bool IsSignedType(int type) { return type == MT_AMOUNT || type == MT_QUANTITY; }

// The received key's first bytes, little-endian, for the log.
uint32_t KeyAsReceived(const uint8_t* bytes, size_t length)
{
    // Bytes 2A 01 give 0x012A = 298; a longer key is cut to its low four bytes.
    uint32_t key = 0;
    for (size_t i = 0; i < length && i < 4; ++i)
        key |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    return key;
}

} // namespace

bool FitBlockValue(const MemberValue& value, uint16_t length, uint8_t* out)
{
    const size_t have = value.data ? value.length : 0;
    // At equal length nothing can be lost, so numbers take the plain copy too.
    if (have == length || !IsNumberType(value.type)) {
        std::memset(out, 0, length);
        if (have)
            std::memcpy(out, value.data, have < length ? have : length);
        return true;
    }
    // A little-endian number: the bytes above the value's are its sign.
    const bool negative = IsSignedType(value.type) && have && (value.data[have - 1] & 0x80);
    const uint8_t fill = negative ? 0xFF : 0;
    for (size_t i = 0; i < length; ++i)
        out[i] = i < have ? value.data[i] : fill;
    // Narrowed, the bytes left out must be sign only, and the sign must stay.
    for (size_t i = length; i < have; ++i)
        if (value.data[i] != fill)
            return false;
    // Amount 200 (C8 00) cut to one byte would read back as -56, so it is refused; -5 (FB FF) cut
    // to FB passes. At length 0 no sign byte is left, so only zero passes.
    if (length < have && IsSignedType(value.type) &&
        (length == 0 ? negative : ((out[length - 1] & 0x80) != 0) != negative))
        return false;
    return true;
}

std::vector<BlockMember> BlockMembers(const CFieldAttrList* members, bool transmit)
{
    std::vector<BlockMember> out;
    for (int i = 0; members && i < members->GetCount(); ++i) {
        const CFieldAttrDesc* d = members->GetAt(i);
        if (transmit ? d->IsTransmitOn() : d->IsReceiveOn())
            out.push_back({d->GetMemberId(), d->GetType(), d->GetLength()});
    }
    return out;
}

size_t BlockRecordSize(const std::vector<BlockMember>& members)
{
    // Values of 4, 8 and 20 bytes give 6 + 32 = 38.
    size_t size = kRecordHead;
    for (const BlockMember& m : members)
        size += m.length;
    return size;
}

size_t PackRecord(CRecord& record, const std::vector<BlockMember>& members, uint32_t object,
                  uint8_t* block, size_t blockSize, int* failure)
{
    auto fail = [failure](int result) {
        if (failure)
            *failure = result;
        return size_t{0};
    };
    // The lengths are 16-bit on the line.
    const size_t total = kBlockHead + BlockRecordSize(members);
    // Tested before the first write, because the loop below has no bounds test of its own.
    if (total > blockSize || total > 0xFFFF)
        return fail(kBadRecordBlock);
    size_t pos = kBlockHead + kRecordHead;
    for (const BlockMember& m : members) {
        CMemberValueBuf value;
        if (record.GetMember(m.memberId, &value) != RC_OK)
            value.Reset();   // sent as an empty value
        if (!FitBlockValue(value, m.length, block + pos))
            return fail(RC_OUT_OF_RANGE);
        pos += m.length;
    }
    const size_t recordLength = pos - kBlockHead;
    // With a 38-byte record pos is now 44, so the head says total 44 and record length 38.
    Put16(block, pos);
    Put16(block + 2, recordLength);
    Put16(block + 4, members.size());
    Put32(block + 6, object);
    Put16(block + 10, 0);
    return pos;
}

// Records inserted before a failure stay in the table, so UNPACK_BAD and UNPACK_NO_MEMORY do not
// mean that nothing arrived.
UnpackResult UnpackRecords(CRecordTable& table, const std::vector<BlockMember>& members,
                           const uint8_t* block, size_t size, IProgressWindow* progress,
                           const RefusedKeyFn& refused)
{
    if (!block || size < kBlockHead)
        return UNPACK_BAD;
    const size_t total = Get16(block);
    const size_t stride = Get16(block + 2);
    const size_t recordSize = BlockRecordSize(members);
    // A stride shorter than a record would read records into each other (and
    // stride 0 the same record over and over).
    if (total > size || stride < recordSize)
        return UNPACK_BAD;

    for (size_t pos = kBlockHead;;) {
        // A block without even an end record is bad: with total 6, 6 + 6 > 6.
        if (pos + kRecordHead > total)
            return UNPACK_BAD;
        // Looked at before the size test, so an end record may consist of its head alone.
        if (Get16(block + pos + 4) != 0)
            return UNPACK_END;
        // The head test keeps this subtraction from going below zero. The stride is not asked for,
        // so the last record may lack its padding: size 38, stride 40 and total 84 hold records at
        // 6 and 46.
        if (recordSize > total - pos)
            return UNPACK_BAD;

        CRecord* record = nullptr;
        if (table.CreateRecords(1, &record) != 1 || !record)
            return UNPACK_NO_MEMORY;
        size_t at = pos + kRecordHead;
        int keyResult = RC_OK;
        uint32_t key = 0;
        for (const BlockMember& m : members) {
            MemberValue value;
            value.type = static_cast<int16_t>(m.type);
            value.length = m.length;
            value.data = const_cast<uint8_t*>(block + at);
            // A refusal of any member but the key is passed over and does not drop the record.
            const int rc = record->SetMember(m.memberId, &value);
            if (m.memberId == kKeyMember && rc != RC_OK) {
                keyResult = rc;
                key = KeyAsReceived(block + at, m.length);
            }
            at += m.length;
        }
        // A record whose key is refused would keep its default key and stand
        // in for another record: it is dropped.
        if (keyResult != RC_OK) {
            table.DeleteRecord(record);
            if (refused)
                refused(key, keyResult);
        } else if (!record->InsertIntoOwner(1, false)) {
            table.DeleteRecord(record);
        }
        if (progress)
            progress->SetPos(-1);

        pos += stride;
        if (pos >= total)
            return UNPACK_MORE;
    }
}
