#include "tables/Journal/JournalTables.h"

#include <algorithm>
#include <new>

// ---------------------------------------------------------------- members

namespace {

// Image: kind, second argument, the unused byte, status, more blocks, line
// counter, data, entry count.
const MemberRow kJournalRows[] = {
    {JOURNAL_KIND, 0, MT_BYTE, 1, 0},
    {JOURNAL_ARGUMENT, 1, MT_BYTE, 1, 0},
    {JOURNAL_UNUSED, 2, MT_BYTE, 1, 0},
    {JOURNAL_STATUS, 3, MT_WORD, 2, 0},
    {JOURNAL_MORE_BLOCKS, 5, MT_BYTE, 1, 0},
    {JOURNAL_COUNTER, 6, MT_WORD, 2, 0},
    {JOURNAL_DATA, CJournalRecord::kDataOffset, MT_RAW, kJournalDataBytes, 0},
    {JOURNAL_ENTRY_COUNT, 1508, MT_DWORD, 4, 0},
};

// Image: kind, clear argument, the unused byte, result, the unused u32.
const MemberRow kJournalClearRows[] = {
    {JCLEAR_KIND, 0, MT_BYTE, 1, 0},
    {JCLEAR_ARGUMENT, 1, MT_DWORD, 4, 0, MR_CONVERT, 0, 0, kJournalClearArgument},
    {JCLEAR_UNUSED, 5, MT_BYTE, 1, 0},
    {JCLEAR_RESULT, 6, MT_WORD, 2, 0},
    {JCLEAR_UNUSED_DWORD, 8, MT_DWORD, 4, 0},
};

// A member without a field: reads as zeros of its row's length.
ResultCode ZeroMember(const CMemberTable& members, uint16_t id, MemberValue* out)
{
    if (!out)
        return RC_BAD_VALUE;
    const MemberRow* row = members.Find(id);
    return AllocMemberValue(*out, row->type, row->length) ? RC_OK : RC_NO_MEMORY;
}

} // namespace

const CMemberTable kJournalMembers(kJournalRows, kNoKeyMember);
const CMemberTable kJournalClearMembers(kJournalClearRows, kNoKeyMember);

// ---------------------------------------------------------------- records

CJournalRecord::CJournalRecord(CRecordTable* owner, uint8_t kind) : CRequestRecord(owner, kJournalMembers)
{
    SetNumber(JOURNAL_KIND, kind);
}

ResultCode CJournalRecord::GetMember(uint16_t id, MemberValue* out)
{
    if (id == JOURNAL_UNUSED)
        return ZeroMember(m_members, id, out);
    return CRequestRecord::GetMember(id, out);
}

ResultCode CJournalRecord::SetMember(uint16_t id, MemberValue* value)
{
    if (id == JOURNAL_UNUSED)
        return RC_OK;
    ResultCode rc = CRequestRecord::SetMember(id, value);
    if (rc == RC_OK && id == JOURNAL_DATA)
        m_nDataLength = value->data ? std::min<uint16_t>(value->length, kJournalDataBytes) : 0;
    return rc;
}

CJournalInfoRecord::CJournalInfoRecord(CRecordTable* owner, uint8_t kind)
    : CRequestRecord(owner, kJournalClearMembers)
{
    SetNumber(JCLEAR_KIND, kind);
}

ResultCode CJournalInfoRecord::GetMember(uint16_t id, MemberValue* out)
{
    if (id == JCLEAR_UNUSED || id == JCLEAR_UNUSED_DWORD)
        return ZeroMember(m_members, id, out);
    return CRequestRecord::GetMember(id, out);
}

ResultCode CJournalInfoRecord::SetMember(uint16_t id, MemberValue* value)
{
    if (id == JCLEAR_UNUSED || id == JCLEAR_UNUSED_DWORD)
        return RC_OK;
    return CRequestRecord::SetMember(id, value);
}

// ---------------------------------------------------------------- tables

namespace {

template <class Record>
int MakeRecords(CRecordTable* owner, bool text, uint32_t n, CRecord** out)
{
    if (!out)
        return 0;
    uint32_t made = 0;
    for (; made < n; ++made) {
        out[made] = new (std::nothrow) Record(owner, text ? 1 : 0);
        if (!out[made])
            break;
    }
    return static_cast<int>(made);
}

} // namespace

CJournalTable::CJournalTable(TableType type, bool text) : CEditedTable(type), m_bText(text)
{
    ApplyTypeDefaults();
    UseMemberTable(kJournalMembers);
    NewRecord();
}

int CJournalTable::CreateRecords(uint32_t n, CRecord** out)
{
    return MakeRecords<CJournalRecord>(this, m_bText, n, out);
}

