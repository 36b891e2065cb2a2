#include "tables/SaleUnit/win/SaleUnitDlg.h"

#include "records/win/RecordEditorFactory.h"
#include "resources/SaleUnit.h"
#include "tables/SaleUnit/SaleUnitTable.h"

namespace {

const ControlRow kRows[] = {
    ByteRow(IDC_UNI_ID, UNI_ID, 1, 16).Key(),
    TextRow(IDC_UNI_TEXT, UNI_TEXT, kSaleUnitLen),
};

}  // namespace

CSaleUnitDlg::CSaleUnitDlg(CWnd* parent)
    : CRecordNavDlg(IDD_SALE_UNIT, kRows, static_cast<int>(sizeof kRows / sizeof kRows[0]), parent)
{
}

bool RegisterSaleUnitModule() { return RegisterSaleUnitTables(&CreateRecordEditor<CSaleUnitDlg>); }
