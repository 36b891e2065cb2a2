// The linked-PLU dialog (template 181): one link at a time with the
// navigation buttons. Its rows write the numbers into the record's copy
// unchecked, so the register validation names a refused member.
#pragma once

#include "records/win/RecordDlg.h"

class CLinkPluDlg : public CRecordNavDlg {
public:
    explicit CLinkPluDlg(CWnd* parent = nullptr);
};

// The module's one registration call: TT_LINK_PLU with its dialog.
bool RegisterLinkPluModule();
