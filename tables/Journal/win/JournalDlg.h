// The journal viewer (dialog "Journal"): the text journal's lines in one
// column of an owner-data list over the journal's line index, so that a
// journal of half a million lines opens at once; a binary journal shows no
// line. Nothing is edited: closing the window acts as OK and closes the
// journal table. The lines go to a text file by File > Export (the table's
// export of the shown record).
#pragma once

#include <string>

#include "records/win/GridListCtrl.h"
#include "records/win/RecordDlg.h"
#include "tables/Journal/JournalLines.h"

class CJournalDlg : public CRecordDlg {
public:
    explicit CJournalDlg(CWnd* parent = nullptr);

    void LoadRecord() override;
    int StoreRecord() override { return 1; }
    // Null: 0 when there are lines to export, else 1. Otherwise the lines,
    // each ended by CR LF.
    ResultCode ExportCsv(CCsvStream* file) override;

    const CJournalLines& Lines() const { return m_lines; }
    CGridListCtrl& List() { return m_list; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(UINT id, NMHDR* hdr, LRESULT* result) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void FitWindow();

    CGridListCtrl m_list;
    CJournalLines m_lines;
    std::string m_cellText;
};

// The module's one registration call from the program's start-up.
bool RegisterJournalModule();
