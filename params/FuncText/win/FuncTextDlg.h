// The functional texts' dialog (template 240, "Texts"): four tabbed pages of
// text edits, each edit as long as its member. A store takes the shown page
// only; the cashier name is shown but cannot be edited.
#pragma once

#include "params/win/TabbedRecordDlg.h"

class CFuncTextDlg : public CTabbedRecordDlg {
public:
    explicit CFuncTextDlg(CWnd* parent = nullptr);

private:
    CParamSetPage m_texts1;
    CParamSetPage m_texts2;
    CParamSetPage m_customerTexts;
    CParamSetPage m_texts4;
};

// The set's registration with its dialog (the composition root calls it).
bool RegisterFuncTextModule();
