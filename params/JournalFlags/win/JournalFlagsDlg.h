// The electronic-journal flags' dialog (template 249, "Electronic journal
// parameters"): the line length (read only), the occupancy, the three
// journal check boxes, the documents and Z reports of the binary journal,
// and a tab control whose five tabs each show one group's check box with
// its detail check boxes, lying on the same spot (no pages: the dialog
// shows and hides its own controls).
//
// Check boxes show, hide, enable and disable one another:
//  - "store binary journal" shows the documents, the Z reports and their
//    group boxes, and, with "receipt", the tab control; unchecked it hides
//    all of them;
//  - "receipt" shows the tab control and the selected tab's group;
//  - a group's check box enables its detail check boxes.
// The rules run on every click, tab change and load (a loaded or received
// set shows its dependent boxes). Hidden and disabled boxes keep, store
// and transmit their values.
#pragma once

#include "framework/win/TabCtrl.h"
#include "params/win/ParamSetDlg.h"

class CJournalFlagsDlg : public CParamSetDlg {
public:
    explicit CJournalFlagsDlg(CWnd* parent = nullptr);

    void LoadRecord() override;

    // The controls by number: a flag's box by its member's register
    // parameter (1502-1554), the tab control 1555, the group boxes 1556 and
    // 1557; numbers outside 1502-1557 are skipped.
    void ShowControlRange(int first, int last, bool show);
    void EnableControlRange(int first, int last, bool enable);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id, UINT code) override;
    BOOL OnNotify(UINT id, NMHDR* hdr, LRESULT* result) override;

private:
    void ShowTabGroup();
    void OnStoreBinaryJournal();
    void OnReceipt();
    void OnGroup(int tab);
    // Every rule, as after a click on each box.
    void ApplyRules();
    bool Checked(int control) const;

    CTabCtrl m_tab;
};

// The set's registration with its dialog (the composition root calls it).
bool RegisterJournalFlagsModule();
