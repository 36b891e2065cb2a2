/*
 * Records are kept in an array ordered by key, and this code inserts, finds, updates, removes and
 * exports them while keeping a cursor and a count of marked records in step. A record entering the
 * array passes through Hold and one leaving it through Release, except in the destructor; deletion
 * goes through DeleteRecord, so that a watcher showing the record hears of it first. The cursor is
 * either an index or a record whose index is worked out on demand, and it must be resolved before
 * the array loses records. CRecord's own methods mostly forward to the owner table.
 */
#include "records/RecordTable.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <utility>
#include <vector>

#include "records/MemberTable.h"
#include "records/RecordUi.h"

// ---------------------------------------------------------------- CRecord

void CRecord::SetMark(int mark)
{
    // The count changes only when a held record goes between zero and non-zero: a mark going from
    // 1 to 2 leaves it alone. A record outside the array is counted later, by Hold.
    if (m_bHeld && m_pOwner && (m_nMark != 0) != (mark != 0))
        m_pOwner->m_nMarked += mark != 0 ? 1 : -1;
    m_nMark = mark;
}

uint16_t CRecord::GetFieldCount() const { return m_pOwner ? m_pOwner->GetFieldCount() : 0; }
CFieldDesc* CRecord::GetFieldDesc(int index) const { return m_pOwner ? m_pOwner->GetFieldDesc(index) : nullptr; }
CFieldDesc* CRecord::FindFieldDesc(uint16_t id) const { return m_pOwner ? m_pOwner->FindFieldDesc(id) : nullptr; }

void CRecord::DeleteSelf()
{
    // The table's DeleteRecord warns the watcher first; a plain delete is enough only when there
    // is no owner.
    if (m_pOwner)
        m_pOwner->DeleteRecord(this);
    else
        delete this;
}

int CRecord::AppendToOwner(int addRow) { return m_pOwner ? m_pOwner->Append(this, addRow) : 0; }

int CRecord::InsertIntoOwner(int ask, bool sorted)
{
    if (!m_pOwner)
        return 0;
    return sorted ? m_pOwner->InsertSorted(this, ask) : m_pOwner->InsertSortedQuiet(this, ask);
}

// The 0 keeps the record alive. Release leaves m_pOwner set, so a removed record can still be put
// back through its owner, and the caller now has to delete or reinsert it.
int CRecord::RemoveFromOwner() { return m_pOwner ? m_pOwner->RemoveRecord(this, 0) : 0; }
int CRecord::UpdateInOwner(CRecord* source) { return m_pOwner ? m_pOwner->UpdateRecord(source, this) : 0; }

ResultCode CRecord::AssignNextKey()
{
    // Without a table the key is 1 and no further setup is done. InitNewRecord runs after SetKey,
    // so it sees the record with its new key.
    uint32_t key = m_pOwner ? m_pOwner->NextFreeKey() : 1;
    ResultCode rc = SetKey(key);
    if (rc != RC_OK)
        return rc;
    return m_pOwner ? m_pOwner->InitNewRecord(this) : RC_OK;
}

bool CRecord::IsFirst() const { return m_pOwner && GetKey() == m_pOwner->GetFirstKey(); }
bool CRecord::IsLast() const { return m_pOwner && GetKey() == m_pOwner->GetLastKey(); }

// ---------------------------------------------------------------- CRecordTable

CRecordTable::CRecordTable() = default;

CRecordTable::~CRecordTable()
{
    // Derived parts are gone by now; the records only need their own
    // destructors (and a watcher still showing one of them, to hear of it).
    std::vector<CRecord*> all;
    all.reserve(m_records.Size());
    // The array is emptied before any record is deleted, so RecordInPlaceOf finds nothing and a
    // watcher is given null, not a record about to be destroyed.
    m_records.RemoveIf([](CRecord*) { return true; }, all);
    for (CRecord* r : all)
        DeleteRecord(r);
    m_fields.RemoveAll();
    m_pCsv.reset();
}

void CRecordTable::Hold(CRecord* record)
{
    record->m_bHeld = true;
    record->m_pOwner = this;
    // A record may have been marked before it was inserted, when SetMark did not count it.
    if (record->m_nMark)
        ++m_nMarked;
}

