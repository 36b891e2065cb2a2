// The record roads of the register device: transmit, receive and delete
// the records of a table kept in a register record set, each one transfer
// (Prepare, Begin, the records, End) with the communication log open around
// it. The entry points dispatch by table type.
#include "comm/RecordTransfer.h"

#include <vector>

#include "comm/EcrCommDevice.h"
#include "comm/EcrTransfer.h"
#include "comm/RecordBlocks.h"
#include "records/EditedTable.h"
#include "records/MemberValue.h"
#include "records/ResultCodes.h"
#include "records/TableTypes.h"

namespace {

TransferErrorSink g_errorSink = nullptr;

bool IsRecordSetType(int type) { return type >= TT_PLU && type <= 15; }
bool IsSaleReportType(int type) { return type >= TT_PLU_REPORT && type <= TT_ZREPORT_TIME; }

} // namespace

TransferErrorSink SetTransferErrorSink(TransferErrorSink sink)
{
    TransferErrorSink old = g_errorSink;
    g_errorSink = sink;
    return old;
}

void ReportTransferError(int result)
{
    if (g_errorSink)
        g_errorSink(result);
}

namespace {

// The loop of transmit and delete: every marked record in table order goes
// to the register by send; a refusal is logged under the step's string and
// the loop goes on, except after a time-out, which leaves that record and
// the rest marked and ends the road without an error (the log tells the
// user). Cancel is looked at after every record (everyRecord) or after
// every marked one. Returns 0, or 2 after Cancel.
template <class Send>
ResultCode SendMarked(CEcrCommDevice& device, CEditedTable& table, int marked, int stepStringId,
                      bool everyRecord, Send send)
{
    IEcrProgress& progress = device.GetProgress();
    progress.SetRange(0, marked);
    for (int i = 0; i < table.GetRecordCount(); ++i) {
        CRecord* record = table.GetAt(i);
        const bool take = record && record->GetMark();
        if (take) {
            const int rc = send(record);
            if (rc) {
                device.LogRecordFailure(stepStringId, record->GetKey(), rc);
                if (rc == RC_TIMEOUT)
                    break;
            }
            record->SetMark(0);
            progress.SetPos(i);
        }
        if ((take || everyRecord) && progress.IsCancelled())
            return RC_CANCELLED;
    }
    return RC_OK;
}

} // namespace

// ------------------------------------------------------------ entry points

ResultCode CEcrCommDevice::Transmit(CEditedTable* table)
{
    if (!table)
        return RC_FAILED;
    BeginLog();
    const ResultCode rc = IsRecordSetType(table->GetType()) ? TransmitRecords(table)
                                                         : TransmitByParametersOrFunction(table);
    EndLog(0);
    return rc;
}

ResultCode CEcrCommDevice::Receive(CEditedTable* table, bool buildMemberList, uint32_t first,
                                   uint32_t last, bool nonzeroOnly)
{
    if (!table)
        return RC_FAILED;
    BeginLog();
    const int type = table->GetType();
    const ResultCode rc = IsRecordSetType(type) || IsSaleReportType(type)
                              ? ReceiveRecords(table, buildMemberList, first, last, nonzeroOnly)
                              : ReceiveByParametersOrFunction(table);
    EndLog(0);
    return rc;
}

ResultCode CEcrCommDevice::Delete(CEditedTable* table, bool all)
{
    if (!table)
        return RC_FAILED;
    BeginLog();
    const ResultCode rc = IsRecordSetType(table->GetType()) ? DeleteRecords(table, all) : RC_NOT_SUPPORTED;
    EndLog(0);
    return rc;
}

// ---------------------------------------------------------------- transmit

int CEcrCommDevice::TransmitRecord(CRecord* record)
{
    if (!record)
        return RC_FAILED;
    CEcrTransfer& transfer = GetTransfer();
    uint8_t block[kRecordBlockSize] = {};
    const uint32_t object = transfer.GetObjectCount() > 0 ? transfer.GetObjectHandles()[0] : 0;
    int failure = kBadRecordBlock;
    if (!PackRecord(*record, BlockMembers(GetMemberList(), true), object, block, sizeof block, &failure))
        return failure;
    return transfer.SaveRecord(block);
}

ResultCode CEcrCommDevice::TransmitRecords(CEditedTable* table)
{
    const int marked = table->GetMarkedCount();
    Prepare(ECR_MODE_TRANSMIT, false, table->GetType(), 0, 0, false);
    int rc = Begin();
    if (rc) {
        End();
        return rc;
    }
    const ResultCode result =
        SendMarked(*this, *table, marked, IDS_ECR_TRANSMIT_RECORDS, true,
                   [this](CRecord* record) { return TransmitRecord(record); });
    End();
    return result;
}

// ----------------------------------------------------------------- receive

ResultCode CEcrCommDevice::ReceiveRecords(CEditedTable* table, bool buildMemberList, uint32_t first,
                                          uint32_t last, bool nonzeroOnly)
{
    Prepare(ECR_MODE_RECEIVE, buildMemberList, table->GetType(), first, last, nonzeroOnly);
    int rc = Begin();
    if (rc) {
        End();
        return rc;
    }
    table->SetOverwritePolicy(OWP_ASK_ALL);
    // FetchHeader has set the lengths the register sends.
    const std::vector<BlockMember> members = BlockMembers(GetMemberList(), false);
    CEcrTransfer& transfer = GetTransfer();
    IEcrProgress& progress = GetProgress();
    bool failed = false;
    for (;;) {
        uint8_t block[kRecordBlockSize] = {};
        rc = transfer.FetchRecords(block);
        if (rc == RC_OK) {
            const auto refused = [this](uint32_t key, int result) {
                LogRecordFailure(IDS_ECR_RECEIVE_RECORDS, key, result);
            };
            switch (UnpackRecords(*table, members, block, sizeof block, &progress, refused)) {
            case UNPACK_MORE: break;
            case UNPACK_END: rc = -1; break;
            case UNPACK_BAD: rc = kBadRecordBlock; break;
            case UNPACK_NO_MEMORY: rc = RC_NO_MEMORY; break;
            }
        }
        if (rc > 0) {
            // The records received so far stay in the table.
            End();
            ReportTransferError(rc);
            failed = true;
            break;
        }
        if (rc < 0 || progress.IsCancelled())
            break;
    }
    table->SetOverwritePolicy(OWP_ASK_ONE);
    if (!failed)
        End();
    return RC_OK;
}

// ------------------------------------------------------------------ delete

int CEcrCommDevice::DeleteRecord(CRecord* record)
{
    if (!record)
        return RC_FAILED;
    CMemberValueBuf key;
    int rc = record->GetMember(0, &key);
    if (rc)
        return rc;
    return GetTransfer().RemoveRecord(key);
}

ResultCode CEcrCommDevice::DeleteRecords(CEditedTable* table, bool all)
{
    const uint32_t keys = all ? kAllKeys : 0;
    Prepare(ECR_MODE_DELETE, false, table->GetType(), keys, keys, false);
    const int marked = table->GetMarkedCount();
    // Begin clears the whole set when all records go.
    int rc = Begin();
    if (rc) {
        End();
        return rc;
    }
    // The marked records go one by one, after a clear as well.
    const ResultCode result =
        SendMarked(*this, *table, marked, IDS_ECR_DELETE_RECORDS, false,
                   [this](CRecord* record) { return DeleteRecord(record); });
    End();
    return result;
}
