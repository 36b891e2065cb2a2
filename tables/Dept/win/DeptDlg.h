// The department table's dialog (template 217): number, name and DPT group
// of one department, with the navigation buttons. It is its template and
// its control rows; the counters are never edited.
#pragma once

class IRecordEditor;

// The editor of TT_DEPT: the dialog made from templateId (modeless, hidden).
IRecordEditor* CreateDeptEditor(void* parentWindow, int templateId);

// The module's one registration call: TT_DEPT with its dialog and
// TT_DEPT_REPORT.
bool RegisterDeptModule();
