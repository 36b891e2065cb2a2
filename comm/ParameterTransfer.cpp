// The parameter road of the register device: the members of a parameter
// set (one record) move one register parameter each, addressed by the
// field id of their member-list element. Transmit reads the register's
// value first and sends only what differs; single refusals are logged and
// the road goes on, a time-out ends it. Receive stops at the first failure.
#include "comm/EcrCommDevice.h"
#include "comm/EcrTransfer.h"
#include "comm/FunctionValues.h"
#include "framework/TextUtil.h"
#include "records/EditedTable.h"
#include "records/FieldDesc.h"
#include "records/MemberValue.h"
#include "records/ResultCodes.h"

#include <cstring>

namespace {

// Runs step(record, member id) for the members of the table's record whose
// descriptors are active, in descriptor order, moving the progress over the
// descriptors. Stops at the first nonzero result of a step, which it
// returns, or at Cancel (2); else 0.
template <class Step>
int ForEachActiveMember(CEditedTable& table, IEcrProgress& progress, Step step)
{
    progress.SetRange(0, table.GetFieldCount());
    CRecord* record = table.GetAt(0);
    for (int i = 0; record && i < table.GetFieldCount(); ++i) {
        const CFieldDesc* d = table.GetFieldDesc(i);
        if (d && d->IsActive()) {
            if (int rc = step(record, d->GetId()))
                return rc;
        }
        progress.SetPos(i);
        if (progress.IsCancelled())
            return RC_CANCELLED;
    }
    return RC_OK;
}

// The register's value at the start of a 1500-byte buffer, read in place:
// as a list value, and as the member value shown to IsParameterSkipped
// (none when the buffer holds no whole value).
struct CHeldValue {
    explicit CHeldValue(const uint8_t* buffer)
    {
        CLinkValueReader in(buffer, LINK_MESSAGE_SIZE);
        whole = in.Next(&ref);
        if (whole) {
            view.type = static_cast<int16_t>(ref.type);
            view.length = ref.length;
            view.data = const_cast<uint8_t*>(ref.bytes);
        }
    }
    const MemberValue* View() const { return whole ? &view : nullptr; }

    LinkValueRef ref;
    MemberValue view;   // borrows the buffer's bytes; never freed
    bool whole = false;
};

} // namespace

// ---------------------------------------------------------------- transmit

ResultCode CEcrCommDevice::TransmitParameters(CEditedTable* table)
{
    int rc = BeginTableTransfer(table, ECR_MODE_TRANSMIT);
    if (rc)
        return rc;
    // Refused parameters go to the log and the road goes on; only a
    // time-out ends it, and a cancel is no failure here.
    rc = ForEachActiveMember(*table, GetProgress(), [this](CRecord* record, uint16_t id) {
        return TransmitParameter(record, id) == RC_TIMEOUT ? RC_TIMEOUT : RC_OK;
    });
    End();
    return rc == RC_TIMEOUT ? RC_TIMEOUT : RC_OK;
}

int CEcrCommDevice::TransmitParameter(CRecord* record, uint16_t memberId)
{
    const CFieldAttrDesc* element = m_pMemberList ? m_pMemberList->FindByMemberId(memberId) : nullptr;
    if (!record || !element || !element->IsTransmitOn())
        return RC_OK;
    CMemberValueBuf value;
    int rc = record->GetMember(memberId, &value);
    if (rc == RC_OK)
        rc = TransmitParameterValue(element->GetId(), value);
    if (rc != RC_OK && m_bLogOpen) {
        m_log.WriteText(LoadStringFromSource(IDS_ECR_TRANSMIT_PARAMETER).GetString());
        m_log.WriteText(" ");
        m_log.WriteUInt(element->GetId());
        m_log.WriteText(" : ");
        m_log.WriteText(LoadStringFromSource(static_cast<unsigned>(rc)).GetString());
        m_log.WriteCtl(CSV_END_LINE);
        m_log.WriteCtl(CSV_FLUSH);
    }
    return rc;
}

int CEcrCommDevice::TransmitParameterValue(uint16_t fieldId, const MemberValue& value)
{
    uint8_t out[LINK_MESSAGE_SIZE] = {};
    size_t used = 0;
    if (value.type < 0 ||
        !AppendLinkValue(out, sizeof out, &used, static_cast<uint16_t>(value.type), value.length, value.data))
        return RC_BAD_VALUE;

    CEcrTransfer& transfer = GetTransfer();
    if (ReadsParameterFirst(value)) {
        uint8_t held[LINK_MESSAGE_SIZE] = {};
        int rc = transfer.GetParameter(IDS_ECR_TRANSMIT_RECORDS, fieldId, held);
        if (rc == RC_TIMEOUT)
            return rc;
        const CHeldValue current(held);
        if (IsParameterSkipped(fieldId, rc, current.View(), &value))
            return RC_OK;
        if (rc)
            return rc;
        // Sent only when the register holds something else.
        if (current.whole && IsSameParameterValue(current.ref, value))
            return RC_OK;
    }
    return transfer.SetParameter(fieldId, out);
}

// ----------------------------------------------------------------- receive

ResultCode CEcrCommDevice::ReceiveParameters(CEditedTable* table)
{
    int rc = BeginTableTransfer(table, ECR_MODE_RECEIVE);
    if (rc)
        return rc;
    rc = ForEachActiveMember(*table, GetProgress(),
                             [this](CRecord* record, uint16_t id) { return ReceiveParameter(record, id); });
    End();
    return rc;
}

int CEcrCommDevice::ReceiveParameter(CRecord* record, uint16_t memberId)
{
    const CFieldAttrDesc* element = m_pMemberList ? m_pMemberList->FindByMemberId(memberId) : nullptr;
    if (!record || !element)
        return RC_OK;
    uint8_t held[LINK_MESSAGE_SIZE] = {};
    int rc = ReceiveParameterValue(element->GetId(), held);
    if (rc)
        return rc;
    const CHeldValue received(held);
    if (!received.whole)
        return RC_FAILED;   // a length the buffer cannot hold
    // An unset parameter answers {0, 0}: the member keeps its value.
    if (received.ref.type == 0 && received.ref.length == 0)
        return RC_OK;
    CMemberValueBuf value;
    if (!FillMemberValue(value, received.ref.type, received.ref.length, received.ref.bytes, received.ref.length))
        return RC_NO_MEMORY;
    record->SetMember(memberId, &value);
    return RC_OK;
}

int CEcrCommDevice::ReceiveParameterValue(uint16_t fieldId, uint8_t* value)
{
    std::memset(value, 0, LINK_MESSAGE_SIZE);
    int rc = GetTransfer().GetParameter(IDS_ECR_RECEIVE_RECORDS, fieldId, value);
    if (rc == RC_TIMEOUT)
        return rc;
    if (IsParameterSkipped(fieldId, rc, CHeldValue(value).View(), nullptr))
        return RC_OK;
    return rc;
}
