// The promotion dialog (template 184): one promotion at a time with the
// navigation buttons. The quantities show four decimals, the value two;
// all three are typed as decimal texts and kept with four decimals. A text
// that is no number is refused with the member's caption; a text left as
// it was loaded keeps the record's value exactly (a value's third and
// fourth decimals survive browsing).
#pragma once

#include <cstdint>
#include <string>

#include "records/win/RecordDlg.h"

class CPromoDlg : public CRecordNavDlg {
public:
    explicit CPromoDlg(CWnd* parent = nullptr);

    void LoadRecord() override;
    int StoreRecord() override;

protected:
    // The rows' exchange, then the three number texts (storing: checked).
    void DoDataExchange(CDataExchange* dx) override;

private:
    CString m_texts[3];
    std::string m_loadedTexts[3];
    int64_t m_loaded[3] = {};
};

// The editor of TT_PROMO: the dialog made from templateId (modeless, hidden).
IRecordEditor* CreatePromoEditor(void* parentWindow, int templateId);

// The module's one registration call: TT_PROMO with its dialog.
bool RegisterPromoModule();
