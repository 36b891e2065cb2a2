/*
 * Keeps a project's items sorted by type and saves them as a data file of fixed-width records.
 * AddFile makes an item for a path and hands it to its owner; Append refuses duplicates, has
 * InitNewRecord read the file's facts and takes the item into m_items. That vector owns the kept
 * items, and the pointers from GetItem and ItemsOnTab borrow from it until ClearItems. The
 * kColumns table shapes both the dialog's columns and the records SaveFile writes.
 */
#include "app/Project.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "records/DataFile.h"
#include "records/ErrorText.h"
#include "records/FileSave.h"
#include "records/MemberValue.h"
#include "records/RecordUi.h"
#include "resources/Project.h"

namespace {

struct ProjectColumn {
    uint16_t id, type, length;
    unsigned caption;
};
const ProjectColumn kColumns[] = {
    {PRJ_TYPE, MT_DWORD, 4, IDS_PROJECT_TYPE},
    {PRJ_VALIDITY, MT_DWORD, 4, IDS_PROJECT_VALIDITY},
    {PRJ_DATE_TIME, MT_TEXT, kProjectDateLength, IDS_PROJECT_DATE_TIME},
    {PRJ_NAME, MT_TEXT, kProjectNameLength, IDS_PROJECT_NAME},
};

// The text of a value (at most its length, up to the first NUL).
std::string ValueText(const MemberValue& v, size_t max)
{
    if (v.type != MT_TEXT && v.type != MT_RAW)
        return ValueToText(v, false);
    // The stored text need not end in a NUL: a date in the form dd.mm.yyyy hh:mm fills all 16
    // bytes. The scan therefore stops at the smaller of v.length and max; a length of 300 with max
    // 200 reads at most 200 bytes.
    size_t n = std::min<size_t>(v.length, max);
    const char* p = reinterpret_cast<const char*>(v.data);
    return p ? std::string(p, strnlen(p, n)) : std::string();
}

bool SamePath(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && CompareText(a.c_str(), b.c_str()) == 0;
}

// Little-endian u32 through the data file's writer.
ResultCode WriteU32(CDataFile& file, uint32_t v)
{
    // Built by shifts, so the byte order does not depend on the machine: type 218 (0xDA) goes out
    // as DA 00 00 00.
    uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                    static_cast<uint8_t>(v >> 24)};
    return file.WriteData(4, b);
}

}  // namespace

// ---------------------------------------------------------------- CProjectItem

ResultCode CProjectItem::GetMember(uint16_t memberId, MemberValue* out)
{
    if (!out)
        return RC_BAD_VALUE;
    bool ok;
    switch (memberId) {
    case PRJ_TYPE: ok = FillMemberValue(*out, MT_DWORD, 4, &m_nType, 4); break;
    case PRJ_VALIDITY: ok = FillMemberValue(*out, MT_DWORD, 4, &m_nValidity, 4); break;
    case PRJ_DATE_TIME:
        ok = FillMemberValue(*out, MT_TEXT, kProjectDateLength, m_strDateTime.data(), m_strDateTime.size());
        break;
    case PRJ_NAME:
        ok = FillMemberValue(*out, MT_TEXT, kProjectNameLength, m_strName.data(), m_strName.size());
        break;
    default: return RC_NO_ATTRIBUTE;
    }
    return ok ? RC_OK : RC_NO_MEMORY;
}

ResultCode CProjectItem::SetMember(uint16_t memberId, MemberValue* value)
{
    if (!value)
        return RC_BAD_VALUE;
    switch (memberId) {
    case PRJ_TYPE: m_nType = ValueToInt32(*value); return RC_OK;
    case PRJ_VALIDITY: m_nValidity = ValueToInt32(*value); return RC_OK;
    case PRJ_DATE_TIME: m_strDateTime = ValueText(*value, kProjectDateLength); return RC_OK;
    case PRJ_NAME: m_strName = ValueText(*value, kProjectNameLength); return RC_OK;
    default: return RC_NO_ATTRIBUTE;
    }
}

ResultCode CProjectItem::SetKey(uint32_t key)
{
    m_nType = key;
    return RC_OK;
}

// ---------------------------------------------------------------- CProject

CProject::CProject() : CEditedTable(TT_PROJECT)
{
    ApplyTypeDefaults();
    SetMaxRecords(-1);
    for (const ProjectColumn& c : kColumns) {
        auto* d = new CProjectFieldDesc(c.id, c.type, c.length, GetRecordUi().LoadString(c.caption));
        d->SetShown(ATTR_ON);
        m_columns.Add(d);
    }
}

CProject::~CProject() = default;

void CProject::ClearItems()
{
    m_items.clear();
    // The chosen row is a position in the list, so it cannot outlive the items.
    m_nChosenRow = 0;
}

// Stops at the first failed allocation and returns how many items were made: with n = 3 and the
// third failing it returns 2 and out[2] is null. The items belong to the caller until Append keeps
// them.
int CProject::CreateRecords(uint32_t n, CRecord** out)
{
    if (!out)
        return 0;
    uint32_t made = 0;
    for (; made < n; ++made) {
        out[made] = new (std::nothrow) CProjectItem(this);
        if (!out[made])
            break;
    }
    return static_cast<int>(made);
}

