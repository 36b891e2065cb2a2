// The tax rates' dialog (template 234, "Tax rates"): a row per level (the
// rate from 0.00 to 100.00 %, the flag, counting method and type lists),
// the password typed for the register (masked) and the print side.
//
// The password and the print side are never loaded from the record: they
// show what the user last typed and chose, so a password held in the record
// is never shown; a store writes them, and a transmit sends them.
#pragma once

#include "params/win/ParamSetDlg.h"

class CTaxLevelsDlg : public CParamSetDlg {
public:
    explicit CTaxLevelsDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
};

// The set's registration with its dialog (the composition root calls it).
bool RegisterTaxLevelsModule();
