// The register's electronic journal: the journal tables (TT_JOURNAL_BINARY,
// TT_JOURNAL_TEXT, and TT_JOURNAL_TEXT_READ, the member list of the
// journal's follow-up blocks) and the clear requests (TT_JOURNAL_INFO,
// TT_JOURNAL_INFO_TEXT).
//
// A journal table holds, in the order received, the directory record (the
// only one with a nonzero entry count: its data are the directory values of
// the register's journal information, the first being the line width), the
// request record that fetched the first block, then one record per further
// block. Records have no key: they keep the order in which they came, also
// when a file is loaded.
//
// Both records are classes of their own over a member table: members
// without a field (the journal's 2; the clear request's 2 and 4) read 0 and
// take any value without keeping it, and setting the journal's data member
// also sets the block's data length (the bytes given, at most 1500). The
// data length is not part of the file: a loaded block holds 1500 bytes.
#pragma once

#include <cstdint>

#include "comm/JournalDownload.h"
#include "records/EditedTable.h"
#include "records/MemberTable.h"
#include "records/RequestRecord.h"
#include "records/TableTypes.h"

// ---------------------------------------------------------------- members

// The journal record's members besides those the download names.
enum : uint16_t {
    JOURNAL_ARGUMENT = 1,   // u8: the first request's second argument
    JOURNAL_UNUSED = 2,     // u8: no field, always 0
    JOURNAL_COUNTER = 5,    // u16: the register's line counter at the block's end
};
constexpr uint16_t kJournalDataBytes = 1500;

// The clear request.
enum : uint16_t {
    JCLEAR_KIND = 0,        // u8: 0 binary, 1 text
    JCLEAR_ARGUMENT = 1,    // u32: 65535
    JCLEAR_UNUSED = 2,      // u8: no field, always 0
    JCLEAR_RESULT = 3,      // u16: the register's answer
    JCLEAR_UNUSED_DWORD = 4 // u32: no field, always 0
};
constexpr uint32_t kJournalClearArgument = 65535;

extern const CMemberTable kJournalMembers;
extern const CMemberTable kJournalClearMembers;

// ---------------------------------------------------------------- records

constexpr uint16_t kJournalImageBytes = 1512;
constexpr uint16_t kJournalClearImageBytes = 12;

class CJournalRecord : public CRequestRecord<kJournalImageBytes> {
public:
    CJournalRecord(CRecordTable* owner, uint8_t kind);
    ResultCode GetMember(uint16_t id, MemberValue* out) override;
    ResultCode SetMember(uint16_t id, MemberValue* value) override;

    uint8_t Kind() const { return static_cast<uint8_t>(Number(JOURNAL_KIND)); }
    uint16_t Counter() const { return static_cast<uint16_t>(Number(JOURNAL_COUNTER)); }
    uint32_t EntryCount() const { return static_cast<uint32_t>(Number(JOURNAL_ENTRY_COUNT)); }
    const uint8_t* Data() const { return m_image + kDataOffset; }
    uint16_t DataLength() const { return m_nDataLength; }

    static constexpr uint16_t kDataOffset = 8;

private:
    uint16_t m_nDataLength = 0;
};

class CJournalInfoRecord : public CRequestRecord<kJournalClearImageBytes> {
public:
    CJournalInfoRecord(CRecordTable* owner, uint8_t kind);
    ResultCode GetMember(uint16_t id, MemberValue* out) override;
    ResultCode SetMember(uint16_t id, MemberValue* value) override;
    uint16_t Result() const { return static_cast<uint16_t>(Number(JCLEAR_RESULT)); }
};

// ---------------------------------------------------------------- tables

// The journal: no record limit, records in the order they came.
class CJournalTable : public CEditedTable {
public:
    CJournalTable(TableType type, bool text);
    int CreateRecords(uint32_t n, CRecord** out) override;
    // No keys: every record goes to the end.
    int InsertSorted(CRecord* record, int ask) override { return Append(record, 0); }
    // The viewer's lines into a text file (extension "txt").
    ResultCode ExportCurrentCsv(bool query) override;
    bool IsText() const { return m_bText; }
    CJournalRecord* Block(int i) const { return static_cast<CJournalRecord*>(GetAt(i)); }

private:
    bool m_bText;
};

// The clear request: one record.
class CJournalInfoTable : public CEditedTable {
public:
    CJournalInfoTable(TableType type, bool text);
    int CreateRecords(uint32_t n, CRecord** out) override;
    CJournalInfoRecord* GetRequest() const
    {
        return GetRecordCount() > 0 ? static_cast<CJournalInfoRecord*>(GetAt(0)) : nullptr;
    }

private:
    bool m_bText;
};

// ---------------------------------------------------------------- registration

// The module's one registration call: the creators and register rows of
// the five types and the journal viewer (null: none) for the three journal
// types. The Windows program calls RegisterJournalModule (tables/Journal/win).
bool RegisterJournalTables(EcrEditorFactory viewer);
