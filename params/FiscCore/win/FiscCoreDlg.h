// The fiscal core parameters' dialog (template 227, "Fiscal core
// parameters"): five pages on a tab control (secondary currency, various,
// hardware, reports and limits, format), of which a store takes only the
// shown one; and the master currency settings' dialog (template 270, "Main
// currency settings"), whose hidden password and print side controls write
// back what they were loaded with.
#pragma once

#include "params/win/TabbedRecordDlg.h"

// Empties combo and adds the two exchange rate formats (item 0: "1 Sec.
// Currency = rate Main Currency", item 1: "1 Main Currency = rate Sec.
// Currency"); selects the item of the stored format and enables the list
// only for a format of 0 and up (read as a signed byte: 255, not set,
// leaves it disabled with nothing selected).
void FillRateModeCombo(HWND combo, int64_t value);

class CFiscCoreDlg : public CTabbedRecordDlg {
public:
    explicit CFiscCoreDlg(CWnd* parent = nullptr);

private:
    CParamSetPage m_secondary;
    CParamSetPage m_various;
    CParamSetPage m_hardware;
    CParamSetPage m_limits;
    CParamSetPage m_format;
};

class CMasterCurrDlg : public CParamSetDlg {
public:
    explicit CMasterCurrDlg(CWnd* parent = nullptr);
};

// The editor of both sets: the dialog of the type's template.
IRecordEditor* CreateFiscCoreEditor(void* parentWindow, int templateId);

// The two sets' registration with their dialogs (the composition root calls it).
bool RegisterFiscCoreModule();
