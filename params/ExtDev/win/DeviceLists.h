// The lists of the external devices' pages: the line speeds by device kind
// (items " 2 400" ... "38 400"), the printer and scales models.
#pragma once

#include <cstdint>

#include "framework/win/Afx.h"

inline constexpr int64_t kPcBauds[] = {9600, 19200, 38400};
inline constexpr int64_t kAllBauds[] = {2400, 4800, 9600, 19200, 38400};   // scanner ... scales, printers
inline constexpr int64_t kEcmBauds[] = {9600, 38400};

// Fill a speed combo box with the kind's speeds (the value plays no part).
void FillPcSpeeds(HWND combo, int64_t);
void FillAllSpeeds(HWND combo, int64_t);
void FillEcmSpeeds(HWND combo, int64_t);

// The printer models, then numbered "Unknown type (n)" items up to model.
void FillPrinterModels(HWND combo, int64_t model);
// The scales models ("none" the fourth, in Czech when the program's
// language is Czech), then numbered unknown items up to type.
void FillScalesModels(HWND combo, int64_t type);
