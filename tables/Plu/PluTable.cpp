/*
 * Describes the PLU record to the rest of the program, then supplies the few operations this type
 * does its own way. One table of rows fixes where each member lies in the record image, and a
 * second maps the register's fields onto those members. New records get a default name made from
 * their key, and a currency conversion touches the two prices only. Registration offers one
 * creator for both the editable list and its sale-report twin. The HALO limit is asked of the
 * current register device, so it is not a constant.
 */
#include "tables/Plu/PluTable.h"

#include <cstdio>
#include <new>

#include "records/TableSeams.h"

namespace {

// Supplies the limits of PLU_HALO at run time: 1 to 9 on the model kPluHalo9Model, otherwise 1 to
// 8. The row itself can hold only fixed numbers, hence the function pointer at its end.
bool HaloRange(int64_t& min, int64_t& max)
{
    min = 1;
    max = PluHaloMax();
    return true;
}

}  // namespace

// id, offset, type, length, caption, rule, min, max, default
const MemberRow kPluRows[kPluMemberCount] = {
    {PLU_ID, 0, MT_DWORD, 4, 3100, MR_RANGE, 1, 999999, 1},
    {PLU_BARCODE, 4, MT_BARCODE, 8, 3101, MR_RANGE, 0, 18},
    {PLU_TEXT, 12, MT_TEXT, kPluTextLen, 3102},
    {PLU_PRICE1, 32, MT_AMOUNT, 8, 3103, MR_RANGE, 0, 9999999999999},
    {PLU_PRICE2, 40, MT_AMOUNT, 8, 3104, MR_RANGE, 0, 9999999999999},
    {PLU_STOCK, 48, MT_QUANTITY, 8, 3105, MR_RANGE, -99999999999, 99999999999},
    {PLU_PROMOTION, 56, MT_BYTE, 1, 3106, MR_RANGE, 0, 255},
    {PLU_DPT, 57, MT_BYTE, 1, 3107, MR_RANGE, 1, 64, 1},
    {PLU_VAT, 58, MT_BYTE, 1, 3108, MR_RANGE, 0, 6},
    {PLU_SALE_UNIT, 59, MT_BYTE, 1, 3109, MR_RANGE, 0, 15},
    {PLU_SALE_TYPE, 60, MT_BYTE, 1, 3110, MR_RANGE, 0, 3},
    {PLU_REGISTRATION, 61, MT_BYTE, 1, 3111, MR_RANGE, 0, 1},
    {PLU_RETURNABLE, 62, MT_BYTE, 1, 3112, MR_RANGE, 0, 1},
    {PLU_HALO, 63, MT_BYTE, 1, 3113, MR_RANGE, 1, 8, 1, nullptr, 0, 0, 0, &HaloRange},
    {PLU_PRINT_STOCK, 64, MT_BYTE, 1, 3114, MR_RANGE, 0, 1},
    {PLU_FRACTIONAL, 65, MT_BYTE, 1, 3115, MR_RANGE, 0, 1},
    {PLU_NEGATIVE_STOCK, 66, MT_BYTE, 1, 3116, MR_RANGE, 0, 1},
    {PLU_SCALES, 67, MT_BYTE, 1, 3117, MR_RANGE, 0, 1},
    {PLU_ASK_MESSAGE, 68, MT_BYTE, 1, 3118, MR_RANGE, 0, 1},
    {PLU_EXT_PRINTER, 69, MT_BYTE, 1, 3119, MR_RANGE, 0, 7},
    {20, 70, MT_BYTE, 1, 3120, MR_RANGE, 0, 1},
    {21, 71, MT_BYTE, 1, 3121, MR_RANGE, 0, 1},
    {22, 72, MT_BYTE, 1, 3122, MR_RANGE, 0, 1},
    {23, 73, MT_BYTE, 1, 3123, MR_RANGE, 0, 1},
    {PLU_FORBID_SUR_DISC, 74, MT_BYTE, 1, 3124, MR_RANGE, 0, 1},
    {PLU_CHECK_LINK_PLU, 75, MT_BYTE, 1, 3125, MR_RANGE, 0, 1},
    {PLU_CHECK_LINK_TEXT, 76, MT_BYTE, 1, 3126, MR_RANGE, 0, 1},
    // The counters: the form is checked, no range.
    {PLU_SOLD_QTY, 77, MT_QUANTITY, 8, 3127, MR_RANGE},
    {PLU_SOLD_VALUE, 85, MT_AMOUNT, 8, 3128, MR_RANGE},
};

// The offsets in the rows run without gaps: the text starts at 12 and takes 20 bytes, so price 1
// starts at 32. The last member ends at 85 + 8 = 93, which is kPluImageSize. A member put in
// between moves all later offsets and that constant.
const CMemberTable kPluMembers(kPluRows, PLU_ID);

