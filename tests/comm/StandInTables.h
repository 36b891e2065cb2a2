// Stand-in tables of the parameter and function roads' tests, not product
// tables: a parameter set of one record, a request of a register function
// (the journal clear request's members) and a journal with the journal
// records' members. Each is a table of generic records over its own member
// table, and each brings its register attribute rows.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "comm/JournalDownload.h"
#include "records/EditedTable.h"
#include "records/FieldDesc.h"
#include "records/MemberTable.h"
#include "records/MemberValue.h"
#include "records/TableTypes.h"

namespace standin {

// ---- a parameter set: a byte, a word, a text and raw bytes of 149 and 150

enum : uint16_t { P_BYTE = 0, P_WORD = 1, P_TEXT = 2, P_RAW149 = 3, P_RAW150 = 4 };
constexpr uint16_t kParamTextLen = 12;

inline const MemberRow kParamMembers[] = {
    {P_BYTE, 0, MT_BYTE, 1, 0},
    {P_WORD, 1, MT_WORD, 2, 0},
    {P_TEXT, 3, MT_TEXT, kParamTextLen, 0},
    {P_RAW149, 15, MT_RAW, 149, 0},
    {P_RAW150, 164, MT_RAW, 150, 0},
};
inline const CMemberTable kParamTable(kParamMembers, 5, kNoKeyMember);

// Field ids 100 + member id, all sent and received.
inline const EcrAttrRow kParamRows[] = {
    {100, P_BYTE, MT_BYTE, 1, 1, 1, 1, 1, 1, 1},
    {101, P_WORD, MT_WORD, 2, 1, 1, 1, 1, 1, 1},
    {102, P_TEXT, MT_TEXT, kParamTextLen, 1, 1, 1, 1, 1, 1},
    {103, P_RAW149, MT_RAW, 149, 1, 1, 1, 1, 1, 1},
    {104, P_RAW150, MT_RAW, 150, 1, 1, 1, 1, 1, 1},
};
constexpr int kParamRowCount = 5;

// ---- a function request: the journal clear request's members

enum : uint16_t { R_KIND = 0, R_ARG = 1, R_SPARE = 2, R_RESULT = 3, R_CLEARED = 4 };

inline const MemberRow kRequestMembers[] = {
    {R_KIND, 0, MT_BYTE, 1, 0},
    {R_ARG, 1, MT_DWORD, 4, 0, MR_CONVERT, 0, 0, 65535},
    {R_SPARE, 5, MT_BYTE, 1, 0},
    {R_RESULT, 6, MT_WORD, 2, 0},
    {R_CLEARED, 8, MT_DWORD, 4, 0},
};
inline const CMemberTable kRequestTable(kRequestMembers, 5, kNoKeyMember);

inline const EcrAttrRow kRequestArgRows[] = {
    {0, R_KIND, MT_BYTE, 1, 1, 1, 1, 1, 1, 1},
    {1, R_ARG, MT_DWORD, 4, 1, 1, 1, 1, 1, 1},
    {2, R_SPARE, MT_BYTE, 1, 1, 1, 1, 1, 1, 1},
};
// The register's result is value 0; values 3 and 4 are stored.
inline const EcrAttrRow kRequestResultRows[] = {
    {3, R_RESULT, MT_WORD, 2, 1, 1, 1, 1, 1, 1},
    {4, R_CLEARED, MT_DWORD, 4, 1, 1, 1, 1, 1, 1},
};

// ---- the journal

inline const MemberRow kJournalMembers[] = {
    {JOURNAL_KIND, 0, MT_BYTE, 1, 0},
    {1, 1, MT_BYTE, 1, 0},
    {2, 2, MT_BYTE, 1, 0},
    {JOURNAL_STATUS, 3, MT_WORD, 2, 0},
    {JOURNAL_MORE_BLOCKS, 5, MT_BYTE, 1, 0},
    {5, 6, MT_WORD, 2, 0},
    {JOURNAL_DATA, 8, MT_RAW, 1500, 0},
    {JOURNAL_ENTRY_COUNT, 1508, MT_DWORD, 4, 0},
};
inline const CMemberTable kJournalTable(kJournalMembers, 8, kNoKeyMember);

inline const EcrAttrRow kJournalArgRows[] = {
    {0, 0, MT_BYTE, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, MT_BYTE, 1, 1, 1, 1, 1, 1, 1},
    {2, 2, MT_BYTE, 1, 1, 1, 1, 1, 1, 1},
};
inline const EcrAttrRow kJournalResultRows[] = {
    {0, JOURNAL_STATUS, MT_WORD, 2, 1, 1, 1, 1, 1, 1},
    {1, JOURNAL_MORE_BLOCKS, MT_BYTE, 1, 1, 1, 1, 1, 1, 1},
    {2, 5, MT_WORD, 2, 1, 1, 1, 1, 1, 1},
    {3, JOURNAL_DATA, MT_RAW, 1500, 1, 1, 1, 1, 1, 1},
};
inline const EcrAttrRow kJournalNextArgRows[] = {
    {0, 0, MT_BYTE, 1, 1, 1, 1, 1, 1, 1},
    {1, 2, MT_BYTE, 1, 1, 1, 1, 1, 1, 1},
};

// Registers the rows of the three stand-ins under the types they play:
// the parameter set as the given parameter type, the request as both
// journal clear requests, the journal as both journals and their follow-up
// blocks.
inline void RegisterStandInRows(int parameterType)
{
    SetTableEcrRows(parameterType, kEcrKindParameters, false, kParamRows, kParamRowCount);
    for (int type : {TT_JOURNAL_INFO, TT_JOURNAL_INFO_TEXT}) {
        SetTableEcrRows(type, kEcrKindFunction, false, kRequestArgRows, 3);
        SetTableEcrRows(type, kEcrKindFunction, true, kRequestResultRows, 2);
    }
    for (int type : {TT_JOURNAL_BINARY, TT_JOURNAL_TEXT}) {
        SetTableEcrRows(type, kEcrKindFunction, false, kJournalArgRows, 3);
        SetTableEcrRows(type, kEcrKindFunction, true, kJournalResultRows, 4);
    }
    SetTableEcrRows(TT_JOURNAL_TEXT_READ, kEcrKindFunction, false, kJournalNextArgRows, 2);
    SetTableEcrRows(TT_JOURNAL_TEXT_READ, kEcrKindFunction, true, kJournalResultRows, 4);
}

// A table of generic records over a member table, made with its one
// initial record.
class CStandInTable : public CEditedTable {
public:
    CStandInTable(int type, const CMemberTable& members, int maxRecords = 1) : CEditedTable(type)
    {
        SetPathName("*noname*.sti");
        SetDefaultExt("sti");
        SetMaxRecords(maxRecords);
        UseMemberTable(members);
        NewRecord();
    }
    ~CStandInTable() override { RemoveAll(1); }
    int CreateRecords(uint32_t n, CRecord** out) override { return CreateMemberRecords(n, out); }

