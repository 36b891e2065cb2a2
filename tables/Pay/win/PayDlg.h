// The payment dialog (template 188): one means of payment at a time, with
// the navigation buttons, on control rows. The two scale combos are
// editable and exchanged as text: a text that is no number stores 1.
#pragma once

#include <string>

#include "records/win/RecordDlg.h"

class CPayDlg : public CRecordNavDlg {
public:
    explicit CPayDlg(CWnd* parent = nullptr);

    void LoadRecord() override;
    int StoreRecord() override;

protected:
    BOOL OnInitDialog() override;

private:
    // The scales' texts as loaded: a text left as it was keeps the member.
    std::string m_loadedScales[2];
};

// The editor of TT_PAY: the dialog made from templateId (modeless, hidden).
IRecordEditor* CreatePayEditor(void* parentWindow, int templateId);

// The module's one registration call: TT_PAY with its dialog and
// TT_PAY_REPORT.
bool RegisterPayModule();
