// The LOG flags' dialog (template 248, "LOG flags"): where the LOG goes and
// the nineteen kinds of operations stored.
#pragma once

#include "params/win/ParamSetDlg.h"

class CLogFlagsDlg : public CParamSetDlg {
public:
    explicit CLogFlagsDlg(CWnd* parent = nullptr);
};

// The set's registration with its dialog (the composition root calls it).
bool RegisterLogFlagsModule();
