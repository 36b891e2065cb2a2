// The function road of the register device: a request record's members go
// as the arguments of a register function, the device waits until the
// register has run it, and the function's results come back into the
// record's members. Also the journal's information query and the dispatch
// of the table types kept as parameters or functions.
#include "comm/FunctionTransfer.h"

#include "comm/EcrCommDevice.h"
#include "comm/EcrRK4.h"
#include "comm/EcrTransfer.h"
#include "comm/FunctionValues.h"
#include "comm/RecordBlocks.h"
#include "framework/SecureWipe.h"
#include "records/EditedTable.h"
#include "records/FieldDesc.h"
#include "records/ResultCodes.h"
#include "records/TableTypes.h"

#include <cstring>

namespace {

constexpr int kExecuted = 3;            // QueryExecute: the function has run
constexpr int kJournalInfoFunction = 22;

// The first test relies on the numeric order of the type constants: everything from TT_PROG_MODE
// to TT_LOG_FLAGS, both included, counts as a parameter type.
bool IsParameterType(int type)
{
    return (type >= TT_PROG_MODE && type <= TT_LOG_FLAGS) || type == TT_MASTER_CURRENCY ||
           type == TT_ID_REREGISTER;
}

} // namespace

void PumpTransferMessages(IEcrProgress& progress)
{
    // The inner call runs first and its return value goes straight back into SetPos, so the last
    // position set is that value and not -1.
    progress.SetPos(progress.SetPos(-1));
}

// --------------------------------------------------------------- dispatch

ResultCode CEcrCommDevice::TransmitByParametersOrFunction(CEditedTable* table)
{
    if (!table)
        return RC_FAILED;
    const int type = table->GetType();
    // This test must come before the parameter test: TT_ID_REREGISTER meets both, and it is
    // transmitted through a function.
    if (type == TT_TAX || type == TT_ID_REREGISTER || (type >= 200 && type <= TT_JOURNAL_INFO_TEXT) ||
        type == TT_SET_CLOCK)
        return TransmitByFunction(table);
    if (IsParameterType(type))
        return TransmitParameters(table);
    return RC_NOT_SUPPORTED;
}

ResultCode CEcrCommDevice::ReceiveByParametersOrFunction(CEditedTable* table)
{
    if (!table)
        return RC_FAILED;
    const int type = table->GetType();
    // Here TT_ID_REREGISTER goes the other way: it is received as a parameter.
    if (IsParameterType(type))
        return ReceiveParameters(table);
    if (type == TT_FIN_REPORT || type == TT_JOURNAL_INFO_TEXT || type == TT_SET_CLOCK)
        return ReceiveByFunction(table);
    if (type == TT_JOURNAL_BINARY || type == TT_JOURNAL_TEXT)
        return ReceiveJournal(table);
    return RC_NOT_SUPPORTED;
}

// ------------------------------------------------------------ one request

int CEcrCommDevice::PackFunctionArgs(CRecord* record, int* count, uint8_t* values)
{
    // Cleared before anything can fail, so the caller never finds old bytes in the buffer. It must
    // hold LINK_MESSAGE_SIZE bytes.
    std::memset(values, 0, LINK_MESSAGE_SIZE);
    if (count)
        *count = 0;
    if (!record)
        return RC_FAILED;
    // This also sets the device's set kind and id from the record's type, besides rebuilding the
    // member list with the argument rows.
    GetRecordMembers(GetRecordTableType(record), false);
    if (!m_pMemberList)
        return RC_FAILED;
    if (!PackFunctionArgValues(*record, *m_pMemberList, count, values, LINK_MESSAGE_SIZE)) {
        // Part of the arguments would be lost: nothing is sent.
        if (count)
            *count = 0;
        return kBadRecordBlock;
    }
    return RC_OK;
}

int CEcrCommDevice::UnpackFunctionResult(CRecord* record, int count, const uint8_t* values)
{
    if (!record)
        return RC_FAILED;
    // Packing left the argument rows in the member list, so it has to be rebuilt with the result
    // rows before the values are assigned.
    GetRecordMembers(GetRecordTableType(record), true);
    if (!m_pMemberList)
        return RC_FAILED;
    return UnpackFunctionResultValues(*record, *m_pMemberList, count, values, LINK_MESSAGE_SIZE);
}