void CRecordTable::Release(CRecord* record)
{
    // Must run while the mark is still readable, hence before DeleteRecord. A record not held was
    // never counted, so it is not subtracted.
    if (record->m_bHeld && record->m_nMark)
        --m_nMarked;
    record->m_bHeld = false;
}

void CRecordTable::DeleteRecord(CRecord* record)
{
    if (!record)
        return;
    // The watcher is told while the record is still alive, because RecordInPlaceOf reads its key.
    // Callers take the record out of the array first.
    if (m_pWatcher && m_pWatcher->GetWatchedRecord() == record)
        m_pWatcher->WatchedRecordLeaving(RecordInPlaceOf(record));
    delete record;
}

IRecordWatcher* CRecordTable::SetRecordWatcher(IRecordWatcher* watcher)
{
    return std::exchange(m_pWatcher, watcher);
}

// What a watcher should show instead: the first other record at or above the key, otherwise the
// last other one. With keys 10, 20 and 30, losing 20 gives 30 and losing 30 gives 20. The record
// itself is skipped in case it is still in the array.
CRecord* CRecordTable::RecordInPlaceOf(const CRecord* gone) const
{
    const size_t n = m_records.Size();
    size_t i = m_records.LowerBound(gone->GetKey());
    while (i < n && m_records.At(i) == gone)
        ++i;
    if (i < n)
        return m_records.At(i);
    for (size_t j = n; j-- > 0;)
        if (m_records.At(j) != gone)
            return m_records.At(j);
    return nullptr;
}

bool CRecordTable::IsFull() const
{
    // A limit of -1 means no limit.
    return m_nMaxRecords != -1 && GetRecordCount() >= m_nMaxRecords;
}

bool CRecordTable::SetOverwritePolicy(OverwritePolicy policy)
{
    if (policy < OWP_REPLACE_ONCE || policy > OWP_ASK_ONE)
        return false;
    m_nPolicy = policy;
    return true;
}

// Turns a cursor kept as a record into an index, so that a run of inserts need not search for the
// index each time. If the record is no longer in the array, the earlier index stays.
void CRecordTable::ResolveCursor() const
{
    if (!m_pCursorRec)
        return;
    size_t i = m_records.IndexOf(m_pCursorRec);
    m_pCursorRec = nullptr;
    if (i < m_records.Size())
        m_nCursor = static_cast<int>(i);
}

int CRecordTable::GetCursor() const
{
    ResolveCursor();
    return m_nCursor;
}

void CRecordTable::SetCursor(int index)
{
    // A remembered record would take precedence over the index in GetCurrent, so it has to be
    // dropped.
    m_pCursorRec = nullptr;
    m_nCursor = index;
}

CRecord* CRecordTable::GetCurrent() const
{
    // Answers without working out the index.
    if (m_pCursorRec)
        return m_pCursorRec;
    return GetAt(m_nCursor);
}

CRecord* CRecordTable::GetAt(int index) const
{
    if (index < 0)
        return nullptr;
    return m_records.At(static_cast<size_t>(index));
}

int CRecordTable::IndexOf(const CRecord* record) const
{
    size_t i = m_records.IndexOf(record);
    return i < m_records.Size() ? static_cast<int>(i) : -1;
}

CRecord* CRecordTable::GetFirst(bool moveCursor)
{
    if (m_records.Empty())
        return nullptr;
    if (moveCursor)
        SetCursor(0);
    return m_records.Front();
}

CRecord* CRecordTable::GetLast(bool moveCursor)
{
    if (m_records.Empty())
        return nullptr;
    if (moveCursor)
        SetCursor(GetRecordCount() - 1);
    return m_records.Back();
}

CRecord* CRecordTable::GetNext(uint32_t key)
{
    // A non-zero key first moves the cursor to its record. If the key is missing, the result is
    // null and FindByKey has left the cursor on the last record.
    if (key != 0 && !FindByKey(key))
        return nullptr;
    int c = GetCursor();
    // At the last record the cursor stays put. A cursor of -1 steps to index 0.
    if (c + 1 >= GetRecordCount() || c + 1 < 0)
        return nullptr;
    SetCursor(c + 1);
    return GetAt(c + 1);
}

CRecord* CRecordTable::GetPrev(uint32_t key)
{
    if (key != 0 && !FindByKey(key))
        return nullptr;
    int c = GetCursor();
    // A cursor one past the end is accepted and steps back to the last record.
    if (c <= 0 || c > GetRecordCount())
        return nullptr;
    SetCursor(c - 1);
    return GetAt(c - 1);
}

