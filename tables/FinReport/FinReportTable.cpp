#include "tables/FinReport/FinReportTable.h"

#include <algorithm>
#include <array>

#include "records/Translation.h"

namespace {

bool IsCount(int id)
{
    return id == 34 || id == 35 || (id >= 37 && id <= 45 && id % 2 == 1) || (id >= 48 && id <= 64 && id % 2 == 0) ||
           (id >= 73 && id <= 87 && id % 2 == 1) || (id >= 91 && id <= 101 && id % 2 == 1) || id == 104;
}

MemberType TypeOf(int id)
{
    if (id <= 1)
        return MT_BYTE;
    if (id == 2 || (id >= 6 && id <= 8))
        return MT_WORD;
    if (id == 9 || id == 10)
        return MT_DWORD;
    if (id == FIN_LAST_DATE || id == FIN_LAST_TIME)
        return MT_TEXT;
    return IsCount(id) ? MT_QUANTITY : MT_AMOUNT;
}

uint16_t LengthOf(MemberType type)
{
    switch (type) {
    case MT_BYTE: return 1;
    case MT_WORD: return 2;
    case MT_DWORD: return 4;
    case MT_TEXT: return kFinTextLen;
    default: return 8;
    }
}

// The captions: the grand totals and counters from 4000, the tax levels'
// "(N)" rows and then levels 1-6 (a seventh level has a caption no row
// uses), the rest from 4029 on.
uint32_t CaptionOf(int id)
{
    if (id <= 2 || id > FIN_LAST_BUILT_IN)
        return 0;
    if (id <= 10)
        return static_cast<uint32_t>(3997 + id);
    if (id == 11 || id == 18 || id == 25)
        return static_cast<uint32_t>(4109 + (id - 11));   // 4109, 4116, 4123
    if (id <= 31)
        return static_cast<uint32_t>(3996 + id);
    return static_cast<uint32_t>(3997 + id);
}

std::array<MemberRow, kFinMemberCount> MakeRows()
{
    std::array<MemberRow, kFinMemberCount> rows{};
    uint16_t at = 0;
    for (int id = 0; id < kFinMemberCount; ++id) {
        MemberRow& r = rows[static_cast<size_t>(id)];
        r.id = static_cast<uint16_t>(id);
        r.offset = at;
        r.type = TypeOf(id);
        r.length = LengthOf(r.type);
        r.caption = CaptionOf(id);
        r.extra = IsCount(id) && id != 104 ? kFinWholeCount : 0;
        at = static_cast<uint16_t>(at + r.length);
    }
    return rows;
}

const std::array<MemberRow, kFinMemberCount> kRows = MakeRows();

#define FIN_ROW(field, member) {field, member, 3, 1, 1, 1, 1, 1, 1, 1}
const EcrAttrRow kRequestRows[] = {FIN_ROW(0, FIN_TYPE), FIN_ROW(1, FIN_MODE)};
#undef FIN_ROW

std::array<EcrAttrRow, kFinResultRowCount> MakeResultRows()
{
    std::array<EcrAttrRow, kFinResultRowCount> rows{};
    for (int k = 0; k < kFinResultRowCount; ++k) {
        EcrAttrRow& r = rows[static_cast<size_t>(k)];
        r.fieldId = static_cast<uint16_t>(k);
        const int m = FinReportMemberOfField(k);
        if (m < 0) {
            r.type = static_cast<uint16_t>(k == 103 || k == 104 ? MT_QUANTITY : MT_AMOUNT);
            r.length = 8;
            continue;
        }
        const MemberRow& member = kRows[static_cast<size_t>(m)];
        r.memberId = member.id;
        r.type = static_cast<uint16_t>(member.type);
        r.length = member.length;
        r.use = 1;
        r.display = r.print = r.transmit = r.receive = r.report = 1;
    }
    return rows;
}

const std::array<EcrAttrRow, kFinResultRowCount> kResultRows = MakeResultRows();

CEditedTable* CreateFinReportTable(int type, const TableTypeInfo&) { return new (std::nothrow) CFinReportTable(type); }

}  // namespace

