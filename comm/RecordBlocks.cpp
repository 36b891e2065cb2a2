#include "comm/RecordBlocks.h"

#include <cstring>

#include "records/FieldDesc.h"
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

} // namespace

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
    size_t size = kRecordHead;
    for (const BlockMember& m : members)
        size += m.length;
    return size;
}

size_t PackRecord(CRecord& record, const std::vector<BlockMember>& members, uint32_t object,
                  uint8_t* block, size_t blockSize)
{
    const size_t values = kBlockHead + kRecordHead;
    if (blockSize < values)
        return 0;
    size_t pos = values;
    for (const BlockMember& m : members) {
        CMemberValueBuf value;
        if (record.GetMember(m.memberId, &value) != RC_OK)
            continue;
        if (value.length > blockSize - pos)
            return 0;
        if (value.length)
            std::memcpy(block + pos, value.data, value.length);
        pos += value.length;
    }
    const size_t recordLength = pos - kBlockHead;
    // The lengths are 16-bit on the line.
    if (pos > 0xFFFF)
        return 0;
    Put16(block, pos);
    Put16(block + 2, recordLength);
    Put16(block + 4, members.size());
    Put32(block + 6, object);
    Put16(block + 10, 0);
    return pos;
}

UnpackResult UnpackRecords(CRecordTable& table, const std::vector<BlockMember>& members,
                           const uint8_t* block, size_t size, IProgressWindow* progress)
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
        if (pos + kRecordHead > total)
            return UNPACK_BAD;
        if (Get16(block + pos + 4) != 0)
            return UNPACK_END;
        if (recordSize > total - pos)
            return UNPACK_BAD;

        CRecord* record = nullptr;
        if (table.CreateRecords(1, &record) != 1 || !record)
            return UNPACK_NO_MEMORY;
        size_t at = pos + kRecordHead;
        for (const BlockMember& m : members) {
            MemberValue value;
            value.type = static_cast<int16_t>(m.type);
            value.length = m.length;
            value.data = const_cast<uint8_t*>(block + at);
            record->SetMember(m.memberId, &value);
            at += m.length;
        }
        if (!record->InsertIntoOwner(1, false))
            table.DeleteRecord(record);
        if (progress)
            progress->SetPos(-1);

        pos += stride;
        if (pos >= total)
            return UNPACK_MORE;
    }
}
