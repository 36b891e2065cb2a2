// The identification numbers' dialog (template 237): nine texts and where
// each is printed; what may be edited is the template's own doing.
//
// The registration number's dialog (template 271, "Identification numbers
// - reregister ECR"): the password typed for the register (masked), the
// print side and identification number 2. Only number 2 is loaded from the
// record: the password and the print side show what the user last typed
// and chose, and a store writes them for the transmit.
#pragma once

#include "params/win/ParamSetDlg.h"

class CIdNumbersDlg : public CParamSetDlg {
public:
    explicit CIdNumbersDlg(CWnd* parent = nullptr);
};

class CIdReregisterDlg : public CParamSetDlg {
public:
    explicit CIdReregisterDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
};

// Both sets' registration with their dialogs (the composition root calls it).
bool RegisterIdNumbersModule();
