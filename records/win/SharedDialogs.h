// The small dialogs several commands share: "Range" (first and last record
// ID), the question whether to replace an existing record, and "Conversion
// rate"; and the file-type filter of the file dialogs with the texts of the
// current resource module.
#pragma once

#include <cstdint>
#include <string>

#include "framework/win/Afx.h"
#include "records/win/NumEdit.h"

// The file dialog filter for "ext" or "ext1|ext2|...", texts from the
// current resource module.
std::string BuildFileFilter(const std::string& extensions);

class CRangeDlg : public CDialog {
public:
    explicit CRangeDlg(CWnd* parent = nullptr);

    // first and last come in as the limits and the defaults; 1 and the
    // chosen values on OK, 0 and the values unchanged on Cancel.
    int AskRange(int& first, int& last);

    int m_lower = 0;
    int m_upper = 0;
    int m_first = 0;
    int m_last = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(UINT id, UINT code) override;

private:
    // Reads both fields and enables OK only for lower <= first <= last <= upper.
    bool ReadAndCheck();

    CNumEdit m_firstEdit;
    CNumEdit m_lastEdit;
    CButton m_ok;
};

// Answers: 6 yes, 7 no, 8 yes to all, 9 no to all (also Esc and the close box).
class CReplaceRecordDlg : public CDialog {
public:
    enum : int { kYes = 6, kNo = 7, kYesToAll = 8, kNoToAll = 9 };
    explicit CReplaceRecordDlg(bool several, CWnd* parent = nullptr);

    int m_bSeveral;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(UINT id, UINT code) override;

private:
    CButton m_yesToAll;
    CButton m_noToAll;
};

class CConversionRateDlg : public CDialog {
public:
    explicit CConversionRateDlg(CWnd* parent = nullptr);

    // true and the rate (four implied decimals: 10000 is 1) on OK.
    bool AskConversionRate(int64_t& rate);

    int64_t m_rate = 10000;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(UINT id, UINT code) override;

private:
    CButton m_ok;
    CNumEdit m_edit;
};

bool AskConversionRate(int64_t& rate);
