// The program mode parameters' dialog (template 232, "Program mode
// parameters"): the date and time pickers, the register's number and name,
// the cash options, the paper type and the promotional texts.
#pragma once

#include "params/win/ParamSetDlg.h"

class CProgModeDlg : public CParamSetDlg {
public:
    explicit CProgModeDlg(CWnd* parent = nullptr);

    void LoadRecord() override;
    int StoreRecord() override;
};

// The set's registration with its dialog (the composition root calls it).
bool RegisterProgModeModule();
