#include "tables/DptGroup/win/DptGroupDlg.h"

#include "records/win/RowsNavEditor.h"
#include "resources/DptGroup.h"
#include "tables/DptGroup/DptGroupTable.h"

namespace {

// The number is a plain edit with the byte exchange: any byte from 1 passes
// the dialog, and the register validation refuses those above 16.
const ControlRow kRows[] = {
    ByteRow(IDC_DPT_GROUP_ID, DPG_ID, 1, 255).Key(),
    TextRow(IDC_DPT_GROUP_NAME, DPG_TEXT, kDptGroupTextLen),
};

}  // namespace

IRecordEditor* CreateDptGroupEditor(void* parentWindow, int templateId)
{
    return CreateRowsNavEditor(parentWindow, templateId, kRows);
}

bool RegisterDptGroupModule() { return RegisterDptGroupTables(&CreateDptGroupEditor); }