// Unlike FindByKey, this leaves the cursor where it is.
CRecord* CRecordTable::PeekByKey(uint32_t key) const
{
    CRecordArray::Pos p = m_records.FindLower(key);
    if (m_records.IsEnd(p))
        return nullptr;
    return m_records.KeyAtPos(p) == key ? m_records.AtPos(p) : nullptr;
}

CRecord* CRecordTable::FindByKey(uint32_t key)
{
    CRecordArray::Pos p = m_records.FindLower(key);
    if (!m_records.IsEnd(p) && m_records.KeyAtPos(p) == key) {
        SetCursor(static_cast<int>(m_records.IndexOfPos(p)));
        return m_records.AtPos(p);
    }
    // A miss moves the cursor too: to the last record, or to -1 in an empty table.
    SetCursor(GetRecordCount() - 1);
    return nullptr;
}

uint32_t CRecordTable::GetFirstKey() const
{
    // 0 stands for an empty table, so a caller that may hold key 0 has to check the record count
    // as well.
    return m_records.Empty() ? 0 : m_records.FrontKey();
}

uint32_t CRecordTable::GetLastKey() const
{
    return m_records.Empty() ? 0 : m_records.BackKey();
}

int CRecordTable::GetMarkedCount() const
{
    return m_nMarked;
}

bool CRecordTable::InsertFirst(CRecord* record)
{
    if (!record)
        return false;
    if (record->m_bHeld)
        return HeldAlready(record) != 0;
    if (IsFull())
        return false;
    // Index 0 in a table in key order; a record of a larger key still goes
    // where its key belongs, so the order holds.
    if (m_records.Empty() || record->GetKey() <= m_records.FrontKey()) {
        m_records.Insert(0, record);
        Hold(record);
        SetCursor(0);
        return true;
    }
    InsertAtLowerBound(record);
    return true;
}

// Goes in front of any records of equal key. The callers check IsFull beforehand, as this does
// not.
int CRecordTable::InsertAtLowerBound(CRecord* record)
{
    CRecordArray::Pos p = m_records.FindLower(record->GetKey());
    m_records.InsertAtPos(p, record);
    Hold(record);
    SetCursorOn(record);
    return 1;
}

int CRecordTable::HeldAlready(CRecord* record)
{
    // A record already held stays where it is (inserting it twice would
    // delete it twice); a record of another table is refused.
    if (record->m_pOwner != this)
        return 0;
    SetCursorOn(record);
    return 1;
}

int CRecordTable::Append(CRecord* record, int addRow)
{
    if (!record)
        return 0;
    if (record->m_bHeld)
        return HeldAlready(record);
    if (IsFull())
        return 0;
    // An equal key goes after those already there, so Append can create duplicates where
    // InsertSorted would treat it as a clash.
    if (m_records.Empty() || m_records.BackKey() <= record->GetKey()) {
        m_records.PushBack(record);
        Hold(record);
        SetCursor(GetRecordCount() - 1);
        return 1;
    }
    // Out of key order: placed after the records of smaller or equal key.
    size_t i = m_records.UpperBound(record->GetKey());
    m_records.Insert(i, record);
    Hold(record);
    SetCursor(static_cast<int>(i));
    return 1;
}

