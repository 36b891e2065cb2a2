// The "New..." dialog (template 154): the kinds of table the user may
// create, from the "New..." list of the translation module or the program.
// Outside service mode it lists the data tables only; in service mode the
// service sets too. OK is enabled while a row is selected, however the
// selection was made (mouse or keyboard); a double click on a row chooses
// it at once.
#pragma once

#include "framework/win/Afx.h"
#include "framework/win/ListCtrl.h"

// 1 + the index of the first selected item of a list control, 0 when none.
int GetSelectedNumber(const CListCtrl& list);

class CNewDlg : public CDialog {
public:
    explicit CNewDlg(bool serviceMode, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnNotify(UINT id, NMHDR* hdr, LRESULT* result) override;

    void FillList();
    // The type of the chosen row (through a fresh copy of the list); 0 when none.
    int GetSelectedType() const;
    int GetChosenNumber() const { return m_nChosen; }

private:
    bool Shows(unsigned kind) const;
    void FollowSelection();

    bool m_bServiceMode;
    int m_nChosen = 0;   // 1-based row, 0 none
    CListCtrl m_list;
};
