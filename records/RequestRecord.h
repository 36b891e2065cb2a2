// The record of a register function request: a fixed image of ImageBytes
// bytes laid out by a member table. GetMember and SetMember follow the
// table's rows; a derived record may take some ids first (a member the
// register wants as zeros, say). The request tables (the report execution
// and set clock requests) and the journal's requests share it.
#pragma once

#include <cstdint>
#include <string>

#include "records/MemberTable.h"
#include "records/RecordTable.h"

template <uint16_t ImageBytes>
class CRequestRecord : public CRecord {
public:
    CRequestRecord(CRecordTable* owner, const CMemberTable& members) : CRecord(owner), m_members(members)
    {
        members.FillDefaults(m_image);
    }
    ResultCode GetMember(uint16_t id, MemberValue* out) override { return m_members.Get(m_image, id, out); }
    ResultCode SetMember(uint16_t id, MemberValue* value) override
    {
        return value ? m_members.Set(m_image, id, *value) : RC_BAD_VALUE;
    }

    int64_t Number(uint16_t id) const { return m_members.GetNumber(m_image, id); }
    void SetNumber(uint16_t id, int64_t v) { m_members.SetNumber(m_image, id, v); }
    std::string Text(uint16_t id) const { return m_members.GetText(m_image, id); }

protected:
    const CMemberTable& m_members;
    uint8_t m_image[ImageBytes];
};