    CMemberRecord* At(int i) const { return GetAt(i) ? GetAt(i)->AsMemberRecord() : nullptr; }
    // Another record at the end (the records have no key to order them by).
    CMemberRecord* AddRecord()
    {
        CRecord* r = nullptr;
        if (CreateRecords(1, &r) != 1)
            return nullptr;
        if (!Append(r, 0)) {
            DeleteRecord(r);
            return nullptr;
        }
        return r->AsMemberRecord();
    }
};

// The journal: no record limit, and every record of it the journal kind
// of the table (0 binary, 1 text).
class CStandInJournal : public CStandInTable {
public:
    explicit CStandInJournal(int type) : CStandInTable(type, kJournalTable, -1)
    {
        if (At(0))
            At(0)->SetNumber(JOURNAL_KIND, Kind());
    }
    int Kind() const { return GetType() == TT_JOURNAL_BINARY ? 0 : 1; }
    int CreateRecords(uint32_t n, CRecord** out) override
    {
        int made = CreateMemberRecords(n, out);
        for (int i = 0; i < made; ++i)
            out[i]->AsMemberRecord()->SetNumber(JOURNAL_KIND, Kind());
        return made;
    }
    // The bytes of a record's data member.
    std::vector<uint8_t> Data(int i) const
    {
        CMemberValueBuf v;
        GetAt(i)->GetMember(JOURNAL_DATA, &v);
        return std::vector<uint8_t>(v.data, v.data + v.length);
    }
};

// A list of values {u16 type, u16 length, bytes} as a register answers it.
class CValueList {
public:
    CValueList& Add(uint16_t type, std::vector<uint8_t> bytes)
    {
        bytes_.push_back(static_cast<uint8_t>(type));
        bytes_.push_back(static_cast<uint8_t>(type >> 8));
        bytes_.push_back(static_cast<uint8_t>(bytes.size()));
        bytes_.push_back(static_cast<uint8_t>(bytes.size() >> 8));
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        ++count_;
        return *this;
    }
    CValueList& U16(uint32_t v) { return Add(MT_WORD, {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}); }
    CValueList& U8(uint8_t v) { return Add(MT_BYTE, {v}); }
    CValueList& U32(uint32_t v)
    {
        return Add(MT_DWORD, {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                              static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)});
    }
    // A header announcing length bytes, with only the bytes given after it.
    CValueList& Header(uint16_t type, uint16_t length, std::vector<uint8_t> bytes = {})
    {
        Add(type, bytes);
        bytes_[bytes_.size() - bytes.size() - 2] = static_cast<uint8_t>(length);
        bytes_[bytes_.size() - bytes.size() - 1] = static_cast<uint8_t>(length >> 8);
        return *this;
    }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    int Count() const { return count_; }

private:
    std::vector<uint8_t> bytes_;
    int count_ = 0;
};

} // namespace standin