ResultCode CProject::InitNewRecord(CRecord* record)
{
    auto* item = dynamic_cast<CProjectItem*>(record);
    if (!item)
        return RC_BAD_VALUE;
    DataFileInfo info;
    info.path = item->m_strName;
    // The item's present type goes in with the path, because info.type is copied back below
    // whether or not the file could be read.
    info.type = static_cast<int>(item->m_nType);
    GetFileInfo(info);
    item->m_nType = static_cast<uint32_t>(info.type);
    item->m_nValidity = static_cast<uint32_t>(info.validity);
    // With validity 1 and no date the item keeps the date it already had; otherwise the new one
    // replaces it.
    if (!info.dateTime.empty() || info.validity != 1)
        item->m_strDateTime = info.dateTime.substr(0, kProjectDateLength);
    return RC_OK;
}

// A return of 0 leaves the record with the caller, who must release it as AddFile does; after 1 it
// belongs to m_items and the caller must not delete it.
int CProject::Append(CRecord* record, int addRow)
{
    auto* item = dynamic_cast<CProjectItem*>(record);
    if (!item || item->m_strName.empty() || item->m_strName.size() > kProjectNameLength)
        return 0;
    for (const auto& held : m_items)
        if (SamePath(held->m_strName, item->m_strName))
            return 0;
    // Must run before the search below, because it may change m_nType, which decides the place.
    InitNewRecord(item);
    // Finds the first item of a higher type, so equal types stay in the order they were added:
    // with types 5, 5, 9 held, a new 5 goes to index 2, before the 9.
    auto at = std::upper_bound(m_items.begin(), m_items.end(), item->m_nType,
                               [](uint32_t type, const std::unique_ptr<CProjectItem>& p) { return type < p->m_nType; });
    m_items.emplace(at, item);
    return 1;
}

ResultCode CProject::AddFile(const std::string& path)
{
    if (path.size() > kProjectNameLength)
        return RC_BAD_VALUE;
    for (const auto& held : m_items)
        if (SamePath(held->m_strName, path))
            return RC_OK;
    CRecord* made = nullptr;
    if (CreateRecords(1, &made) != 1)
        return RC_NO_MEMORY;
    static_cast<CProjectItem*>(made)->m_strName = path;
    if (!made->AppendToOwner(0)) {
        DeleteRecord(made);
        return RC_BAD_VALUE;
    }
    return RC_OK;
}

CProjectItem* CProject::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[static_cast<size_t>(index)].get() : nullptr;
}

std::vector<CProjectItem*> CProject::ItemsOnTab(bool reports) const
{
    std::vector<CProjectItem*> shown;
    for (const auto& item : m_items)
        if ((static_cast<int>(item->m_nType) >= kFirstReportType) == reports)
            shown.push_back(item.get());
    return shown;
}

std::string CProject::GetSelectedFile() const
{
    std::vector<CProjectItem*> shown = ItemsOnTab(m_bChosenReports);
    // Row 1 is shown[0]; a row beyond the tab's present items gives an empty string.
    if (m_nChosenRow < 1 || static_cast<size_t>(m_nChosenRow) > shown.size())
        return std::string();
    return shown[static_cast<size_t>(m_nChosenRow - 1)]->m_strName;
}

ResultCode CProject::LoadFile()
{
    // Paths left from an earlier load would still count as held in Append.
    ClearItems();
    return CEditedTable::LoadFile();
}

ResultCode CProject::SaveFile(int ignored)
{
    // Written beside and put in place like every file of the program: a
    // protected project file or an unusable path is refused here.
    CFileSave save;
    ResultCode rc = save.Begin(GetPathName());
    if (rc != RC_OK)
        return rc;
    CDataFile file;
    file.File().Adopt(save.TakeFile());
    // The header is the magic, the table type, the column count, the column descriptions and the
    // record count; then each item takes 4 + 4 + 16 + 200 = 224 bytes. Once rc is no longer RC_OK
    // the remaining writes are skipped.
    rc = WriteU32(file, kDataFileMagic);
    if (rc == RC_OK)
        rc = WriteU32(file, static_cast<uint32_t>(GetType()));
    if (rc == RC_OK)
        rc = WriteU32(file, static_cast<uint32_t>(m_columns.GetSize()));
    for (int c = 0; rc == RC_OK && c < m_columns.GetSize(); ++c)
        rc = file.WriteFieldDesc(m_columns.GetAt(c));
    if (rc == RC_OK)
        rc = WriteU32(file, static_cast<uint32_t>(m_items.size()));
    for (size_t i = 0; rc == RC_OK && i < m_items.size(); ++i) {
        for (int c = 0; rc == RC_OK && c < m_columns.GetSize(); ++c) {
            const CFieldDesc* d = m_columns.GetAt(c);
            CMemberValueBuf v;
            rc = m_items[i]->GetMember(d->GetId(), &v);
            if (rc == RC_OK)
                rc = file.WriteData(d->GetLength(), v.data);
        }
    }
    // The file is closed even after a failed write, and the first error is the one returned.
    // Commit comes after the close and only when everything before it succeeded.
    if (!file.Close() && rc == RC_OK)
        rc = RC_CANNOT_WRITE_FILE;
    if (rc == RC_OK && !save.Commit())
        rc = RC_CANNOT_WRITE_FILE;
    return rc;
}

CEditedTable* MakeProject(int type, const TableTypeInfo& info)
{
    return type == TT_PROJECT ? new (std::nothrow) CProject() : nullptr;
}
