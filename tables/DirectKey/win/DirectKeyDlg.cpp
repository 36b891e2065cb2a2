/*
 * Ties key, bound record and set type to their controls and registers the table with this dialog.
 */
#include "tables/DirectKey/win/DirectKeyDlg.h"

#include "records/win/RowsNavEditor.h"
#include "resources/DirectKey.h"
#include "tables/DirectKey/DirectKeyTable.h"

namespace {

// The largest u32, held in 64 bits because a signed 32-bit integer cannot contain it.
constexpr int64_t kU32Max = 4294967295;

const RadioChoice kSetTypes[] = {
    {IDC_DKE_PLU, 0}, {IDC_DKE_PAYMENT, 1}, {IDC_DKE_SUR_DISC, 2}, {IDC_DKE_ADD_TEXT, 3},
};

// 255 lies outside the codes 0 to 3, so no choice is never mistaken for PLU.
const ControlRow kRows[] = {
    IntegerRow(IDC_DKE_ID, DKE_ID, 1, 560).Key(),
    IntegerRow(IDC_DKE_RECORD, DKE_RECORD, 0, kU32Max),
    RadioRow(DKE_SET_TYPE, kSetTypes).NoneStores(255),
};

}  // namespace

IRecordEditor* CreateDirectKeyEditor(void* parentWindow, int templateId)
{
    return CreateRowsNavEditor(parentWindow, templateId, kRows);
}

bool RegisterDirectKeyModule() { return RegisterDirectKeyTables(&CreateDirectKeyEditor); }
