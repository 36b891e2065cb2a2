// The program mode parameters' dialog (template 232, "Program mode
// parameters"): the date and time pickers, the register's number and name,
// the cash options, the paper type and the promotional texts.
//
// The pickers show the stored date and time digits (a two-digit year below
// 39 is 20yy, the others 19yy; the date picker offers 1939-2038 only, so
// every date it gives comes back as the same two digits). Stored digits that
// are no real date or time show the PC's clock instead, but a picker writes
// its value back only when the user changed it: closing the dialog without
// touching a picker keeps the stored digits as they are.
#pragma once

#include "params/win/ParamSetDlg.h"

class CProgModeDlg : public CParamSetDlg {
public:
    explicit CProgModeDlg(CWnd* parent = nullptr);

    void LoadRecord() override;
    int StoreRecord() override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(UINT id, NMHDR* hdr, LRESULT* result) override;

private:
    bool m_loading = false;       // the pickers are being set from the record
    bool m_dateChanged = false;   // the user changed the date picker since the last load
    bool m_timeChanged = false;   // ... the time picker
};

// The set's registration with its dialog (the composition root calls it).
bool RegisterProgModeModule();
