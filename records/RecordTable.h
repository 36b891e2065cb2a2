// Record base and record table: the root of every table in the program.
//
// CRecord is the base of every record: a mark flag, its owning table and the
// four virtual operations through which everything else reads and writes a
// record one member at a time (GetMember/SetMember with a MemberValue) and
// reads or sets its key. Derived record classes append their own fields.
//
// CRecordTable owns its records, always in ascending unsigned key order,
// with a cursor on the current record, a maximum record count (-1: no
// limit), the overwrite policy for a record whose key is already present
// (6 replace once, 7 keep once, 8 replace all, 9 keep all, 10 ask with "all"
// answers, 11 ask for one record), the field descriptors built from the
// table type's member table, and the table's CSV stream.
//
// The next levels are CEditedTable (records/EditedTable.h: type, file,
// editor, register entries) and CListedTable (the list tables).
//
// Records are held in a CRecordArray: lookups and the insertion point are
// binary searches, appends in key order are constant time and removals of
// many records run in one pass. The cursor is an index; after a sorted
// insertion it is resolved only when someone asks for it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "records/CsvStream.h"
#include "records/FieldDesc.h"
#include "records/MemberValue.h"
#include "records/RecordArray.h"
#include "records/RecordWatcher.h"
#include "records/ResultCodes.h"

class CRecordTable;
class CMemberRecord;
class CMemberTable;

using OverwritePolicy = uint8_t;
enum : OverwritePolicy {
    OWP_REPLACE_ONCE = 6,
    OWP_KEEP_ONCE = 7,
    OWP_REPLACE_ALL = 8,
    OWP_KEEP_ALL = 9,
    OWP_ASK_ALL = 10,
    OWP_ASK_ONE = 11,
};

class CRecord {
public:
    explicit CRecord(CRecordTable* owner) : m_pOwner(owner) {}
    CRecord(const CRecord&) = delete;
    CRecord& operator=(const CRecord&) = delete;
    virtual ~CRecord() = default;

    // Fills type, length and a newly allocated buffer that the caller frees.
    virtual ResultCode GetMember(uint16_t memberId, MemberValue* out) = 0;
    // Reads the value (any member type) and stores it converted; the value
    // stays the caller's.
    virtual ResultCode SetMember(uint16_t memberId, MemberValue* value) = 0;
    virtual uint32_t GetKey() const { return RC_NOT_SUPPORTED; }
    virtual ResultCode SetKey(uint32_t key) { return RC_NOT_SUPPORTED; }
    // The record as one driven by a member table (records/MemberTable.h), or null.
    virtual CMemberRecord* AsMemberRecord() { return nullptr; }

    // The owner keeps its marked count as marks change.
    void SetMark(int mark);
    int GetMark() const { return m_nMark; }
    // True while a table holds the record (its owner).
    bool IsHeld() const { return m_bHeld; }
    CRecordTable* GetOwner() const { return m_pOwner; }
    void SetOwner(CRecordTable* owner) { m_pOwner = owner; }

    // Forwarded to the owner.
    uint16_t GetFieldCount() const;
    CFieldDesc* GetFieldDesc(int index) const;
    CFieldDesc* FindFieldDesc(uint16_t id) const;
    void DeleteSelf();
    int AppendToOwner(int addRow);
    int InsertIntoOwner(int ask, bool sorted);
    int RemoveFromOwner();
    int UpdateInOwner(CRecord* source);
    // Gives a new record the next free key and the table's defaults.
    ResultCode AssignNextKey();
    bool IsFirst() const;
    bool IsLast() const;

private:
    friend class CRecordTable;
    // The owner first: a derived class may use the bytes after m_bHeld.
    CRecordTable* m_pOwner;
    int m_nMark = 0;
    bool m_bHeld = false;
};

class CRecordTable {
public:
    CRecordTable();
    CRecordTable(const CRecordTable&) = delete;
    CRecordTable& operator=(const CRecordTable&) = delete;
    virtual ~CRecordTable();

    // ---- virtual operations ----
    virtual std::string GetPathName() const = 0;
    virtual std::string GetFileTitle() const;
    virtual int GetMarkedCount() const;
    // Creates up to n new records of the table's record class, owned by the
    // table but not inserted; returns how many were created.
    virtual int CreateRecords(uint32_t n, CRecord** out) = 0;
    virtual ResultCode InitNewRecord(CRecord* record) { return RC_OK; }
    virtual bool InsertFirst(CRecord* record);
    virtual int Append(CRecord* record, int addRow);
    virtual int InsertSorted(CRecord* record, int ask);
    // InsertSorted without the list window's update (list tables override).
    virtual int InsertSortedQuiet(CRecord* record, int ask) { return InsertSorted(record, ask); }
    virtual int UpdateRecord(CRecord* source, CRecord* target);
    virtual int RemoveByKey(uint32_t key, int deleteIt);
    virtual int RemoveRecord(CRecord* record, int deleteIt);
    virtual void RemoveAll(int deleteIt);
    virtual void RemoveRange(uint32_t first, uint32_t last, int deleteIt);
    virtual void RemoveMarked(int deleteIt);
    virtual std::string AskFileName(const std::string& extension, bool forWriting,
                                    const std::string& initialName);
    virtual bool OpenCsv(const std::string& extension, bool forWriting);
    virtual ResultCode CloseCsv();
    virtual bool WriteRecordCsv(CRecord* record) { return false; }
    virtual void ConvertRecord(uint64_t rate, CRecord* record) {}
    // 0 written; 2 no file chosen; 10009 the file cannot be created; 10011
    // it could not be completed (never 0 for a file that was not written).
    virtual ResultCode ExportRangeCsv(uint32_t first, uint32_t last);
    virtual ResultCode ExportMarkedCsv();
    virtual ResultCode ConvertAll(uint64_t rate);
    // Whether a member's value is kept in data files (a password typed for
    // the register is not: files carry zero bytes in its place).
    virtual bool IsMemberKeptInFile(uint16_t memberId) const;

