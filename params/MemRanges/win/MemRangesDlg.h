// The memory ranges' dialog (template 244, "Memory ranges"): the twenty
// pairs in read-only digit fields.
#pragma once

#include "params/win/ParamSetDlg.h"

class CMemRangesDlg : public CParamSetDlg {
public:
    explicit CMemRangesDlg(CWnd* parent = nullptr);
};

// The set's registration with its dialog (the composition root calls it).
bool RegisterMemRangesModule();
