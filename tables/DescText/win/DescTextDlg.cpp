/*
 * Ties the number and text to their dialog controls and registers the table with that dialog.
 */
#include "tables/DescText/win/DescTextDlg.h"

#include "records/win/RowsNavEditor.h"
#include "resources/DescText.h"
#include "tables/DescText/DescTextTable.h"

namespace {

// 65535 is the most the two-byte number member can hold.
const ControlRow kRows[] = {
    IntegerRow(IDC_DTX_ID, DTX_ID, 1, 65535).Key(),
    TextRow(IDC_DTX_TEXT, DTX_TEXT, kDescTextLen),
};

}  // namespace

IRecordEditor* CreateDescTextEditor(void* parentWindow, int templateId)
{
    return CreateRowsNavEditor(parentWindow, templateId, kRows);
}

bool RegisterDescTextModule() { return RegisterDescTextTables(&CreateDescTextEditor); }
