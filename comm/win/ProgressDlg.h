// CProgressDlg: the modeless progress window of register transfers, the mass
// change and long sorts: a status line, a progress bar, the percentage with
// the estimated time remaining, and Cancel.
//
// The loops that use it run on the user-interface thread. SetPos pumps the
// waiting messages, and the Cancel button reacts as soon as the mouse button
// goes down on it, so a click takes effect even while a loop only pumps now
// and then; Cancel only raises a flag that the loops poll (IsCancelled).
// The arithmetic (range, percent, remaining time, redraw rate) is
// comm/ProgressModel.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "comm/ProgressModel.h"
#include "records/ProgressSeam.h"
#include "framework/win/Afx.h"

class CProgressDlg : public CDialog {
public:
    explicit CProgressDlg(CWnd* parent = nullptr);
    ~CProgressDlg() override;

    // Creates the (hidden) window from template 229.
    BOOL Create(CWnd* parent = nullptr);

    void SetRange(int lo, int hi);
    // pos -1 is one step on; returns the bar's previous position.
    int SetPos(int pos);
    void SetStatus(UINT stringId);
    bool IsCancelled() const { return m_bCancelled; }
    void OnCancel() override;

    // The texts as last drawn.
    std::string GetStatusText() const { return m_strStatus; }
    std::string GetPercentText() const { return m_strPercent; }

    // The clock (GetTickCount by default); tests set their own.
    using TickFn = std::function<uint32_t()>;
    void SetTickSource(TickFn ticks) { m_ticks = std::move(ticks); }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}

private:
    class CCancelButton;
    void OnShow();
    void RedrawTexts();
    uint32_t Now() const;

    std::string m_strStatus;
    std::string m_strPercent;
    bool m_bCancelled = false;
    ProgressModel m_model;
    CCancelButton* m_cancel = nullptr;
    TickFn m_ticks;
};

// The progress window behind the records' progress seam: each Open creates
// the window (template 229) and shows it, Close destroys it.
class CProgressWindow : public IProgressWindow {
public:
    explicit CProgressWindow(CWnd* parent = nullptr) : m_parent(parent) {}
    void Open() override;
    void Close() override;
    void SetStatus(unsigned stringId) override { m_dlg.SetStatus(stringId); }
    void SetRange(int lo, int hi) override { m_dlg.SetRange(lo, hi); }
    int SetPos(int pos) override { return m_dlg.SetPos(pos); }
    bool IsCancelled() override { return m_dlg.IsCancelled(); }
    CProgressDlg& Dialog() { return m_dlg; }

private:
    CWnd* m_parent;
    CProgressDlg m_dlg;
};

// Makes the records' long operations (mass change, sorts) use CProgressWindow.
void InstallProgressWindowFactory();
