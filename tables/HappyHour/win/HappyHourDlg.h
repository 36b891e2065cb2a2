// The happy-hour dialog (template 187): one window at a time with the
// navigation buttons. Times are typed as hours and tens of minutes, "12:3"
// for 12:30 (kept as 123); the field brings a larger one back to 23:5. The
// register validation refuses a time like 12:7 and a start not before the
// end.
#pragma once

class IRecordEditor;

// The editor of the table: the dialog made from templateId (modeless, hidden).
IRecordEditor* CreateHappyHourEditor(void* parentWindow, int templateId);

// The module's one registration call: TT_HAPPY_HOUR with its dialog.
bool RegisterHappyHourModule();
