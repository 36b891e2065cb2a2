#include "tables/Dept/win/DeptDlg.h"

#include "records/win/RowsNavEditor.h"
#include "resources/Dept.h"
#include "tables/Dept/DeptTable.h"

namespace {

// The "..." beside the group stays as the template makes it (hidden and
// disabled).
const ControlRow kRows[] = {
    NumberRow(IDC_DEPT_ID, DPT_ID, 1, 64, 2).Key(),
    TextRow(IDC_DEPT_NAME, DPT_TEXT, kDeptTextLen),
    ComboRow(IDC_DEPT_GROUP, DPT_GROUP, 1, 16),
};

}  // namespace

IRecordEditor* CreateDeptEditor(void* parentWindow, int templateId)
{
    return CreateRowsNavEditor(parentWindow, templateId, kRows);
}

bool RegisterDeptModule() { return RegisterDeptTables(&CreateDeptEditor); }
