/*
 * Ties a table of records to its editor window, to the current register device and to its file.
 * The table owns at most one editor, which the device creates and which is rebuilt when the
 * device's model code changes. Operations that change records in bulk first commit the editor,
 * then change the records, then reload the editor. Failures come back as result codes, and a
 * missing device or editor is handled as an ordinary case.
 */
#include "records/EditedTable.h"

#include <limits>

#include "records/RecordUi.h"
#include "records/TableFactory.h"

CEditedTable::CEditedTable(TableType type)
    : m_pTableWnd(GetRecordUi().GetMainWindow()), m_nType(type)
{
}

CEditedTable::~CEditedTable()
{
    // The editor goes before the records, because it may still be showing one of them.
    DestroyEditor();
    GetRecordUi().EnableMainWindow(true);
    RemoveAll(1);
}

void CEditedTable::ApplyTypeDefaults()
{
    const TableTypeInfo* info = FindTableTypeInfo(m_nType);
    if (!info)
        return;
    // A null pointer must not be assigned to a std::string, so a missing path or extension becomes
    // empty text.
    m_strPath = info->path ? info->path : "";
    m_strExt = info->extension ? info->extension : "";
    SetMaxRecords(info->maxRecords);
}

bool CEditedTable::CreateEditor()
{
    IEcrDevice* ecr = GetCurrentEcrDevice();
    // Remembered for EditRecord, which rebuilds the editor when the code differs; no device counts
    // as model 0.
    m_nModelId = ecr ? ecr->GetModelCode() : 0;
    DestroyEditor();
    if (ecr)
        m_pEditor = ecr->CreateEditor(m_nType, m_pTableWnd);
    if (m_pEditor)
        SetRecordWatcher(m_pEditor);
    return UpdateEditorTitle();
}

bool CEditedTable::UpdateEditorTitle()
{
    if (!m_pEditor)
        return false;
    std::string name = m_strPath;
    size_t bs = name.rfind('\\');
    // "C:\data\a.dat" gives "a.dat". A path ending in a backslash stays whole, which avoids an
    // empty caption.
    if (bs != std::string::npos && bs != 0 && bs != name.size() - 1)
        name = name.substr(bs + 1);
    return m_pEditor->UpdateCaption(name, 1);
}

void CEditedTable::DestroyEditor()
{
    if (!m_pEditor)
        return;
    IRecordEditor* e = m_pEditor;
    // Cleared before the window is destroyed, so a call arriving during the teardown finds no
    // editor and cannot delete it twice.
    m_pEditor = nullptr;
    // The watcher may by now be another table's editor, which has to stay registered.
    if (GetRecordWatcher() == e)
        SetRecordWatcher(nullptr);
    e->DestroyEditorWindow();
    delete e;
}

ResultCode CEditedTable::EditRecord(CRecord* record)
{
    SetOverwritePolicy(OWP_ASK_ONE);
    IEcrDevice* ecr = GetCurrentEcrDevice();
    uint32_t model = ecr ? ecr->GetModelCode() : 0;
    if (model != m_nModelId)
        CreateEditor();
    // A null record, as from an empty table, is accepted: the editor may still have been rebuilt
    // above.
    if (record && m_pEditor)
        m_pEditor->ShowRecord(record);
    return RC_OK;
}

int CEditedTable::ShowEditor()
{
    EditRecord(GetFirst(true));
    return 1;
}

ResultCode CEditedTable::NewRecord()
{
    CRecord* record = nullptr;
    if (CreateRecords(1, &record) != 1 || !record)
        return RC_NO_MEMORY;
    // A new record only ever joins the table: one whose key the table holds
    // already (the one record of a parameter set) is dropped, never put in
    // that record's place; a full table refuses it.
    if (PeekByKey(record->GetKey()) || !InsertSorted(record, 0))
        DeleteRecord(record);
    return RC_OK;
}

ResultCode CEditedTable::Receive(bool buildMemberList, bool nonzeroOnly)
{
    IEcrDevice* ecr = GetCurrentEcrDevice();
    if (!ecr)
        return RC_FAILED;
    ResultCode rc = ecr->Receive(this, buildMemberList, 0, 0, nonzeroOnly);
    if (rc == RC_OK)
        ShowEditor();
    return rc;
}

ResultCode CEditedTable::Transmit(int selectedOnly)
{
    SetOverwritePolicy(OWP_ASK_ONE);
    if (m_pEditor)
        m_pEditor->Commit();
    IEcrDevice* ecr = GetCurrentEcrDevice();
    if (!ecr)
        return RC_FAILED;
    return ecr->Transmit(this);
}

