// The service mode parameters' dialog (template 245, "Service mode
// parameters"): one plain page of lists, checks and two numeric fields.
#pragma once

#include "params/win/ParamSetDlg.h"

class CServiceModeDlg : public CParamSetDlg {
public:
    explicit CServiceModeDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
};

// The set's registration with its dialog (the composition root calls it).
bool RegisterServiceModeModule();
