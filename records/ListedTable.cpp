#include "records/ListedTable.h"

#include <algorithm>
#include <limits>
#include <unordered_set>
#include <utility>

#include "records/CsvImport.h"
#include "records/EcrSeam.h"
#include "records/RecordUi.h"
#include "records/TableFactory.h"

namespace {

RecordListFactory g_listFactory = nullptr;
ListPrinter g_printer = nullptr;

constexpr int kMinListWidth = 500;
constexpr int kMinListHeight = 250;

int ClampKey(uint32_t key)
{
    return key > static_cast<uint32_t>(std::numeric_limits<int>::max())
               ? std::numeric_limits<int>::max() : static_cast<int>(key);
}

} // namespace

void SetRecordListFactory(RecordListFactory factory)
{
    g_listFactory = factory;
}

void SetListPrinter(ListPrinter printer)
{
    g_printer = printer;
}

IEcrListDevice* GetCurrentEcrListDevice()
{
    return dynamic_cast<IEcrListDevice*>(GetCurrentEcrDevice());
}

// ---- the window-less list ----

CMemoryRecordList::CMemoryRecordList(CEditedTable* table) : m_model(table, this)
{
}

void CMemoryRecordList::InitColumns(int width, int height)
{
    m_model.BuildColumns();
    m_headings.clear();
    for (const ListColumn& c : m_model.GetColumns())
        m_headings.push_back(c.caption);
    m_width = std::max(width, kMinListWidth);
    m_height = std::max(height, kMinListHeight);
}

void CMemoryRecordList::SetRowCount(int rows)
{
    m_selected.resize(static_cast<size_t>(std::max(rows, 0)), 0);
}

std::vector<int> CMemoryRecordList::GetSelectedRows()
{
    std::vector<int> rows;
    for (size_t i = 0; i < m_selected.size(); ++i)
        if (m_selected[i])
            rows.push_back(static_cast<int>(i));
    return rows;
}

void CMemoryRecordList::SetSelectedRows(const std::vector<int>& rows)
{
    std::fill(m_selected.begin(), m_selected.end(), 0);
    for (int r : rows)
        if (r >= 0 && static_cast<size_t>(r) < m_selected.size())
            m_selected[static_cast<size_t>(r)] = 1;
}

void CMemoryRecordList::SelectRow(int row, bool clearFirstSelected, bool ensureVisible)
{
    if (clearFirstSelected) {
        auto it = std::find(m_selected.begin(), m_selected.end(), 1);
        if (it != m_selected.end())
            *it = 0;
    }
    if (row >= 0 && static_cast<size_t>(row) < m_selected.size())
        m_selected[static_cast<size_t>(row)] = 1;
}

void CMemoryRecordList::SetHeading(int column, const std::string& text)
{
    if (column >= 0 && static_cast<size_t>(column) < m_headings.size())
        m_headings[static_cast<size_t>(column)] = text;
}

// ---- construction ----