// Returns 1 when the record is in the table and 0 when it is not; on 0 the record is neither held
// nor deleted and stays with the caller.
int CRecordTable::InsertSorted(CRecord* record, int ask)
{
    if (!record)
        return 0;
    if (record->m_bHeld)
        return HeldAlready(record);
    const uint32_t key = record->GetKey();
    // Append fast path: every key is smaller.
    if (m_records.Empty() || m_records.BackKey() < key)
        return Append(record, 0);
    // The last key is at least this one by now, so the position found is a real record and needs
    // no end test.
    CRecordArray::Pos p = m_records.FindLower(key);
    CRecord* existing = m_records.AtPos(p);
    if (m_records.KeyAtPos(p) != key) {
        // The limit is checked only for a new key. A replacement does not add a record, so it also
        // works in a full table.
        if (IsFull())
            return 0;
        m_records.InsertAtPos(p, record);
        Hold(record);
        SetCursorOn(record);
        return 1;
    }

    // A clash.
    if (existing == record) {
        SetCursorOn(record);
        return 1;
    }
    const OverwritePolicy saved = m_nPolicy;
    bool askedSingle = false;
    // Without asking, a clash replaces the old record whatever the policy; the saved policy is put
    // back at the end.
    if (!ask)
        m_nPolicy = OWP_REPLACE_ALL;
    if (m_nPolicy == OWP_ASK_ALL || m_nPolicy == OWP_ASK_ONE) {
        askedSingle = m_nPolicy == OWP_ASK_ONE;
        // An answer outside the four replace and keep choices counts as keeping the old record
        // this once.
        int answer = GetRecordUi().AskReplaceRecord(!askedSingle, existing, record);
        m_nPolicy = answer >= OWP_REPLACE_ONCE && answer <= OWP_KEEP_ALL
                        ? static_cast<OverwritePolicy>(answer) : static_cast<OverwritePolicy>(OWP_KEEP_ONCE);
    }
    bool replace = false;
    // A once answer falls back to asking at the next clash, while an all answer stays in
    // m_nPolicy. After OWP_KEEP_ALL, for instance, later clashes return 0 without a question.
    if (m_nPolicy == OWP_REPLACE_ONCE) {
        m_nPolicy = OWP_ASK_ALL;
        replace = true;
    } else if (m_nPolicy == OWP_REPLACE_ALL) {
        replace = true;
    } else if (m_nPolicy != OWP_KEEP_ALL) {
        m_nPolicy = OWP_ASK_ALL;
    }
    // A policy of asking for one record survives its answer, so even an all answer applies to this
    // clash alone.
    if (askedSingle)
        m_nPolicy = OWP_ASK_ONE;
    if (!replace)
        return 0;
    // The new record takes the slot before the old one is deleted, so a watcher of the old record
    // is offered one of the same key.
    CRecord* old = m_records.ReplaceAtPos(p, record);
    Release(old);
    Hold(record);
    // The cursor must not keep pointing at the record about to be deleted.
    if (m_pCursorRec == old)
        m_pCursorRec = nullptr;
    DeleteRecord(old);
    SetCursorOn(record);
    if (!ask)
        m_nPolicy = saved;
    return 1;
}

// With equal keys the values are copied in place. Otherwise the target leaves the array, swaps
// values with the source and is inserted at its new place. Changing 5 to 8 when 8 exists may
// replace that record or be refused, depending on the policy. On success by this route the source
// is left holding the target's former values.
int CRecordTable::UpdateRecord(CRecord* source, CRecord* target)
{
    if (!source || !target)
        return 0;
    if (source->GetKey() == target->GetKey()) {
        CopyAllFields(source, target);
        return 1;
    }
    target->RemoveFromOwner();
    SwapFields(source, target);
    if (InsertSorted(target, 1))
        return 1;
    // The swap kept the target's old values in the source, so a refused insert can be undone and
    // the target goes back under its old key.
    SwapFields(source, target);
    InsertSorted(target, 1);
    return 0;
}

int CRecordTable::RemoveByKey(uint32_t key, int deleteIt)
{
    CRecordArray::Pos p = m_records.FindLower(key);
    if (m_records.IsEnd(p) || m_records.KeyAtPos(p) != key)
        return 0;
    // Resolved before the erase, while the cursor's record can still be found. The index itself is
    // not adjusted, so after the removal it may stand on a following record.
    ResolveCursor();
    CRecord* r = m_records.Erase(m_records.IndexOfPos(p));
    Release(r);
    if (deleteIt)
        DeleteRecord(r);
    return 1;
}

int CRecordTable::RemoveRecord(CRecord* record, int deleteIt)
{
    if (!record)
        return 0;
    // The very record: a table may hold two records of one key only when
    // they arrived by Append.
    size_t i = m_records.IndexOf(record);
    // A record not in the array stands for its key: the first held record of that key is removed,
    // and deleteIt applies to that one, not to the argument.
    if (i >= m_records.Size())
        return RemoveByKey(record->GetKey(), deleteIt);
    ResolveCursor();
    m_records.Erase(i);
    Release(record);
    if (deleteIt)
        DeleteRecord(record);
    return 1;
}

