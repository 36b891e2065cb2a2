#include "params/ExtDev/win/DeviceLists.h"

#include "records/Language.h"
#include "resources/SharedIds.h"

namespace {

template <size_t N>
void FillSpeeds(HWND combo, const int64_t (&bauds)[N])
{
    CComboBox list(combo);
    list.ResetContent();
    for (int64_t baud : bauds)
        list.AddString(FormatString("%2d %03d", static_cast<int>(baud / 1000), static_cast<int>(baud % 1000)).GetString());
}

// The fixed names, then "Unknown type (n)" up to value.
void FillModels(HWND combo, const char* const* names, int count, int64_t value)
{
    CComboBox list(combo);
    list.ResetContent();
    for (int i = 0; i < count; ++i)
        list.AddString(names[i]);
    const CString unknown = AfxLoadString(IDS_PAPER_TYPE_UNKNOWN);
    for (int n = list.GetCount(); n >= 0 && n < value; n = list.GetCount())
        if (list.AddString(FormatString("%s (%d)", unknown.GetString(), n + 1).GetString()) < 0)
            break;   // the list is full
}

} // namespace

void FillPcSpeeds(HWND combo, int64_t) { FillSpeeds(combo, kPcBauds); }
void FillAllSpeeds(HWND combo, int64_t) { FillSpeeds(combo, kAllBauds); }
void FillEcmSpeeds(HWND combo, int64_t) { FillSpeeds(combo, kEcmBauds); }

void FillPrinterModels(HWND combo, int64_t model)
{
    static const char* const kModels[] = {
        "iDP_3421RF - CITIZEN", "TM_U210B_021 - EPSON", "TM_T88II_011 - EPSON", "PT-Q50 - Korvana",
        "E_3202 - DATAMAX",     "TM_U295_011 - EPSON",  "TM_U675_011 - EPSON",  "TM_H5000II_011 - EPSON"};
    FillModels(combo, kModels, 8, model);
}

void FillScalesModels(HWND combo, int64_t type)
{
    const char* const models[] = {"Morcan", "Martes", "Macca", g_nLanguage == 2 ? "\x9E\xE1" "dne" : "none"};
    FillModels(combo, models, 4, type);
}
