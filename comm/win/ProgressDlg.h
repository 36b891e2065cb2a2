// CProgressDlg: the modeless progress window of register transfers, the mass
// change and long sorts: a status line, a progress bar, the percentage with
// the estimated time remaining, and Cancel.
//
// The loops that use it run on the user-interface thread. SetPos pumps the
// waiting messages, and the Cancel button reacts as soon as the mouse button
// goes down on it, so a click takes effect even while a loop only pumps now
// and then; Cancel only raises a flag that the loops poll (IsCancelled of
// CProgressWindow, which pumps the waiting messages first: a loop that asks
// after every item keeps the window live even where it moves no bar, as the
// transmit loop does over records that are not marked).
// The arithmetic (range, percent, remaining time, redraw rate) is
// comm/ProgressModel.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "comm/EcrProgress.h"
#include "comm/ProgressModel.h"
#include "records/ProgressSeam.h"
#include "framework/win/Afx.h"
#include "framework/win/ModalScope.h"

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

// The program's progress window behind IProgressWindow: each Open creates
// the window (template 229) and shows it, Close destroys it; without a
// window nothing is drawn and nothing is cancelled. While it is open no
// other window of the program takes input (its Cancel button does). A
// transfer's window stands over the main window: Close shows the main
// window again and brings it to the foreground.
class CProgressWindow : public IProgressWindow {
public:
    enum Placement { OverParent, OverMainWindow };
    explicit CProgressWindow(CWnd* parent = nullptr, Placement placement = OverParent)
        : m_parent(parent), m_placement(placement) {}
    ~CProgressWindow() override;
    void Open() override;
    void Close() override;
    void SetStatus(unsigned stringId) override;
    void SetRange(int lo, int hi) override;
    int SetPos(int pos) override;
    bool IsCancelled() override;
    CProgressDlg& Dialog() { return m_dlg; }

private:
    CWnd* m_parent;
    Placement m_placement;
    CProgressDlg m_dlg;
    std::unique_ptr<CModalScope> m_scope;
};

// Installs the progress windows of the records' long operations (mass
// change, sorts) and of the register transfers (over the main window).
void InstallProgressWindowFactory();
