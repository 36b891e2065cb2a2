// CSV export and import of a listed table.
#include "records/ListedTable.h"

#include <algorithm>
#include <utility>

#include "records/CsvImport.h"
#include "records/RecordUi.h"

std::unique_ptr<CCsvStream> CListedTable::CreateCsvStream()
{
    return std::make_unique<CCsvFile>();
}

CCsvFile* CListedTable::GetCsvFile()
{
    return static_cast<CCsvFile*>(GetCsv());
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
//
// The keys waiting are kept in an open-addressed hash set (linear probing
// in one vector, at most half full, doubled when it fills), so its memory
// follows the number of keys waiting, not their size, and a key is found in
// constant time whatever the order of the lines. Lines in ascending key
// order, the usual case, only compare with the largest key waiting.
struct CListedTable::ImportStage {
    static constexpr uint32_t kFree = 0xFFFFFFFFu;   // a free slot (the key itself: freeStaged)

    std::vector<std::pair<uint32_t, CRecord*>> staged;
    std::vector<uint32_t> tableKeys;     // the table's keys, ascending
    std::vector<uint32_t> slots;         // a power of two of them, or none
    bool freeStaged = false;             // the key 0xFFFFFFFF waits
    uint32_t largest = 0;                // the largest key waiting

    size_t SlotOf(uint32_t key) const
    {
        // Fibonacci hashing: the top bits of key * 2^32 / golden ratio.
        const size_t mask = slots.size() - 1;
        return static_cast<size_t>((uint64_t{key} * 2654435769u) >> 13) & mask;
    }
    bool IsStaged(uint32_t key) const
    {
        if (staged.empty() || key > largest)
            return false;
        if (key == kFree)
            return freeStaged;
        if (slots.empty())
            return false;
        for (size_t i = SlotOf(key);; i = (i + 1) & (slots.size() - 1)) {
            if (slots[i] == key)
                return true;
            if (slots[i] == kFree)
                return false;
        }
    }
    void Insert(uint32_t key)
    {
        size_t i = SlotOf(key);
        while (slots[i] != kFree && slots[i] != key)
            i = (i + 1) & (slots.size() - 1);
        slots[i] = key;
    }
    void Stage(uint32_t key, CRecord* record)
    {
        largest = staged.empty() ? key : std::max(largest, key);
        staged.emplace_back(key, record);
        if (key == kFree) {
            freeStaged = true;
            return;
        }
        if (staged.size() * 2 > slots.size()) {
            std::vector<uint32_t> old(std::max<size_t>(64, slots.size() * 2), kFree);
            old.swap(slots);
            for (uint32_t k : old)
                if (k != kFree)
                    Insert(k);
        }
        Insert(key);
    }
    void ClearStaged()
    {
        staged.clear();
        std::vector<uint32_t>().swap(slots);
        freeStaged = false;
        largest = 0;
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
