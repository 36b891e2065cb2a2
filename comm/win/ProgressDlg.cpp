/*
 * Shows the progress of a loop that itself occupies the user-interface thread. CProgressWindow
 * creates the dialog, holds a modal scope while it is open and passes calls on; CProgressDlg sends
 * each position through its model, which supplies the bar position and percent text and decides
 * when to redraw. Input gets its turn when SetPos or IsCancelled pumps messages. Pumping can also
 * destroy the window, so the handle is tested again afterwards.
 */
#include "comm/win/ProgressDlg.h"

#include "resources/SharedDialogs.h"

// Cancel reacts when the mouse button goes down: it sends its parent a
// command with id 0 and itself as the sender, before the button's own click
// handling.
class CProgressDlg::CCancelButton : public CButton {
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_LBUTTONDOWN) {
            HWND parent = ::GetParent(m_hWnd);
            if (parent)
                ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(0, 0), reinterpret_cast<LPARAM>(m_hWnd));
            // The parent's OnCancel has normally disabled the button during the send, and the
            // window may even be gone. The press ends here, so the button does not start its own
            // click handling.
            if (!m_hWnd || !::IsWindowEnabled(m_hWnd))
                return 0;
        }
        return CButton::WindowProc(msg, wParam, lParam);
    }
};

CProgressDlg::CProgressDlg(CWnd* parent) : CDialog(IDD_PROGRESS, parent) {}

CProgressDlg::~CProgressDlg()
{
    // The window goes first, because its Cancel button still sends messages through the m_cancel
    // object while being destroyed.
    if (m_hWnd && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    delete m_cancel;
}

BOOL CProgressDlg::Create(CWnd* parent) { return CDialog::Create(IDD_PROGRESS, parent); }

uint32_t CProgressDlg::Now() const { return m_ticks ? m_ticks() : static_cast<uint32_t>(GetTickCount()); }

BOOL CProgressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The button object outlives the window: a later Create reuses it and subclasses the new
    // button.
    if (!m_cancel)
        m_cancel = new CCancelButton;
    m_cancel->SubclassDlgItem(IDCANCEL, this);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDOK), SW_HIDE);
    CProgressCtrl bar;
    bar.m_hWnd = ::GetDlgItem(m_hWnd, IDC_PROGRESS_BAR);
    bar.SetRange32(0, 1);
    m_model.SetRange(0, 1);
    return TRUE;
}

// Runs whenever the window is shown, so a reused dialog does not begin with the previous run's
// cancel flag, texts or disabled button.
void CProgressDlg::OnShow()
{
    m_strStatus.clear();
    m_strPercent.clear();
    m_bCancelled = false;
    m_model.Reset();
    if (m_hWnd) {
        ::SendDlgItemMessageA(m_hWnd, IDC_PROGRESS_BAR, PBM_SETPOS, 0, 0);
        ::EnableWindow(::GetDlgItem(m_hWnd, IDCANCEL), TRUE);
        RedrawTexts();
    }
}

void CProgressDlg::RedrawTexts()
{
    if (!m_hWnd)
        return;
    SetDlgItemText(IDC_PROGRESS_STATUS, m_strStatus.c_str());
    SetDlgItemText(IDC_PROGRESS_PERCENT, m_strPercent.c_str());
    ::UpdateWindow(m_hWnd);
}

void CProgressDlg::SetRange(int lo, int hi)
{
    m_model.SetRange(lo, hi);
    if (!m_hWnd)
        return;
    // The bar gets the range as the model holds it, not lo and hi directly, so the positions the
    // model returns fit the bar.
    ProgressRange r = m_model.Range();
    ::SendDlgItemMessageA(m_hWnd, IDC_PROGRESS_BAR, PBM_SETRANGE32, static_cast<WPARAM>(r.lo),
                          static_cast<LPARAM>(r.hi));
    // The old percentage belonged to the previous range.
    m_strPercent.clear();
    RedrawTexts();
}

