#include "translation/CzechTables.h"

#include <array>
#include <vector>

#include "comm/EcrDevice.h"
#include "records/MemberValue.h"
#include "records/TableTypes.h"
#include "params/IdNumbers/IdNumbersSet.h"
#include "tables/FinReport/FinReportTable.h"
#include "translation/CzechMenuItems.h"

namespace czech {

namespace {

constexpr int kFinReportSetId = 12;

// The financial report's members: the program's built-in rows, the tax
// levels named A to F, and three rows of returns.
std::array<FieldDefRow, kFinMemberCount> MakeFinReportMembers()
{
    std::array<FieldDefRow, kFinMemberCount> rows{};
    std::vector<FieldDefRow> program = kFinReportMembers.DescriptorRows();
    for (int i = 0; i < kFinBuiltInCount && i < static_cast<int>(program.size()); ++i)
        rows[static_cast<size_t>(i)] = program[static_cast<size_t>(i)];
    for (int i = 0; i < kFinBuiltInCount; ++i) {
        FieldDefRow& r = rows[static_cast<size_t>(i)];
        if (i >= kTaxableRows.first && i <= kTaxableRows.last)
            r.caption = kTaxableCaption + static_cast<uint32_t>(i - kTaxableRows.first);
        else if (i >= kNetRows.first && i <= kNetRows.last)
            r.caption = kNetCaption + static_cast<uint32_t>(i - kNetRows.first);
        else if (i >= kTaxRows.first && i <= kTaxRows.last)
            r.caption = kTaxCaption + static_cast<uint32_t>(i - kTaxRows.first);
    }
    for (const FieldDefRow& added : kFinReportAddedMembers)
        rows[added.id] = added;
    return rows;
}

// The register's result rows: the program's, with three rows switched on.
std::array<EcrAttrRow, kFinResultRowCount> MakeFinReportResults()
{
    std::array<EcrAttrRow, kFinResultRowCount> rows{};
    int count = 0;
    const EcrAttrRow* program = GetFinReportRows(true, &count);
    for (int i = 0; i < count && i < kFinResultRowCount; ++i)
        rows[static_cast<size_t>(i)] = program[i];
    for (const EcrAttrRow& on : kFinReportAddedResults)
        rows[on.fieldId] = on;
    return rows;
}

// The identification numbers' attribute rows: the program's, with the
// numbers that the program sends (Transmit locked on) received only.
std::vector<EcrAttrRow> MakeIdNumbersRows()
{
    std::vector<EcrAttrRow> rows = BuildParamRows(kIdNumbersMembers, kIdNumbersSpans, 2);
    for (int i : kIdNumbersReceivedOnly)
        if (i < static_cast<int>(rows.size()))
            rows[static_cast<size_t>(i)].transmit = kTransmitLockedOff;
    return rows;
}

const std::vector<EcrAttrRow>& IdNumbersRows()
{
    static const std::vector<EcrAttrRow> rows = MakeIdNumbersRows();
    return rows;
}

// Made when first asked, from the program's rows linked into the module;
// constant from then on.
const std::array<FieldDefRow, kFinMemberCount>& FinReportMembers()
{
    static const std::array<FieldDefRow, kFinMemberCount> rows = MakeFinReportMembers();
    return rows;
}

const std::array<EcrAttrRow, kFinResultRowCount>& FinReportResults()
{
    static const std::array<EcrAttrRow, kFinResultRowCount> rows = MakeFinReportResults();
    return rows;
}

}  // namespace

const FieldDefRow kFinReportAddedMembers[3] = {
    {103, MT_AMOUNT, 8, 4100, 1, 0},     // total negative turnover
    {104, MT_QUANTITY, 8, 4101, 1, 0},   // number of returned items
    {105, MT_AMOUNT, 8, 4102, 1, 0},     // value of returned items
};

// Rows 104 and 105 name the types 0 and 1 where their members are 1 and 0:
// kept as the register sends them; the member's own type converts.
const EcrAttrRow kFinReportAddedResults[3] = {
    {75, 103, MT_AMOUNT, 8, 1, 1, 1, 1, 1, 1},
    {104, 104, MT_AMOUNT, 8, 1, 1, 1, 1, 1, 1},
    {105, 105, MT_QUANTITY, 8, 1, 1, 1, 1, 1, 1},
};

bool GetRecordMembers(int type, uint16_t* count, FieldDefRow** rows)
{
    if (type != TT_FIN_REPORT)
        return false;
    *count = kFinMemberCount;
    *rows = const_cast<FieldDefRow*>(FinReportMembers().data());
    return true;
}

const int kIdNumbersReceivedOnly[10] = {2, 9, 10, 11, 12, 13, 14, 15, 16, 17};

bool GetEcrAttributes(int type, int flag, uint16_t* count, EcrAttrRow** rows, int* kind, int* setId)
{
    if (type == TT_ID_NUMBERS) {
        const std::vector<EcrAttrRow>& own = IdNumbersRows();
        *count = static_cast<uint16_t>(own.size());
        *rows = const_cast<EcrAttrRow*>(own.data());
        *kind = ECR_KIND_PARAMETERS;
        return true;
    }
    // The request's own two rows (flag 0) stay the program's.
    if (type != TT_FIN_REPORT || flag == 0)
        return false;
    *count = kFinResultRowCount;
    *rows = const_cast<EcrAttrRow*>(FinReportResults().data());
    *kind = ECR_KIND_FUNCTION;
    *setId = kFinReportSetId;
    return true;
}

MenuItemRow* GetMenuItems()
{
    // The export's type hands out a writable pointer; the rows are constant
    // and the program copies them.
    return const_cast<MenuItemRow*>(kMenuList.rows);
}

}  // namespace czech