const CMemberTable kFinReportMembers(kRows.data(), kFinMemberCount, kNoKeyMember, kFinImageBytes);

CFinReportTable::CFinReportTable(TableType type) : COneRecordTable(type, kFinReportMembers)
{
    uint16_t count = 0;
    FieldDefRow* rows = nullptr;
    std::vector<FieldDefRow> own;
    if (!CallImportGetRecordMembers(type, &count, &rows) || !rows) {
        own = kFinReportMembers.DescriptorRows();
        own.resize(kFinBuiltInCount);
        rows = own.data();
        count = kFinBuiltInCount;
    }
    DeleteFieldDescs();
    BuildFieldDescs(count, rows);
}

int FinReportMemberOfField(int k)
{
    if (k == 0)
        return FIN_RESULT;
    if (k <= 61)
        return k + 2;
    if (k <= 65)
        return 91 + (k - 62);
    if (k <= 74)
        return 64 + (k - 66);
    if (k <= 76)
        return -1;
    if (k <= 84)
        return 73 + (k - 77);
    if (k <= 88)
        return 95 + (k - 85);
    if (k <= 96)
        return 81 + (k - 89);
    if (k <= 100)
        return 99 + (k - 97);
    if (k == 101)
        return FIN_LAST_DATE;
    if (k == 102)
        return FIN_LAST_TIME;
    return -1;
}

const EcrAttrRow* GetFinReportRows(bool resultList, int* count)
{
    if (count)
        *count = resultList ? kFinResultRowCount : 2;
    return resultList ? kResultRows.data() : kRequestRows;
}

std::vector<FinReportLine> FinReportLines(const CRecordTable& table, CRecord& record,
                                          const std::vector<uint16_t>* members)
{
    std::vector<uint16_t> fromRows;
    if (!members) {
        for (size_t i = 0; i < kResultRows.size(); ++i) {
            const EcrAttrRow row = kResultRows[i];   // (a copy: the rows are packed)
            fromRows.push_back(row.memberId);
        }
        members = &fromRows;
    }
    std::vector<FinReportLine> lines;
    for (uint16_t id : *members) {
        const CFieldDesc* desc = table.FindFieldDesc(id);
        if (!desc)
            break;
        if (desc->GetCaption().empty())
            continue;
        CMemberValueBuf value;
        std::string text = record.GetMember(id, &value) == RC_OK ? ValueToText(value, true) : std::string();
        if (desc->GetExtra() >= kFinWholeCount) {
            const size_t decimals = desc->GetExtra() - kFinWholeCount;
            const size_t dot = text.find('.');
            if (dot != std::string::npos)
                text.resize(std::min(text.size(), decimals ? dot + 1 + decimals : dot));
        }
        lines.push_back({desc->GetCaption(), text});
    }
    return lines;
}

std::vector<uint16_t> MembersOfList(const CFieldAttrList& list)
{
    std::vector<uint16_t> members;
    for (int i = 0; i < list.GetCount(); ++i)
        members.push_back(list.GetAt(i)->GetMemberId());
    return members;
}

std::string FinReportExportText(const std::vector<FinReportLine>& lines)
{
    std::string text;
    for (const FinReportLine& line : lines)
        text += line.value + "\r\n";
    return text;
}

bool RegisterFinReportTables(EcrEditorFactory viewer, EcrRequestDialog request)
{
    int rowCount = 0, resultCount = 0;
    const EcrAttrRow* rows = GetFinReportRows(false, &rowCount);
    const EcrAttrRow* results = GetFinReportRows(true, &resultCount);
    const TableModuleEntry entry = {TT_FIN_REPORT, &CreateFinReportTable, viewer, request, rows, rowCount,
                                    results, resultCount, nullptr, 0, nullptr, 0};
    return RegisterTableModule(&entry, 1);
}
