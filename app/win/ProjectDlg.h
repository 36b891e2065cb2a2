// The project dialog (template 159): the project's files on two tabs,
// programming data (types below 100) and reports, in a grid list with a
// tooltip per row. Open (or a double click) ends the dialog with OK for the
// chosen row, which the project then names (CProject::GetSelectedFile); Add
// puts a file chosen in the open-file dialog into the project. Remove and
// Settings do nothing; OK and Settings are hidden.
#pragma once

#include <string>
#include <vector>

#include "framework/win/Afx.h"
#include "records/win/GridListCtrl.h"

class CProject;
class CProjectItem;

class CProjectDlg : public CDialog {
public:
    explicit CProjectDlg(CProject& project, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id, UINT code) override;
    BOOL OnNotify(UINT id, NMHDR* hdr, LRESULT* result) override;

    void RefreshList();
    bool ReportsTab() const { return m_bReports; }

private:
    void FollowSelection();
    std::string RowText(const CProjectItem& item, int column) const;

    CProject& m_project;
    CGridListCtrl m_list;
    bool m_bReports = false;
    std::vector<CProjectItem*> m_rows;   // the items the list shows, in its order
};
