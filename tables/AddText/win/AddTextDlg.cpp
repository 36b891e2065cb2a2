/*
 * Describes the dialog's two controls as rows, builds the shared navigation editor from them, and
 * passes that factory to the table's registration.
 */
#include "tables/AddText/win/AddTextDlg.h"

#include "records/win/RowsNavEditor.h"
#include "resources/AddText.h"
#include "tables/AddText/AddTextTable.h"

namespace {

const ControlRow kRows[] = {
    ByteRow(IDC_ATX_ID, ATX_ID, 1, 255).Key(),
    TextRow(IDC_ATX_TEXT, ATX_TEXT, kAddTextLen),
};

}  // namespace

IRecordEditor* CreateAddTextEditor(void* parentWindow, int templateId)
{
    return CreateRowsNavEditor(parentWindow, templateId, kRows);
}

bool RegisterAddTextModule() { return RegisterAddTextTables(&CreateAddTextEditor); }
