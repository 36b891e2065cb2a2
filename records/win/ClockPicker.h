// The date pickers of the register's clock (the set clock request, the
// program mode parameters): a date goes to the register as "DDMMYY", whose
// two year digits stand for kClockFirstYear..kClockLastYear only
// (records/ClockText.h), so the picker offers no other year.
#pragma once

#include <windows.h>

// Sets the picker's range to 1 January of the first year .. 31 December
// of the last, 23:59:59.
void HoldClockPickerYears(HWND datePicker);
