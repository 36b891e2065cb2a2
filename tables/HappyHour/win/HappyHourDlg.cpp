#include "tables/HappyHour/win/HappyHourDlg.h"

#include "records/win/RowsNavEditor.h"
#include "resources/HappyHour.h"
#include "tables/HappyHour/HappyHourTable.h"

namespace {

const ControlRow kRows[] = {
    NumberRow(IDC_HHR_ID, HHR_ID, 1, 4, 1).Key(),
    NumberRow(IDC_HHR_START, HHR_START, 0, 235, 3, 1).Separators(':'),
    NumberRow(IDC_HHR_END, HHR_END, 0, 235, 3, 1).Separators(':'),
    CheckRow(IDC_HHR_ACTIVITY, HHR_ACTIVITY),
    CheckRow(IDC_HHR_MONDAY, HHR_MONDAY),
    CheckRow(IDC_HHR_TUESDAY, HHR_MONDAY + 1),
    CheckRow(IDC_HHR_WEDNESDAY, HHR_MONDAY + 2),
    CheckRow(IDC_HHR_THURSDAY, HHR_MONDAY + 3),
    CheckRow(IDC_HHR_FRIDAY, HHR_MONDAY + 4),
    CheckRow(IDC_HHR_SATURDAY, HHR_MONDAY + 5),
    CheckRow(IDC_HHR_SUNDAY, HHR_MONDAY + 6),
};

}  // namespace

IRecordEditor* CreateHappyHourEditor(void* parentWindow, int templateId)
{
    return CreateRowsNavEditor(parentWindow, templateId, kRows);
}

bool RegisterHappyHourModule() { return RegisterHappyHourTables(&CreateHappyHourEditor); }