// field, member, type, length, use, Display, Print, Transmit, Receive, report
#define PLU_FLAG_ROW(id) {id, id, MT_BYTE, 1, 1, 2, 0, 1, 1, 0}
// PLU_FLAG_ROW uses one number as both field and member, so it suits only one-byte members whose
// two ids agree. The sale counters need rows of their own, because fields 29 and 30 carry members
// 27 and 28.
const EcrAttrRow kPluEcrRows[kPluEcrRowCount] = {
    {0, PLU_ID, MT_DWORD, 4, 1, 3, 3, 3, 3, 3},
    {1, PLU_BARCODE, MT_BARCODE, 8, 1, 3, 1, 1, 1, 1},
    {2, PLU_TEXT, MT_TEXT, kPluTextLen, 1, 3, 1, 1, 1, 1},
    {3, PLU_PRICE1, MT_AMOUNT, 8, 1, 3, 1, 1, 1, 1},
    {4, PLU_PRICE2, MT_AMOUNT, 8, 1, 3, 1, 1, 1, 1},
    {5, PLU_STOCK, MT_QUANTITY, 8, 1, 3, 1, 1, 1, 1},
    PLU_FLAG_ROW(6),
    {7, PLU_DPT, MT_BYTE, 1, 1, 3, 1, 1, 1, 1},
    {8, PLU_VAT, MT_BYTE, 1, 1, 3, 1, 1, 1, 1},
    PLU_FLAG_ROW(9), PLU_FLAG_ROW(10), PLU_FLAG_ROW(11), PLU_FLAG_ROW(12),
    PLU_FLAG_ROW(13), PLU_FLAG_ROW(14), PLU_FLAG_ROW(15), PLU_FLAG_ROW(16),
    PLU_FLAG_ROW(17), PLU_FLAG_ROW(18), PLU_FLAG_ROW(19), PLU_FLAG_ROW(20),
    PLU_FLAG_ROW(21), PLU_FLAG_ROW(22), PLU_FLAG_ROW(23), PLU_FLAG_ROW(24),
    // The link-table checks are received, never transmitted.
    {25, PLU_CHECK_LINK_PLU, MT_BYTE, 1, 1, 2, 0, 2, 1, 0},
    {26, PLU_CHECK_LINK_TEXT, MT_BYTE, 1, 1, 2, 0, 2, 1, 0},
    // Not used: the register's counters come as fields 29 and 30.
    {27, 0, MT_BYTE, 1, 0, 2, 2, 2, 2, 2},
    {28, 0, MT_BYTE, 1, 0, 2, 2, 2, 2, 2},
    {29, PLU_SOLD_QTY, MT_QUANTITY, 8, 1, 2, 2, 2, 2, 3},
    {30, PLU_SOLD_VALUE, MT_AMOUNT, 8, 1, 2, 2, 2, 2, 3},
};
#undef PLU_FLAG_ROW

// Looks the device up on each call, so the answer follows a change of the current device. With no
// device the limit is 8.
int PluHaloMax()
{
    IEcrDevice* device = GetCurrentEcrDevice();
    return device && device->GetModelCode() == kPluHalo9Model ? 9 : 8;
}

// The report twin is read-only by its type (CListedTable), and the list
// window's size comes from the type table.
CPluTable::CPluTable(int type, bool) : CListedTable(type)
{
    ApplyTypeDefaults();
    UseMemberTable(kPluMembers);
    InitColumns();
    SetImportAllowed(1);
}

// Stops at the first failed allocation and returns how many records were made. If the third of
// five fails, the result is 2 and out[2] is null; the entries after it are not written.
int CPluTable::CreateRecords(uint32_t n, CRecord** out)
{
    uint32_t made = 0;
    for (; made < n; ++made) {
        out[made] = new (std::nothrow) CPluRecord(this);
        if (!out[made])
            break;
    }
    return static_cast<int>(made);
}

// The key must be set before this call, since the name is built from it: key 12 gives "PLU12". A
// record of another class is left alone and still answers RC_OK.
ResultCode CPluTable::InitNewRecord(CRecord* record)
{
    if (auto* plu = dynamic_cast<CPluRecord*>(record)) {
        char name[32];
        std::snprintf(name, sizeof name, "%s%d", "PLU", static_cast<int>(plu->GetKey()));
        plu->SetText(name);
    }
    return RC_OK;
}

void CPluTable::ConvertRecord(uint64_t rate, CRecord* record)
{
    auto* plu = dynamic_cast<CPluRecord*>(record);
    if (!plu)
        return;
    for (PluMember id : {PLU_PRICE1, PLU_PRICE2}) {
        int64_t value = plu->Number(id);
        // Each price is written back only if its own conversion succeeds, so one can change while
        // the other keeps its value.
        if (ConvertValue(&value, rate))
            plu->SetNumber(id, value);
    }
}

ResultCode CPluTable::ConvertCurrency(bool probe)
{
    return ConvertAllAtAskedRate(probe);
}

CEditedTable* CreatePluTable(int type, const TableTypeInfo& info)
{
    return new (std::nothrow) CPluTable(type, info.ctorArg != 0);
}

bool RegisterPluTables(EcrEditorFactory editor)
{
    // The same rows for the normal and the result list; the report twin's
    // are the PLU's (the type table names TT_PLU as its row type).
    const TableModuleEntry entries[] = {
        {TT_PLU, &CreatePluTable, editor, nullptr, kPluEcrRows, kPluEcrRowCount,
         kPluEcrRows, kPluEcrRowCount, nullptr, 0, nullptr, 0},
        {TT_PLU_REPORT, &CreatePluTable, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0},
    };
    return RegisterTableModule(entries, 2);
}
