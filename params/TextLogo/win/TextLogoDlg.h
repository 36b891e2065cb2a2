// The text logo's dialog (template 228, "Text logo"): the six lines, the
// printed-line count and the journal check of the logo of the selected tab
// (Top or Bottom). The same controls serve both logos through two sets of
// control rows; leaving a tab stores the shown logo, entering one loads it.
#pragma once

#include "framework/win/TabCtrl.h"
#include "params/win/ParamSetDlg.h"

class CTextLogoDlg : public CParamSetDlg {
public:
    explicit CTextLogoDlg(CWnd* parent = nullptr);

    // The logo shown: 0 top, 1 bottom.
    int GetShownLogo() const { return m_shown; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(UINT id, NMHDR* hdr, LRESULT* result) override;

private:
    // The controls take the rows of logo (0 top, 1 bottom) and its members.
    void ShowLogo(int logo);

    CTabCtrl m_tab;
    int m_shown = 0;
};

// The set's registration with its dialog (the composition root calls it).
bool RegisterTextLogoModule();
