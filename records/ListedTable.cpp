/*
 * Keeps the rows of a record list in step with its table. The record overrides let CEditedTable
 * make the change first and then bring the list model up to date. Single rows are left alone while
 * m_bRowsDeferred is set, from construction until ShowEditor builds them together with FillAll.
 * The selection comes from the model as keys, which are looked up again as records for marking,
 * editing and printing. Key ranges are asked through the record UI, and printing goes to the
 * installed printer function.
 */
#include "records/ListedTable.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "records/EcrSeam.h"
#include "records/RecordUi.h"
#include "records/TableFactory.h"

namespace {

RecordListFactory g_listFactory = nullptr;
ListPrinter g_printer = nullptr;

// The range question works with int, so key 4294967295 is offered as 2147483647.
int ClampKey(uint32_t key)
{
    return key > static_cast<uint32_t>(std::numeric_limits<int>::max())
               ? std::numeric_limits<int>::max() : static_cast<int>(key);
}

} // namespace

RecordListFactory SetRecordListFactory(RecordListFactory factory)
{
    return std::exchange(g_listFactory, factory);
}

ListPrinter SetListPrinter(ListPrinter printer)
{
    return std::exchange(g_printer, printer);
}

// ---- construction ----

CListedTable::CListedTable(TableType type) : CEditedTable(type)
{
    if (IEcrListDevice* ecr = GetCurrentEcrListDevice())
        m_pAttrs = ecr->GetRecordMemberList(type, false);
    m_bImportAllowed = 0;
    SetReport(type >= 100 && type <= 109 ? 1 : 0);
    // SetReport must come first, as the factory is passed IsReport. An absent factory, or one that
    // returns null, leads to the in-memory list, so m_pList is set from here until the destructor.
    IRecordListView* view = g_listFactory ? g_listFactory(this, IsReport() != 0) : nullptr;
    if (!view)
        view = new CMemoryRecordList(this);
    m_pList.reset(view);
    if (void* wnd = m_pList->GetWindowHandle())
        SetTableWindow(wnd);
}

CListedTable::~CListedTable()
{
    // The window goes first (it reads the records), then the import log.
    m_pList.reset();
}

void CListedTable::InitColumns(int width, int height)
{
    m_pList->InitColumns(width, height);
    m_bColumnsMade = true;
}

void CListedTable::InitColumns()
{
    const TableTypeInfo* info = FindTableTypeInfo(GetType());
    int cx = info && info->listCx > 0 ? info->listCx : 731;
    int cy = info && info->listCy > 0 ? info->listCy : 200;
    InitColumns(cx, cy);
}

// ---- record maintenance ----

int CListedTable::Append(CRecord* record, int addRow)
{
    const int done = CEditedTable::Append(record, 0);
    if (done && addRow && !m_bRowsDeferred)
        ListModel().AddRow(record);
    return done;
}

int CListedTable::InsertSorted(CRecord* record, int ask)
{
    const int done = CEditedTable::InsertSorted(record, ask);
    if (done && !m_bRowsDeferred)
        ListModel().UpdateRow(record);
    return done;
}

int CListedTable::InsertSortedQuiet(CRecord* record, int ask)
{
    // The qualified call bypasses the override above, so no row is updated here and the caller has
    // to bring the list up to date.
    return CEditedTable::InsertSorted(record, ask);
}

int CListedTable::UpdateRecord(CRecord* source, CRecord* target)
{
    if (!source || !target)
        return 0;
    // Read before the base call, which can give target its new key.
    const uint32_t oldKey = target->GetKey();
    const bool sameKey = source->GetKey() == oldKey;
    if (sameKey) {
        const int done = CEditedTable::UpdateRecord(source, target);
        if (done && !m_bRowsDeferred)
            ListModel().UpdateRow(target);
        return done;
    }
    // A changed key: the base takes the record out and puts it back under
    // its new key through InsertSorted, which shows its new row; the row of
    // the old key goes.
    const int done = CEditedTable::UpdateRecord(source, target);
    // With key 5 changed to 9, row 5 goes only if the change took place and no other record still
    // has key 5.
    if (done && !m_bRowsDeferred && target->GetKey() != oldKey && !PeekByKey(oldKey))
        ListModel().DeleteRowByKey(oldKey);
    return done;
}

int CListedTable::RemoveByKey(uint32_t key, int deleteIt)
{
    const int done = CEditedTable::RemoveByKey(key, deleteIt);
    if (done && !m_bRowsDeferred && !PeekByKey(key))
        ListModel().DeleteRowByKey(key);
    return done;
}

int CListedTable::RemoveRecord(CRecord* record, int deleteIt)
{
    if (!record)
        return 0;
    return RemoveByKey(record->GetKey(), deleteIt);
}

void CListedTable::RemoveAll(int deleteIt)
{
    CEditedTable::RemoveAll(deleteIt);
    // m_pList is null while the constructor's factory runs and once the destructor has reset it;
    // ListModel would dereference it.
    if (m_pList)
        ListModel().ClearRows();
}

void CListedTable::RemoveRange(uint32_t first, uint32_t last, int deleteIt)
{
    CEditedTable::RemoveRange(first, last, deleteIt);
    if (first <= last && !m_bRowsDeferred)
        ListModel().RemoveRowsInRange(first, last);
}

