#include "records/win/ClockPicker.h"

#include <commctrl.h>

#include "records/ClockText.h"

void HoldClockPickerYears(HWND datePicker)
{
    SYSTEMTIME range[2] = {};
    range[0].wYear = static_cast<WORD>(kClockFirstYear);
    range[0].wMonth = 1;
    range[0].wDay = 1;
    range[1].wYear = static_cast<WORD>(kClockLastYear);
    range[1].wMonth = 12;
    range[1].wDay = 31;
    range[1].wHour = 23;
    range[1].wMinute = 59;
    range[1].wSecond = 59;
    ::SendMessageA(datePicker, DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range));
}