// All matches leave the array in one pass before any is deleted, so a watcher is offered a record
// that stays, never one waiting to be deleted.
template <class Pred>
void CRecordTable::RemoveWhere(Pred pred, int deleteIt)
{
    ResolveCursor();
    std::vector<CRecord*> removed;
    removed.reserve(m_records.Size());   // one allocation, not a series of growing ones
    m_records.RemoveIf(pred, removed);
    for (CRecord* r : removed) {
        Release(r);
        if (deleteIt)
            DeleteRecord(r);
    }
}

void CRecordTable::RemoveAll(int deleteIt)
{
    RemoveWhere([](CRecord*) { return true; }, deleteIt);
}

void CRecordTable::RemoveRange(uint32_t first, uint32_t last, int deleteIt)
{
    // Both ends belong to the range; a reversed range removes nothing.
    if (first > last)
        return;
    RemoveWhere([first, last](CRecord* r) {
        uint32_t k = r->GetKey();
        return k >= first && k <= last;
    }, deleteIt);
}

void CRecordTable::RemoveMarked(int deleteIt)
{
    // The running count spares a scan of the whole table when nothing is marked.
    if (m_nMarked == 0)
        return;
    RemoveWhere([](CRecord* r) { return r->GetMark() != 0; }, deleteIt);
}

// Directory and extension are cut off: C:\data\plu.csv gives plu. Only a three-character extension
// goes, so a.json stays whole, and paths of up to four characters are returned unchanged.
std::string CRecordTable::GetFileTitle() const
{
    std::string path = GetPathName();
    if (path.size() <= 4)
        return path;
    size_t bs = path.rfind('\\');
    if (bs != std::string::npos && bs != 0 && bs != path.size() - 1)
        path = path.substr(bs + 1);
    size_t dot = path.rfind('.');
    if (dot != std::string::npos && path.size() >= 4 && dot == path.size() - 4)
        path.resize(dot);
    std::string lower = path;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The placeholder name counts as no name, in any letter case.
    if (lower == "*noname*")
        return std::string();
    return path;
}

CFieldDesc* CRecordTable::FindFieldDesc(uint16_t id) const
{
    for (int i = 0; i < m_fields.GetSize(); ++i)
        if (m_fields.GetAt(i)->GetId() == id)
            return m_fields.GetAt(i);
    return nullptr;
}

void CRecordTable::BuildFieldDescs(int count, const FieldDefRow* rows)
{
    if (!rows)
        return;
    for (int i = 0; i < count; ++i) {
        const FieldDefRow& row = rows[i];
        // Only rows whose use is 1 become descriptors. CopyAllFields and SwapFields go by the
        // descriptors, so members of other rows are not carried over by them.
        if (row.use != 1)
            continue;
        m_fields.Add(new CFieldDesc(row.id, row.type, row.length,
                                    GetRecordUi().LoadString(row.caption), row.extra));
    }
}

void CRecordTable::UseMemberTable(const CMemberTable& members, bool describe)
{
    // Only the address is kept, so the member table has to outlive this table.
    m_pMembers = &members;
    if (!describe)
        return;
    std::vector<FieldDefRow> rows = members.DescriptorRows();
    BuildFieldDescs(static_cast<int>(rows.size()), rows.data());
}

int CRecordTable::CreateMemberRecords(uint32_t n, CRecord** out)
{
    if (!m_pMembers || !out)
        return 0;
    return static_cast<int>(CTableRecord::CreateMany(this, *m_pMembers, n, out));
}

bool CRecordTable::IsMemberKeptInFile(uint16_t memberId) const
{
    // Without a member table every member counts as kept.
    return !m_pMembers || m_pMembers->IsKeptInFile(memberId);
}

void CRecordTable::CopyAllFields(CRecord* source, CRecord* target)
{
    if (!source || !target)
        return;
    for (int i = 0; i < m_fields.GetSize(); ++i) {
        uint16_t id = m_fields.GetAt(i)->GetId();
        CMemberValueBuf v;
        // A member the source cannot supply leaves the target's value untouched.
        if (source->GetMember(id, &v) == RC_OK)
            target->SetMember(id, &v);
    }
}

