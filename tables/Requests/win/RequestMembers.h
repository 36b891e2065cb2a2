// A request record's members read and written through the record
// interface, for the request dialogs: numbers little-endian in their
// member's length, texts as the register's characters.
#pragma once

#include <cstdint>
#include <string>

#include "records/MemberValue.h"
#include "records/RecordTable.h"

namespace reqmembers {

// A null record, a failed read or a value without data all give 0, so a caller cannot tell them
// from a stored 0.
inline int64_t ReadNumber(CRecord* record, uint16_t id)
{
    CMemberValueBuf value;
    if (!record || record->GetMember(id, &value) != RC_OK || !value.data)
        return 0;
    int64_t n = 0;
    // Byte i lands at bit 8 * i: 2C 01 gives 44 + 256 = 300. Stopping at 8 bytes keeps the shift
    // inside the 64-bit result.
    for (uint16_t i = 0; i < value.length && i < 8; ++i)
        n |= static_cast<int64_t>(value.data[i]) << (8 * i);
    return n;
}

// The length must not exceed 8, as a wider shift of n is undefined; higher bytes that do not fit
// are dropped.
inline void WriteNumber(CRecord* record, uint16_t id, uint64_t n, MemberType type, uint16_t length)
{
    CMemberValueBuf value;
    if (!record || !AllocMemberValue(value, type, length))
        return;
    for (uint16_t i = 0; i < length; ++i)
        value.data[i] = static_cast<uint8_t>(n >> (8 * i));
    record->SetMember(id, &value);
}

// Keeps the low byte only: 256 is written as 0.
inline void WriteByte(CRecord* record, uint16_t id, int n) { WriteNumber(record, id, static_cast<uint8_t>(n), MT_BYTE, 1); }

inline std::string ReadText(CRecord* record, uint16_t id)
{
    CMemberValueBuf value;
    if (!record || record->GetMember(id, &value) != RC_OK)
        return std::string();
    return ValueToText(value, true);
}

inline void WriteText(CRecord* record, uint16_t id, const std::string& text)
{
    CMemberValueBuf value;
    if (record && FillMemberValue(value, MT_TEXT, static_cast<uint16_t>(text.size()), text.data(), text.size()))
        record->SetMember(id, &value);
}

}  // namespace reqmembers