void CListedTable::RemoveMarked(int deleteIt)
{
    // Exactly the marked records go, and exactly their rows.
    std::vector<uint32_t> keys;
    // The keys are gathered first because the base call takes the records out and may delete them.
    // While rows are deferred n is 0 and the walk is skipped.
    for (int i = 0, n = m_bRowsDeferred ? 0 : GetRecordCount(); i < n; ++i) {
        CRecord* r = GetAt(i);
        if (r && r->GetMark())
            keys.push_back(r->GetKey());
    }
    CEditedTable::RemoveMarked(deleteIt);
    if (!keys.empty() && !m_bRowsDeferred)
        ListModel().RemoveKeys(std::move(keys));
}

// ---- marks and selection ----

void CListedTable::MarkRange(uint32_t first, uint32_t last, int mark)
{
    if (first > last)
        return;
    // The first record whose key is at or above first.
    int lo = 0, hi = GetRecordCount();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        CRecord* r = GetAt(mid);
        if (r && r->GetKey() < first)
            lo = mid + 1;
        else
            hi = mid;
    }
    // Ascending keys allow a stop at the first one past last: keys 10, 20, 30, 40 with the range
    // 15 to 30 start at index 1 and mark 20 and 30.
    for (int i = lo, n = GetRecordCount(); i < n; ++i) {
        CRecord* r = GetAt(i);
        if (!r || r->GetKey() > last)
            break;
        r->SetMark(mark);
    }
}

void CListedTable::MarkSelected(int mark)
{
    CRecordListModel& model = ListModel();
    uint32_t key;
    for (bool more = model.GetFirstSelectedKey(key); more; more = model.GetNextSelectedKey(key)) {
        if (CRecord* r = PeekByKey(key))
            r->SetMark(mark);
    }
}

void CListedTable::MarksFromSelection()
{
    // Clearing must come first, or records no longer selected would keep their marks.
    MarkRange(GetFirstKey(), GetLastKey(), 0);
    MarkSelected(1);
}

CRecord* CListedTable::GetFirstSelected()
{
    uint32_t key;
    if (!ListModel().GetFirstSelectedKey(key))
        return nullptr;
    if (CRecord* r = FindByKey(key))
        return r;
    // A selected row whose key finds no record is skipped, so null means the selection is
    // exhausted.
    return GetNextSelected();
}

CRecord* CListedTable::GetNextSelected()
{
    uint32_t key;
    while (ListModel().GetNextSelectedKey(key)) {
        if (CRecord* r = FindByKey(key))
            return r;
    }
    return nullptr;
}

// ---- window and editor ----

bool CListedTable::UpdateEditorTitle()
{
    std::string name = GetPathName();
    const size_t bs = name.rfind('\\');
    if (bs != std::string::npos)
        name = name.substr(bs + 1);
    m_pList->SetCaption("[" + name + "]");
    return true;
}

void CListedTable::SetListRedraw(bool on)
{
    if (m_pList)
        ListModel().SetRedraw(on);
}

void CListedTable::EnableList(bool on)
{
    m_pList->EnableList(on);
}

int CListedTable::ShowEditor()
{
    if (!m_bColumnsMade)
        InitColumns();
    UpdateEditorTitle();
    ListModel().FillAll();
    // Cleared only after the fill has made the rows; from then on single changes update their own
    // rows.
    m_bRowsDeferred = false;
    m_pList->ShowList();
    m_pList->AutosizeColumns();
    m_pList->EnableList(true);
    m_pList->FocusList();
    MarkSelected(1);
    return 1;
}

ResultCode CListedTable::NewRecord()
{
    CRecord* record = nullptr;
    if (CreateRecords(1, &record) != 1 || !record)
        return RC_NO_MEMORY;
    // Until InsertSorted accepts the record it belongs to this method, so each failure path
    // deletes it.
    const ResultCode rc = record->AssignNextKey();
    if (rc != RC_OK) {
        DeleteRecord(record);
        return rc;
    }
    if (InsertSorted(record, 0)) {
        EditRecord(record);
        // Sorted after the edit, which may have changed the value the list is ordered by.
        ListModel().Sort(ListModel().GetSortColumn(), true);
    } else {
        DeleteRecord(record);
    }
    return RC_OK;
}

ResultCode CListedTable::EditSelected()
{
    uint32_t key;
    if (!ListModel().GetFirstSelectedKey(key))
        return RC_NOTHING_SELECTED;
    CRecord* r = FindByKey(key);
    if (!r)
        return RC_NO_RECORD;
    EditRecord(r);
    return RC_OK;
}

// ---- key ranges ----

int CListedTable::AskKeyRange(uint32_t& first, uint32_t& last)
{
    int f = ClampKey(first), l = ClampKey(last);
    if (!GetRecordUi().AskRange(f, l))
        return 0;
    if (f < 0 || l < 0)
        return 0;
    // The caller's values are written only on success; a cancelled question or a negative answer
    // leaves them as they were.
    first = static_cast<uint32_t>(f);
    last = static_cast<uint32_t>(l);
    return 1;
}

// ---- printing ----

ResultCode CListedTable::PrintSelected()
{
    return g_printer ? g_printer(this, 0, 0, true) : RC_NOT_SUPPORTED;
}

ResultCode CListedTable::PrintRange()
{
    // Checked before the question, so that no range is asked for when nothing can print it.
    if (!g_printer)
        return RC_NOT_SUPPORTED;
    uint32_t first = GetFirstKey(), last = GetLastKey();
    if (!AskKeyRange(first, last))
        return RC_OK;
    return g_printer(this, first, last, false);
}