void CRecordTable::SwapFields(CRecord* a, CRecord* b)
{
    if (!a || !b)
        return;
    for (int i = 0; i < m_fields.GetSize(); ++i) {
        uint16_t id = m_fields.GetAt(i)->GetId();
        CMemberValueBuf va, vb;
        // Only a pair read in full is exchanged: a half swap would lose one
        // record's value.
        if (a->GetMember(id, &va) != RC_OK || b->GetMember(id, &vb) != RC_OK)
            continue;
        // Both values were read before either is written, so neither is overwritten too early.
        b->SetMember(id, &va);
        a->SetMember(id, &vb);
    }
}

// Prefers one past the last key, and looks for a gap only when that exceeds the limit or wraps to
// 0. With a limit of 100 and keys 1, 2, 4 and 100, 101 is too high and the scan returns 3.
uint32_t CRecordTable::NextFreeKey() const
{
    if (m_records.Empty())
        return 1;
    uint32_t last = GetLastKey();
    uint32_t k = last + 1;
    // A limit of -1 becomes the largest uint32_t in the cast, so an unlimited table accepts any k
    // but 0.
    if (k != 0 && k <= static_cast<uint32_t>(m_nMaxRecords))
        return k;
    // The smallest absent key >= 1.
    uint32_t expected = 1;
    for (size_t i = 0, n = m_records.Size(); i < n; ++i) {
        uint32_t key = m_records.KeyAt(i);
        // Passes over key 0 and repeated keys, which would otherwise look like a gap.
        if (key < expected)
            continue;
        if (key != expected)
            break;
        if (++expected == 0)
            return 0;   // every key is taken: cannot happen in a real table
    }
    return expected;
}

std::string CRecordTable::AskFileName(const std::string& extension, bool forWriting,
                                      const std::string& initialName)
{
    return GetRecordUi().AskFileName(extension, forWriting, initialName);
}

std::unique_ptr<CCsvStream> CRecordTable::CreateCsvStream()
{
    return std::make_unique<CCsvStream>();
}

CCsvStream* CRecordTable::GetCsv()
{
    // Made on first use and then kept for later files until the table is destroyed.
    if (!m_pCsv)
        m_pCsv = CreateCsvStream();
    return m_pCsv.get();
}

ResultCode CRecordTable::OpenCsvFile(const std::string& extension, bool forWriting)
{
    // Only a file to be written gets a suggested name, taken from the table's own path.
    std::string initial = forWriting ? GetFileTitle() : std::string();
    std::string path = AskFileName(extension, forWriting, initial);
    // An empty path means the question was cancelled; no stream has been created or opened at that
    // point.
    if (path.empty())
        return RC_CANCELLED;
    CCsvStream* csv = GetCsv();
    if (!csv)
        return RC_NO_MEMORY;
    bool ok = forWriting ? csv->OpenWrite(path) : csv->OpenRead(path);
    if (!ok)
        return forWriting ? RC_CANNOT_CREATE_FILE : RC_CANNOT_OPEN_FILE;
    return RC_OK;
}

bool CRecordTable::OpenCsv(const std::string& extension, bool forWriting)
{
    return OpenCsvFile(extension, forWriting) == RC_OK;
}

ResultCode CRecordTable::CloseCsv()
{
    // Closing when no stream was ever made counts as success.
    return m_pCsv ? m_pCsv->Close() : RC_OK;
}

ResultCode CRecordTable::ExportRangeCsv(uint32_t first, uint32_t last)
{
    ResultCode rc = OpenCsvFile("csv", true);
    if (rc != RC_OK)
        return rc;
    for (int i = 0, n = GetRecordCount(); i < n; ++i) {
        CRecord* r = GetAt(i);
        uint32_t k = r->GetKey();
        // Both ends are included. The file is opened even if no record falls in the range.
        if (k >= first && k <= last)
            WriteRecordCsv(r);
    }
    return CloseCsv();
}

ResultCode CRecordTable::ExportMarkedCsv()
{
    ResultCode rc = OpenCsvFile("csv", true);
    if (rc != RC_OK)
        return rc;
    for (int i = 0, n = GetRecordCount(); i < n; ++i) {
        CRecord* r = GetAt(i);
        if (r->GetMark())
            WriteRecordCsv(r);
    }
    return CloseCsv();
}

ResultCode CRecordTable::ConvertAll(uint64_t rate)
{
    for (int i = 0, n = GetRecordCount(); i < n; ++i)
        ConvertRecord(rate, GetAt(i));
    // The result is that of closing the CSV stream, or RC_OK when there is none.
    return CloseCsv();
}