ResultCode CEditedTable::ExportEditorCsv(CCsvStream* file)
{
    if (!m_pEditor)
        return RC_NOT_SUPPORTED;
    return m_pEditor->ExportCsv(file);
}

ResultCode CEditedTable::ExportCurrentCsv(bool query)
{
    if (query)
        return ExportEditorCsv(nullptr);
    ResultCode rc = OpenCsvFile("csv", true);
    if (rc != RC_OK)
        return rc;   // 2 when no file was chosen, an error code when it cannot be created
    // The file is closed even when the export fails, and the export's error takes precedence over
    // the closing error.
    ResultCode r = ExportEditorCsv(GetCsv());
    ResultCode closed = CloseCsv();
    return r != RC_OK ? r : closed;
}

bool CEditedTable::AskRate(uint64_t* rate)
{
    // 10000 stands for a rate of 1, since ConvertValue computes value * 10000 / rate; 20000 halves
    // an amount.
    int64_t r = 10000;
    // A negative number would become a huge unsigned rate. Zero passes here and is left to the
    // caller.
    if (!rate || !GetRecordUi().AskConversionRate(r) || r < 0)
        return false;
    *rate = static_cast<uint64_t>(r);
    return true;
}

ResultCode CEditedTable::ConvertAllAtAskedRate(bool probe)
{
    // A probe only learns that conversion is supported; no dialog opens and no record changes.
    if (probe)
        return RC_OK;
    uint64_t rate = 0;
    if (!AskRate(&rate))
        return RC_CANCELLED;
    if (rate == 0)
        return RC_NOT_SUPPORTED;
    if (!ChangeRecordsInPlace([this, rate] { ConvertAll(rate); }))
        return RC_CANCELLED;
    return RC_OK;
}

// Runs the change between a commit and a reload. If the editor refuses to commit, the change is
// not run and the result is false.
bool CEditedTable::ChangeRecordsInPlace(const std::function<void()>& change)
{
    SetOverwritePolicy(OWP_ASK_ONE);
    if (m_pEditor && !m_pEditor->Commit())
        return false;
    change();
    if (m_pEditor)
        m_pEditor->ReloadRecord();
    return true;
}

// On failure the value is left as it was, because it is written only once every step has
// succeeded. Example: value 100000 at rate 30000 gives q 3 and rem 10000, so hi is 30000 and lo /
// r is 3333; the sum 33333 rounds to 33330.
bool CEditedTable::ConvertValue(int64_t* value, uint64_t rate)
{
    if (!value || rate == 0)
        return false;
    if (rate > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        // Every amount divided by such a rate is 0.
        *value = 0;
        return true;
    }
    // value * 10000 / rate without the product: the quotient and the
    // remainder separately, each product checked.
    const int64_t r = static_cast<int64_t>(rate);
    const int64_t q = *value / r;
    const int64_t rem = *value % r;
    int64_t hi, lo, sum;
    if (__builtin_mul_overflow(q, int64_t{10000}, &hi))
        return false;
    // With a very large rate this product can overflow although the final result would fit; the
    // conversion is then refused.
    if (__builtin_mul_overflow(rem, int64_t{10000}, &lo))
        return false;
    if (__builtin_add_overflow(hi, lo / r, &sum))
        return false;
    // To a multiple of 0.001, half away from zero: a negative amount is the
    // mirror of the positive one (the division truncates toward zero).
    const bool fails = sum < 0 ? __builtin_sub_overflow(sum, int64_t{5}, &sum)
                               : __builtin_add_overflow(sum, int64_t{5}, &sum);
    if (fails)
        return false;
    *value = sum / 10 * 10;
    return true;
}

ResultCode CEditedTable::OpenFile(const std::string& path)
{
    m_strPath = path;
    return LoadFile();
}

ResultCode CEditedTable::SaveFileAs(const std::string& path, int ignored)
{
    const std::string old = m_strPath;
    // SaveFile takes no path, so the new name must be in place before the call.
    m_strPath = path;
    UpdateEditorTitle();
    ResultCode rc = SaveFile(ignored);
    if (rc != RC_OK) {
        // Not saved: the table keeps the name it had.
        m_strPath = old;
        UpdateEditorTitle();
    }
    return rc;
}

ResultCode CEditedTable::DeleteMarked()
{
    RemoveMarked(1);
    return RC_OK;
}

ResultCode CEditedTable::DeleteRange()
{
    int first = static_cast<int>(GetFirstKey());
    int last = static_cast<int>(GetLastKey());
    // Declining the dialog removes nothing and still returns RC_OK.
    if (GetRecordUi().AskRange(first, last))
        RemoveRange(static_cast<uint32_t>(first), static_cast<uint32_t>(last), 1);
    return RC_OK;
}
