// The journal download of the register device: the journal's directory
// from the information query becomes the table's first record, the
// journal request (the table's second record) fetches the first block, and
// while the register has more, every further block is appended as a
// record of its own.
#include "comm/JournalDownload.h"

#include "comm/EcrCommDevice.h"
#include "comm/EcrTransfer.h"
#include "comm/FunctionTransfer.h"
#include "comm/FunctionValues.h"
#include "records/EditedTable.h"
#include "records/MemberValue.h"
#include "records/ResultCodes.h"
#include "records/TableTypes.h"

#include <cstring>

namespace {

uint32_t MemberNumber(CRecord* record, uint16_t id)
{
    CMemberValueBuf value;
    if (!record || record->GetMember(id, &value) != RC_OK)
        return 0;
    switch (value.type) {
    case MT_BYTE: return ValueToByte(value);
    case MT_WORD: return ValueToUInt16(value);
    default: return ValueToInt32(value);
    }
}

void SetMemberBytes(CRecord* record, uint16_t id, MemberType type, uint16_t length, const void* bytes)
{
    CMemberValueBuf value;
    if (FillMemberValue(value, type, length, bytes, length))
        record->SetMember(id, &value);
}

// A new record of the table, made with the data setup gives it and held
// first or last; null when it cannot be made or held.
template <class Setup>
CRecord* AddJournalRecord(CEditedTable& table, bool first, Setup setup)
{
    CRecord* record = nullptr;
    if (table.CreateRecords(1, &record) != 1 || !record)
        return nullptr;
    setup(record);
    if (first ? !table.InsertFirst(record) : !table.Append(record, 0)) {
        table.DeleteRecord(record);
        return nullptr;
    }
    return record;
}

} // namespace

ResultCode CEcrCommDevice::ReceiveJournal(CEditedTable* table)
{
    int rc = BeginTableTransfer(table, ECR_MODE_TRANSMIT);
    if (rc)
        return rc;
    auto finish = [this](int result) {
        End();
        return result;
    };

    // The directory.
    uint8_t values[LINK_MESSAGE_SIZE] = {};
    int count = 0;
    rc = ExecuteInfoQuery(&count, values);
    if (rc)
        return finish(rc);
    if (count == 0)
        return finish(RC_FAILED);
    const uint8_t* directory = nullptr;
    size_t length = 0;
    if (!GetDirectoryValues(count, values, sizeof values, &directory, &length))
        return finish(RC_FAILED);
    PumpTransferMessages(GetProgress());
    if (GetProgress().IsCancelled())
        return finish(RC_CANCELLED);
    const uint32_t entries = static_cast<uint32_t>(count - 1);
    if (!AddJournalRecord(*table, true, [&](CRecord* record) {
            SetMemberBytes(record, JOURNAL_ENTRY_COUNT, MT_DWORD, 4, &entries);
            SetMemberBytes(record, JOURNAL_DATA, MT_RAW, static_cast<uint16_t>(length), directory);
        }))
        return finish(RC_NO_MEMORY);

    // The first block, by the journal request.
    CRecord* request = table->GetAt(1);
    if (!request)
        return finish(RC_NO_RECORD);
    GetTransfer().OpenFunction();
    rc = ExecuteRecord(request);
    if (rc)
        return finish(rc);
    if (const uint32_t status = MemberNumber(request, JOURNAL_STATUS))
        return finish(static_cast<int>(status));
    if (!MemberNumber(request, JOURNAL_MORE_BLOCKS))
        return finish(RC_OK);

    // The further blocks.
    table->SetType(TT_JOURNAL_TEXT_READ);
    GetRecordMembers(TT_JOURNAL_TEXT_READ, false);
    rc = Begin();
    if (rc)
        return finish(rc);
    CRecord* last = request;
    while (MemberNumber(last, JOURNAL_MORE_BLOCKS)) {
        PumpTransferMessages(GetProgress());
        if (GetProgress().IsCancelled())
            return finish(RC_CANCELLED);
        const uint8_t kind = static_cast<uint8_t>(MemberNumber(last, JOURNAL_KIND));
        CRecord* block = AddJournalRecord(*table, false, [&](CRecord* record) {
            SetMemberBytes(record, JOURNAL_KIND, MT_BYTE, 1, &kind);
        });
        if (!block)
            return finish(RC_NO_MEMORY);
        rc = ExecuteRecord(block);
        if (rc)
            return finish(rc);
        if (const uint32_t status = MemberNumber(block, JOURNAL_STATUS))
            return finish(static_cast<int>(status));
        last = block;
    }
    return finish(RC_OK);
}
