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

// What the loops of both directions share: the table's one record and the
// progress over its descriptors.
CRecord* FirstRecordWithProgress(CEditedTable& table, IEcrProgress& progress)
{
    progress.SetRange(0, table.GetFieldCount());
    return table.GetAt(0);
}

} // namespace

// ---------------------------------------------------------------- transmit

ResultCode CEcrCommDevice::TransmitParameters(CEditedTable* table)
{
    if (!table)
        return RC_FAILED;
    Prepare(ECR_MODE_TRANSMIT, true, table->GetType(), 0, 0, false);
    int rc = Begin();
    if (rc) {
        End();
        return rc;
    }
    IEcrProgress& progress = GetProgress();
    CRecord* record = FirstRecordWithProgress(*table, progress);
    bool timedOut = false;
    for (int i = 0; record && i < table->GetFieldCount(); ++i) {
        const CFieldDesc* d = table->GetFieldDesc(i);
        if (d && d->IsActive() && TransmitParameter(record, d->GetId()) == RC_TIMEOUT) {
            timedOut = true;
            break;
        }
        progress.SetPos(i);
        if (progress.IsCancelled())
            break;
    }
    End();
    // Refused parameters are in the log; a cancel is no failure here.
    return timedOut ? RC_TIMEOUT : RC_OK;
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
        LinkValueRef current;
        CLinkValueReader in(held, sizeof held);
        const bool readable = in.Next(&current);
        MemberValue received;
        if (readable) {
            received.type = static_cast<int16_t>(current.type);
            received.length = current.length;
            received.data = const_cast<uint8_t*>(current.bytes);
        }
        if (IsParameterSkipped(fieldId, rc, readable ? &received : nullptr, &value))
            return RC_OK;
        if (rc)
            return rc;
        // Sent only when the register holds something else.
        if (readable && IsSameParameterValue(current, value))
            return RC_OK;
    }
    return transfer.SetParameter(fieldId, out);
}

// ----------------------------------------------------------------- receive

ResultCode CEcrCommDevice::ReceiveParameters(CEditedTable* table)
{
    if (!table)
        return RC_FAILED;
    Prepare(ECR_MODE_RECEIVE, true, table->GetType(), 0, 0, false);
    int rc = Begin();
    if (rc) {
        End();
        return rc;
    }
    IEcrProgress& progress = GetProgress();
    CRecord* record = FirstRecordWithProgress(*table, progress);
    for (int i = 0; record && i < table->GetFieldCount(); ++i) {
        const CFieldDesc* d = table->GetFieldDesc(i);
        if (d && d->IsActive()) {
            rc = ReceiveParameter(record, d->GetId());
            if (rc)
                break;
        }
        progress.SetPos(i);
        if (progress.IsCancelled()) {
            rc = RC_CANCELLED;
            break;
        }
    }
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
    LinkValueRef received;
    CLinkValueReader in(held, sizeof held);
    if (!in.Next(&received))
        return RC_FAILED;   // a length the buffer cannot hold
    // An unset parameter answers {0, 0}: the member keeps its value.
    if (received.type == 0 && received.length == 0)
        return RC_OK;
    CMemberValueBuf value;
    if (!FillMemberValue(value, received.type, received.length, received.bytes, received.length))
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
    LinkValueRef current;
    CLinkValueReader in(value, LINK_MESSAGE_SIZE);
    MemberValue received;
    if (in.Next(&current)) {
        received.type = static_cast<int16_t>(current.type);
        received.length = current.length;
        received.data = const_cast<uint8_t*>(current.bytes);
    }
    if (IsParameterSkipped(fieldId, rc, &received, nullptr))
        return RC_OK;
    return rc;
}