ResultCode CJournalTable::ExportCurrentCsv(bool query)
{
    if (query)
        return ExportEditorCsv(nullptr);
    ResultCode rc = OpenCsvFile("txt", true);
    if (rc != RC_OK)
        return rc;   // 2 when no file was chosen
    ResultCode r = ExportEditorCsv(GetCsv());
    ResultCode closed = CloseCsv();
    return r != RC_OK ? r : closed;
}

CJournalInfoTable::CJournalInfoTable(TableType type, bool text) : CEditedTable(type), m_bText(text)
{
    ApplyTypeDefaults();
    UseMemberTable(kJournalClearMembers);
    NewRecord();
}

int CJournalInfoTable::CreateRecords(uint32_t n, CRecord** out)
{
    return MakeRecords<CJournalInfoRecord>(this, m_bText, n, out);
}

// ---------------------------------------------------------------- registration

namespace {

// Every row is used, with all five attributes on.
#define JOURNAL_ROW(field, member, type, length) {field, member, type, length, 1, 1, 1, 1, 1, 1}

// Function 20, the first block: kind, second argument, 0.
const EcrAttrRow kFirstBlockArgs[] = {
    JOURNAL_ROW(0, JOURNAL_KIND, MT_BYTE, 1),
    JOURNAL_ROW(1, JOURNAL_ARGUMENT, MT_BYTE, 1),
    JOURNAL_ROW(2, JOURNAL_UNUSED, MT_BYTE, 1),
};
// Function 21, every further block: kind, 0.
const EcrAttrRow kNextBlockArgs[] = {
    JOURNAL_ROW(0, JOURNAL_KIND, MT_BYTE, 1),
    JOURNAL_ROW(1, JOURNAL_UNUSED, MT_BYTE, 1),
};
// Both: status, more blocks, line counter, data.
const EcrAttrRow kBlockResults[] = {
    JOURNAL_ROW(0, JOURNAL_STATUS, MT_WORD, 2),
    JOURNAL_ROW(1, JOURNAL_MORE_BLOCKS, MT_BYTE, 1),
    JOURNAL_ROW(2, JOURNAL_COUNTER, MT_WORD, 2),
    JOURNAL_ROW(3, JOURNAL_DATA, MT_RAW, kJournalDataBytes),
};
// Function 23, clearing: kind, 65535, 0; the result and the unused u32.
const EcrAttrRow kClearArgs[] = {
    JOURNAL_ROW(0, JCLEAR_KIND, MT_BYTE, 1),
    JOURNAL_ROW(1, JCLEAR_ARGUMENT, MT_DWORD, 4),
    JOURNAL_ROW(2, JCLEAR_UNUSED, MT_BYTE, 1),
};
const EcrAttrRow kClearResults[] = {
    JOURNAL_ROW(3, JCLEAR_RESULT, MT_WORD, 2),
    JOURNAL_ROW(4, JCLEAR_UNUSED_DWORD, MT_DWORD, 4),
};

#undef JOURNAL_ROW

CEditedTable* CreateJournalTable(int type, const TableTypeInfo& info)
{
    return new (std::nothrow) CJournalTable(type, info.ctorArg > 0);
}

CEditedTable* CreateJournalInfoTable(int type, const TableTypeInfo& info)
{
    return new (std::nothrow) CJournalInfoTable(type, info.ctorArg > 0);
}

} // namespace

bool RegisterJournalTables(EcrEditorFactory viewer)
{
    const TableModuleEntry entries[] = {
        {TT_JOURNAL_BINARY, &CreateJournalTable, viewer, nullptr, kFirstBlockArgs, 3, kBlockResults, 4,
         nullptr, 0, nullptr, 0},
        {TT_JOURNAL_TEXT, &CreateJournalTable, viewer, nullptr, kFirstBlockArgs, 3, kBlockResults, 4,
         nullptr, 0, nullptr, 0},
        {TT_JOURNAL_TEXT_READ, &CreateJournalTable, viewer, nullptr, kNextBlockArgs, 2, kBlockResults, 4,
         nullptr, 0, nullptr, 0},
        {TT_JOURNAL_INFO, &CreateJournalInfoTable, nullptr, nullptr, kClearArgs, 3, kClearResults, 2,
         nullptr, 0, nullptr, 0},
        {TT_JOURNAL_INFO_TEXT, &CreateJournalInfoTable, nullptr, nullptr, kClearArgs, 3, kClearResults, 2,
         nullptr, 0, nullptr, 0},
    };
    return RegisterTableModule(entries, 5);
}
