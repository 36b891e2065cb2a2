// The printer paper type list of the parameter dialogs (program mode
// parameters, fiscal core parameters).
#pragma once

#include "framework/win/Afx.h"

// Empties combo and fills it for a stored paper type value (1-based):
// with paperNames the four known papers' names, else the numbers "1" to "4";
// then further items up to the value ("Unknown type (n)" or "n"). Selects
// item value - 1 and enables the list when the value is above 0; a value of
// 0 leaves a disabled list with nothing selected.
void FillPaperTypeCombo(CComboBox& combo, int value, bool paperNames);