int CProgressDlg::SetPos(int pos)
{
    if (!m_hWnd)
        return 0;
    int current = static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_PROGRESS_BAR, PBM_GETPOS, 0, 0));
    // A single step counts from the bar's own position: with the bar at 4, -1 asks the model for 5
    // and the call returns 4.
    if (pos == -1)
        pos = current + 1;
    ProgressModel::Step step = m_model.SetPos(pos, Now());
    // Kept on every step, even when the model holds back the redraw.
    m_strPercent = step.percentText;
    if (step.redraw)
        RedrawTexts();
    AfxPumpMessages(500);
    // A pumped message may have closed the window; the position read earlier is then the answer.
    if (!m_hWnd)
        return current;
    return static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_PROGRESS_BAR, PBM_SETPOS,
                                                  static_cast<WPARAM>(step.pos), 0));
}

void CProgressDlg::SetStatus(UINT stringId)
{
    // OnShow clears this text, so a status set before the window is shown is lost.
    m_strStatus = AfxLoadString(stringId).str();
    if (!m_hWnd)
        return;
    SetDlgItemText(IDC_PROGRESS_STATUS, m_strStatus.c_str());
    SetFocus();
    Invalidate(TRUE);
    UpdateWindow();
}

void CProgressDlg::OnCancel()
{
    m_bCancelled = true;
    // Disabling the button shows that the click was taken and prevents a second one; the window
    // stays until the loop stops and closes it.
    if (m_hWnd)
        ::EnableWindow(::GetDlgItem(m_hWnd, IDCANCEL), FALSE);
}

LRESULT CProgressDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COMMAND:
        // The Cancel button's early command: id 0 from the button itself.
        if (LOWORD(wParam) == 0 && HIWORD(wParam) == 0 && m_cancel && m_cancel->m_hWnd
            && reinterpret_cast<HWND>(lParam) == m_cancel->m_hWnd) {
            OnCancel();
            return 0;
        }
        break;
    case WM_SHOWWINDOW:
        if (wParam)
            OnShow();
        break;
    default:
        break;
    }
    return CDialog::WindowProc(msg, wParam, lParam);
}

CProgressWindow::~CProgressWindow()
{
    Close();
}

void CProgressWindow::Open()
{
    CWnd* parent = m_parent;
    if (m_placement == OverMainWindow)
        parent = AfxGetMainWnd();
    if (!m_dlg.m_hWnd)
        m_dlg.Create(parent);
    // One scope serves repeated Open calls, and it is made after the dialog because it needs the
    // handle.
    if (!m_scope)
        m_scope = std::make_unique<CModalScope>(m_dlg.m_hWnd);
    if (m_dlg.m_hWnd) {
        m_dlg.ShowWindow(SW_SHOW);
        m_dlg.UpdateWindow();
    }
}

void CProgressWindow::Close()
{
    if (m_dlg.m_hWnd) {
        m_dlg.ShowWindow(SW_HIDE);
        m_dlg.DestroyWindow();
    }
    if (!m_scope)
        return;
    // The scope ends before the enabled test, so that the test sees the main window after input is
    // given back. A main window still disabled is not brought forward. A second Close, such as the
    // destructor's, has returned above.
    m_scope.reset();
    CWnd* main = AfxGetMainWnd();
    if (m_placement == OverMainWindow && main && main->GetSafeHwnd() && ::IsWindowEnabled(main->GetSafeHwnd())) {
        ::ShowWindow(main->GetSafeHwnd(), SW_SHOW);
        ::SetForegroundWindow(main->GetSafeHwnd());
    }
}

void CProgressWindow::SetStatus(unsigned stringId)
{
    if (m_dlg.m_hWnd)
        m_dlg.SetStatus(stringId);
}

void CProgressWindow::SetRange(int lo, int hi)
{
    m_dlg.SetRange(lo, hi);
}

int CProgressWindow::SetPos(int pos)
{
    return m_dlg.SetPos(pos);
}

bool CProgressWindow::IsCancelled()
{
    if (!m_dlg.m_hWnd)
        return false;
    AfxPumpMessages(500);
    // Tested again, since the window may have closed during the pumping.
    return m_dlg.m_hWnd && m_dlg.IsCancelled();
}

namespace {

std::unique_ptr<IEcrProgress> MakeTransferProgress()
{
    // Needs no parent, as Open looks up the main window itself.
    return std::make_unique<CProgressWindow>(nullptr, CProgressWindow::OverMainWindow);
}

} // namespace

void InstallProgressWindowFactory()
{
    SetProgressWindowFactory([] { return std::unique_ptr<IProgressWindow>(new CProgressWindow(AfxGetMainWnd())); });
    SetEcrProgressFactory(&MakeTransferProgress);
}