int CEcrCommDevice::WaitForExecution()
{
    CEcrTransfer& transfer = GetTransfer();
    IEcrProgress& progress = GetProgress();
    // The register is asked again until the state is 3. The other ways out are a failed query and
    // the user cancelling, which is checked after each query that finds the function still
    // running.
    for (;;) {
        int state = 0;
        int rc = transfer.QueryExecute(&state);
        if (rc)
            return rc;
        if (state == kExecuted)
            return RC_OK;
        PumpTransferMessages(progress);
        if (progress.IsCancelled()) {
            // CloseFunction marks the step closed even when the register refuses, so End does not
            // close it again. A failure in closing is reported in place of RC_CANCELLED.
            rc = transfer.CloseFunction();
            return rc ? rc : RC_CANCELLED;
        }
    }
}

int CEcrCommDevice::ExecuteRecord(CRecord* record)
{
    if (!record)
        return RC_FAILED;
    // The dialog comes first because it may change the members that are packed below. Any answer
    // but 1 ends the record before something is sent.
    if (EditSpecial(record) != 1)
        return RC_CANCELLED;
    uint8_t values[LINK_MESSAGE_SIZE];
    int count = 0;
    int rc = PackFunctionArgs(record, &count, values);
    if (rc) {
        SecureWipe(values, sizeof values);
        return rc;
    }
    CEcrTransfer& transfer = GetTransfer();
    rc = transfer.ExecuteFunction(count, values);
    // The arguments may hold a password: cleared once sent.
    SecureWipe(values, sizeof values);
    if (!rc)
        rc = WaitForExecution();
    if (rc)
        return rc;
    // The same buffer now takes the results, and count changes from the number of arguments to the
    // number of results.
    std::memset(values, 0, sizeof values);
    rc = transfer.GetExecuteResult(&count, values);
    if (rc)
        return rc;
    // A nonzero result here returns before the unpacking, so the record's members stay as they
    // were.
    rc = GetFunctionResultValue(count, values, sizeof values);
    if (rc)
        return rc;
    return UnpackFunctionResult(record, count, values);
}

// ----------------------------------------------------------- whole tables

int CEcrCommDevice::BeginTableTransfer(CEditedTable* table, int mode)
{
    if (!table)
        return RC_FAILED;
    Prepare(mode, true, table->GetType(), 0, 0, false);
    int rc = Begin();
    // A failed start is closed here, so callers call End only after a success.
    if (rc)
        End();
    return rc;
}

ResultCode CEcrCommDevice::TransmitByFunction(CEditedTable* table)
{
    int rc = BeginTableTransfer(table, ECR_MODE_TRANSMIT);
    if (rc)
        return rc;
    // Every record runs, whatever the one before answered.
    for (int i = 0; i < table->GetRecordCount(); ++i)
        rc = ExecuteRecord(table->GetAt(i));
    // An empty table gets here with rc still 0 from the start; otherwise rc is the result of the
    // last record.
    End();
    return rc;
}

ResultCode CEcrCommDevice::ReceiveByFunction(CEditedTable* table)
{
    // The register answers a request it is sent: the device transmits.
    int rc = BeginTableTransfer(table, ECR_MODE_TRANSMIT);
    if (rc)
        return rc;
    for (int i = 0; i < table->GetRecordCount(); ++i) {
        rc = ExecuteRecord(table->GetAt(i));
        PumpTransferMessages(GetProgress());
        // Cancelling replaces the result of the record just run and skips the remaining ones, but
        // End still closes the transfer.
        if (GetProgress().IsCancelled()) {
            rc = RC_CANCELLED;
            break;
        }
    }
    End();
    return rc;
}

int CEcrCommDevice::ExecuteInfoQuery(int* count, uint8_t* values)
{
    const int functionId = m_nSetId;
    // OpenFunction takes the function id from the device, so the journal query puts its own id
    // there for a while. A function that is still open gets closed by that call first.
    m_nSetId = kJournalInfoFunction;
    CEcrTransfer& transfer = GetTransfer();
    int rc = transfer.OpenFunction();
    if (rc)
        return rc;
    uint8_t args[LINK_MESSAGE_SIZE] = {};
    size_t used = 0;
    const uint8_t all = 0;
    // The query takes one argument, a single byte of value 0, which matches the count of 1 passed
    // below.
    AppendLinkValue(args, sizeof args, &used, MT_BYTE, 1, &all);
    rc = transfer.ExecuteFunction(1, args);
    if (!rc)
        rc = WaitForExecution();
    if (rc) {
        m_nSetId = functionId;
        return rc;
    }
    rc = transfer.GetExecuteResult(count, values);
    // The results are already in values, so the outcome of closing is not looked at and does not
    // change rc.
    if (!rc)
        transfer.CloseFunction();
    m_nSetId = functionId;
    return rc;
}
