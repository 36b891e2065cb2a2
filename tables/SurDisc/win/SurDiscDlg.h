// The surcharge/discount dialog (template 218): one key at a time, with the
// navigation buttons, on control rows. The ranges of Value and Limit follow
// the application chosen: an amount up to 999,999,999.99 and a limit up to
// 11, or a percentage up to 100.00 and a limit up to 100.
#pragma once

#include "records/win/RecordDlg.h"

class CSurDiscDlg : public CRecordNavDlg {
public:
    explicit CSurDiscDlg(CWnd* parent = nullptr);

    // The record's application sets the ranges before its values are shown.
    void LoadRecord() override;
    // A click on "value" or "percentual": the ranges of the chosen
    // application, the shown values formatted again within them.
    void OnValueTypeChanged();

protected:
    BOOL OnCommand(UINT id, UINT code) override;

private:
    void SetRanges(bool percentual);
};

// The editor of TT_SUR_DISC: the dialog made from templateId (modeless, hidden).
IRecordEditor* CreateSurDiscEditor(void* parentWindow, int templateId);

// The module's one registration call: TT_SUR_DISC with its dialog and
// TT_SUR_DISC_REPORT.
bool RegisterSurDiscModule();