CListedTable::CListedTable(TableType type) : CEditedTable(type)
{
    if (IEcrListDevice* ecr = GetCurrentEcrListDevice())
        m_pAttrs = ecr->GetRecordMemberList(type, false);
    m_bImportAllowed = 0;
    SetReport(type >= 100 && type <= 109 ? 1 : 0);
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

std::unique_ptr<CCsvStream> CListedTable::CreateCsvStream()
{
    return std::make_unique<CCsvFile>();
}

CCsvFile* CListedTable::GetCsvFile()
{
    return static_cast<CCsvFile*>(GetCsv());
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
    return CEditedTable::InsertSorted(record, ask);
}

int CListedTable::UpdateRecord(CRecord* source, CRecord* target)
{
    if (!source || !target)
        return 0;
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

std::vector<CRecord*> CListedTable::SaveAndClearMarks()
{
    std::vector<CRecord*> marked;
    for (int i = 0, n = GetRecordCount(); i < n; ++i) {
        CRecord* r = GetAt(i);
        if (r && r->GetMark()) {
            marked.push_back(r);
            r->SetMark(0);
        }
    }
    return marked;
}

void CListedTable::RestoreMarks(const std::vector<CRecord*>& marked)
{
    for (int i = 0, n = GetRecordCount(); i < n; ++i)
        if (CRecord* r = GetAt(i))
            r->SetMark(0);
    for (CRecord* r : marked)
        if (IndexOf(r) >= 0)
            r->SetMark(1);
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
    const ResultCode rc = record->AssignNextKey();
    if (rc != RC_OK) {
        DeleteRecord(record);
        return rc;
    }
    if (InsertSorted(record, 0)) {
        EditRecord(record);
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

// ---- register ----

int CListedTable::AskKeyRange(uint32_t& first, uint32_t& last)
{
    int f = ClampKey(first), l = ClampKey(last);
    if (!GetRecordUi().AskRange(f, l))
        return 0;
    if (f < 0 || l < 0)
        return 0;
    first = static_cast<uint32_t>(f);
    last = static_cast<uint32_t>(l);
    return 1;
}

ResultCode CListedTable::Receive(bool buildMemberList, bool nonzeroOnly)
{
    const int max = GetMaxRecords();
    uint32_t first = 1;
    uint32_t last = max < 0 ? static_cast<uint32_t>(std::numeric_limits<int>::max())
                            : static_cast<uint32_t>(max);
    if (!AskKeyRange(first, last))
        return RC_CANCELLED;
    IEcrDevice* ecr = GetCurrentEcrDevice();
    if (!ecr)
        return RC_FAILED;
    EnableList(false);
    m_bRowsDeferred = true;      // the rows are made again when the records are in
    const ResultCode rc = ecr->Receive(this, buildMemberList, first, last, nonzeroOnly);
    ShowEditor();
    return rc;
}

ResultCode CListedTable::TransferMarked(int selectedOnly, bool deleting, int all)
{
    if (IsReport())
        return RC_NOT_SUPPORTED;
    std::vector<CRecord*> saved;
    bool byRange = false;
    if (!selectedOnly) {
        uint32_t first = GetFirstKey(), last = GetLastKey();
        if (!AskKeyRange(first, last))
            return RC_OK;
        // Exactly the records of the range: marks left from the selection
        // are put aside for the transfer and come back after it.
        saved = SaveAndClearMarks();
        byRange = true;
        MarkRange(first, last, 1);
    }
    ResultCode rc = RC_FAILED;
    EnableList(false);
    if (deleting) {
        if (IEcrListDevice* ecr = GetCurrentEcrListDevice())
            rc = ecr->Delete(this, all != 0);
    } else if (IEcrDevice* ecr = GetCurrentEcrDevice()) {
        rc = ecr->Transmit(this);
    }
    EnableList(true);
    m_pList->FocusList();
    if (byRange)
        RestoreMarks(saved);
    return rc;
}

ResultCode CListedTable::Transmit(int selectedOnly)
{
    return TransferMarked(selectedOnly, false, 0);
}

ResultCode CListedTable::DeleteInEcr(int selectedOnly, int all)
{
    return TransferMarked(selectedOnly, true, all);
}

// ---- printing ----

ResultCode CListedTable::PrintSelected()
{
    return g_printer ? g_printer(this, 0, 0, true) : RC_NOT_SUPPORTED;
}

ResultCode CListedTable::PrintRange()
{
    if (!g_printer)
        return RC_NOT_SUPPORTED;
    uint32_t first = GetFirstKey(), last = GetLastKey();
    if (!AskKeyRange(first, last))
        return RC_OK;
    return g_printer(this, first, last, false);
}

// ---- CSV ----

bool CListedTable::WriteRecordCsv(CRecord* record)
{
    CCsvFile* csv = GetCsvFile();
    if (!record || !csv)
        return false;
    auto getMember = [record](uint16_t id, MemberValue* v) { return record->GetMember(id, v); };
    if (m_bExporting)
        return WriteCsvRecordLine(*csv, m_exportColumns, getMember);
    const std::vector<CsvColumn> columns = BuildCsvColumns(
        GetFieldCount(), [this](int i) { return GetFieldDesc(i); }, m_pAttrs, CsvDirection::Export);
    return WriteCsvRecordLine(*csv, columns, getMember);
}

ResultCode CListedTable::ExportRangeCsv(uint32_t first, uint32_t last)
{
    // The columns are the same for every line of one export.
    m_exportColumns = BuildCsvColumns(
        GetFieldCount(), [this](int i) { return GetFieldDesc(i); }, m_pAttrs, CsvDirection::Export);
    m_bExporting = true;
    const ResultCode rc = CEditedTable::ExportRangeCsv(first, last);
    m_bExporting = false;
    m_exportColumns.clear();
    return rc;
}

ResultCode CListedTable::ExportMarkedCsv()
{
    m_exportColumns = BuildCsvColumns(
        GetFieldCount(), [this](int i) { return GetFieldDesc(i); }, m_pAttrs, CsvDirection::Export);
    m_bExporting = true;
    const ResultCode rc = CEditedTable::ExportMarkedCsv();
    m_bExporting = false;
    m_exportColumns.clear();
    return rc;
}

ResultCode CListedTable::ExportMarkedCsvCmd(bool query)
{
    if (query)
        return RC_OK;
    const ResultCode rc = ExportMarkedCsv();
    return rc == RC_CANCELLED ? RC_OK : rc;
}

ResultCode CListedTable::ExportRangeCsvCmd(bool query)
{
    if (query)
        return RC_OK;
    uint32_t first = GetFirstKey(), last = GetLastKey();
    if (!AskKeyRange(first, last))
        return RC_OK;
    const ResultCode rc = ExportRangeCsv(first, last);
    return rc == RC_CANCELLED ? RC_OK : rc;
}

bool CListedTable::LogRecordError(uint32_t id, std::string& recordText, bool force)
{
    CsvImportLog io{*GetCsvFile(), m_importLog, [](uint32_t s) { return GetRecordUi().LoadString(s); }};
    return io.RecordError(id, recordText, force);
}

bool CListedTable::LogMemberError(uint32_t id, const std::string& value, const CFieldDesc* desc,
                                  int memberNumber)
{
    CsvImportLog io{*GetCsvFile(), m_importLog, [](uint32_t s) { return GetRecordUi().LoadString(s); }};
    return io.MemberError(id, value, desc ? desc->GetCaption() : std::string(), memberNumber);
}

bool CListedTable::LogLineData()
{
    CsvImportLog io{*GetCsvFile(), m_importLog, [](uint32_t s) { return GetRecordUi().LoadString(s); }};
    return io.LineData();
}

bool CListedTable::ReadRecordCsv(CRecord* record)
{
    CCsvFile* csv = GetCsvFile();
    if (!record || !csv)
        return false;
    if (!m_bImporting)
        m_importColumns = BuildCsvColumns(
            GetFieldCount(), [this](int i) { return GetFieldDesc(i); }, m_pAttrs, CsvDirection::Import);
    CsvImportLog io{*csv, m_importLog, [](uint32_t s) { return GetRecordUi().LoadString(s); }};
    return ReadCsvRecordLine(io, m_importColumns, [record](uint16_t id, MemberValue* v) {
        return record->SetMember(id, v);
    });
}

// Records read by the import wait here until the end (or until a later line
// repeats one of their keys) and then go into the table in one merge, so the
// import costs the same whatever the order of the lines. A line whose key
// the table already has goes in at once, through the overwrite question.
struct CListedTable::ImportStage {
    std::vector<std::pair<uint32_t, CRecord*>> staged;
    std::vector<uint32_t> tableKeys;     // the table's keys, ascending

    // The keys waiting: a bit per key below kBitKeys, a set above.
    static constexpr uint32_t kBitKeys = 1u << 26;
    std::vector<uint64_t> bits;
    std::unordered_set<uint32_t> highKeys;

    bool IsStaged(uint32_t key) const
    {
        if (key >= kBitKeys)
            return highKeys.count(key) != 0;
        const size_t word = key / 64;
        return word < bits.size() && (bits[word] >> (key % 64) & 1u);
    }
    void Stage(uint32_t key, CRecord* record)
    {
        staged.emplace_back(key, record);
        if (key >= kBitKeys) {
            highKeys.insert(key);
            return;
        }
        const size_t word = key / 64;
        if (word >= bits.size())
            bits.resize(std::max(word + 1, bits.size() * 2), 0);
        bits[word] |= uint64_t{1} << (key % 64);
    }
    void ClearStaged()
    {
        staged.clear();
        std::fill(bits.begin(), bits.end(), 0);
        highKeys.clear();
    }
};

void CListedTable::FlushImport(ImportStage& stage)
{
    if (stage.staged.empty())
        return;
    std::sort(stage.staged.begin(), stage.staged.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    if (GetRecordCount() == 0 || stage.staged.front().first > GetLastKey()) {
        for (auto& s : stage.staged)
            if (!CEditedTable::Append(s.second, 0))
                DeleteRecord(s.second);
    } else {
        std::vector<CRecord*> existing;
        existing.reserve(static_cast<size_t>(GetRecordCount()));
        for (int i = 0, n = GetRecordCount(); i < n; ++i)
            existing.push_back(GetAt(i));
        CEditedTable::RemoveAll(0);
        size_t a = 0, b = 0;
        while (a < existing.size() || b < stage.staged.size()) {
            CRecord* next;
            if (b >= stage.staged.size() ||
                (a < existing.size() && existing[a]->GetKey() <= stage.staged[b].first))
                next = existing[a++];
            else
                next = stage.staged[b++].second;
            if (!CEditedTable::Append(next, 0))
                DeleteRecord(next);
        }
    }
    stage.tableKeys.clear();
    for (int i = 0, n = GetRecordCount(); i < n; ++i)
        stage.tableKeys.push_back(GetAt(i)->GetKey());
    stage.ClearStaged();
}

ResultCode CListedTable::ImportCsv(bool query)
{
    if (!m_bImportAllowed)
        return RC_NOT_SUPPORTED;
    if (query)
        return RC_OK;
    const ResultCode opened = OpenCsvFile("csv", false);
    if (opened != RC_OK)
        return opened;     // 2 when no file was chosen; a file that cannot be opened says so
    CCsvFile* csv = GetCsvFile();
    SetOverwritePolicy(OWP_ASK_ALL);
    m_importLog.OpenLog();
    m_importColumns = BuildCsvColumns(
        GetFieldCount(), [this](int i) { return GetFieldDesc(i); }, m_pAttrs, CsvDirection::Import);
    m_bImporting = true;

    ImportStage stage;
    for (int i = 0, n = GetRecordCount(); i < n; ++i)
        stage.tableKeys.push_back(GetAt(i)->GetKey());
    while (csv->ReadLine()) {
        CRecord* record = nullptr;
        if (CreateRecords(1, &record) != 1 || !record)
            break;
        if (!ReadRecordCsv(record)) {
            DeleteRecord(record);
            continue;
        }
        const uint32_t key = record->GetKey();
        bool inTable = std::binary_search(stage.tableKeys.begin(), stage.tableKeys.end(), key);
        if (!inTable && stage.IsStaged(key)) {
            FlushImport(stage);      // a key repeated in the file: the earlier line goes in first
            inTable = true;
        }
        if (inTable) {
            if (!record->InsertIntoOwner(1, false))
                DeleteRecord(record);
            continue;
        }
        const int max = GetMaxRecords();
        if (max != -1 && GetRecordCount() + static_cast<int64_t>(stage.staged.size()) >= max) {
            DeleteRecord(record);    // the table is full
            continue;
        }
        stage.Stage(key, record);
    }
    FlushImport(stage);
    m_bImporting = false;
    m_importColumns.clear();
    CloseCsv();
    m_importLog.CloseLog(0);
    ShowEditor();
    return RC_OK;
}