    // ---- non-virtual operations ----
    void SetMaxRecords(int max) { m_nMaxRecords = max; }
    int GetMaxRecords() const { return m_nMaxRecords; }
    int GetRecordCount() const { return static_cast<int>(m_records.Size()); }
    bool IsFull() const;
    bool SetOverwritePolicy(OverwritePolicy policy);
    OverwritePolicy GetOverwritePolicy() const { return m_nPolicy; }
    int GetCursor() const;
    void SetCursor(int index);
    CRecord* GetCurrent() const;
    CRecord* GetFirst(bool moveCursor);
    CRecord* GetLast(bool moveCursor);
    CRecord* GetNext(uint32_t key);
    CRecord* GetPrev(uint32_t key);
    CRecord* FindByKey(uint32_t key);
    // Looks a key up without moving the cursor.
    CRecord* PeekByKey(uint32_t key) const;
    CRecord* GetAt(int index) const;
    int IndexOf(const CRecord* record) const;
    uint32_t GetFirstKey() const;
    uint32_t GetLastKey() const;

    void BuildFieldDescs(int count, const FieldDefRow* rows);
    // Describes the table's records by a member table: the field
    // descriptors from its rows, the files' member flags, and the data
    // file's image paths for records that are CMemberRecords of it.
    // describe false: the descriptors come from elsewhere (BuildFieldDescs).
    void UseMemberTable(const CMemberTable& members, bool describe = true);
    const CMemberTable* GetMemberTable() const { return m_pMembers; }
    // CreateRecords for a table of generic records (CTableRecord).
    int CreateMemberRecords(uint32_t n, CRecord** out);
    void DeleteFieldDescs() { m_fields.RemoveAll(); }
    uint16_t GetFieldCount() const { return static_cast<uint16_t>(m_fields.GetSize()); }
    CFieldDesc* GetFieldDesc(int index) const { return m_fields.GetAt(index); }
    CFieldDesc* FindFieldDesc(uint16_t id) const;
    CFieldDescArray& GetFieldDescs() { return m_fields; }
    void CopyAllFields(CRecord* source, CRecord* target);
    void SwapFields(CRecord* a, CRecord* b);
    // Deletes a record through its virtual destructor (null is ignored);
    // the watcher showing it is told first (records/RecordWatcher.h).
    void DeleteRecord(CRecord* record);
    // The one watcher of the table's records (its editor); returns the one
    // it replaces. Null: nobody is told. A watcher is removed before it is
    // destroyed (the table's own destructor still tells it).
    IRecordWatcher* SetRecordWatcher(IRecordWatcher* watcher);
    IRecordWatcher* GetRecordWatcher() const { return m_pWatcher; }

    // Finds the next key for a new record: the smallest key >= 1 that no
    // record has, preferring last + 1 while it fits the maximum.
    uint32_t NextFreeKey() const;

    // The table's CSV stream (made on first use by CreateCsvStream).
    CCsvStream* GetCsv();
    // Opens the CSV stream like OpenCsv and tells why it failed: 0, 2 (no
    // file chosen), 10009 / 10010 (cannot be created / opened).
    ResultCode OpenCsvFile(const std::string& extension, bool forWriting);

protected:
    virtual std::unique_ptr<CCsvStream> CreateCsvStream();

private:
    int InsertAtLowerBound(CRecord* record);
    int HeldAlready(CRecord* record);
    void ResolveCursor() const;
    void SetCursorOn(CRecord* record) { m_pCursorRec = record; }
    template <class Pred>
    void RemoveWhere(Pred pred, int deleteIt);
    // The record standing where gone stood: the first held record whose key
    // is not below gone's, else the last one; never gone; null when none.
    CRecord* RecordInPlaceOf(const CRecord* gone) const;

    mutable int m_nCursor = 0;
    mutable CRecord* m_pCursorRec = nullptr;   // cursor on this record, index not yet known
    int m_nMaxRecords = 1;
    OverwritePolicy m_nPolicy = OWP_ASK_ALL;
    int m_nMarked = 0;                         // marked records held, kept as marks change
    friend class CRecord;
    void Hold(CRecord* record);
    void Release(CRecord* record);
    CFieldDescArray m_fields;
    const CMemberTable* m_pMembers = nullptr;
    CRecordArray m_records;
    std::unique_ptr<CCsvStream> m_pCsv;
    IRecordWatcher* m_pWatcher = nullptr;
};
