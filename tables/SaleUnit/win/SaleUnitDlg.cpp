/*
 * Describes the unit's number and name as control rows, builds the navigation editor from them and
 * registers the sale-unit table with that editor.
 */
#include "tables/SaleUnit/win/SaleUnitDlg.h"

#include "records/win/RowsNavEditor.h"
#include "resources/SaleUnit.h"
#include "tables/SaleUnit/SaleUnitTable.h"

namespace {

const ControlRow kRows[] = {
    ByteRow(IDC_UNI_ID, UNI_ID, 1, 16).Key(),
    TextRow(IDC_UNI_TEXT, UNI_TEXT, kSaleUnitLen),
};

}  // namespace

IRecordEditor* CreateSaleUnitEditor(void* parentWindow, int templateId)
{
    return CreateRowsNavEditor(parentWindow, templateId, kRows);
}

bool RegisterSaleUnitModule() { return RegisterSaleUnitTables(&CreateSaleUnitEditor); }
