/*
 * Exercises the progress dialog and the window object that wraps it, using real windows and window
 * messages. The dialog tests replace the clock with a counter, so percent and remaining time come
 * out exact, and they follow the cancel flag from the mouse press to its reset on the next show.
 * The window tests go through the factories: without one a silent progress is made, with one a
 * real window that can be opened again after closing. The factories and the application's main
 * window are shared by the whole program, so a test that swaps them saves the old values and puts
 * them back at the end.
 */
#include <gtest/gtest.h>

#include "comm/win/ProgressDlg.h"
#include "resources/SharedDialogs.h"

namespace {

std::string Text(HWND h)
{
    char buf[256] = "";
    GetWindowTextA(h, buf, sizeof buf);
    return buf;
}

class ProgressDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS};
        InitCommonControlsEx(&icc);
        // The dialog asks this function for the time, in milliseconds, so time passes for it when
        // a test adds to m_now and not otherwise.
        m_dlg.SetTickSource([this] { return m_now; });
        ASSERT_TRUE(m_dlg.Create());
        m_dlg.ShowWindow(SW_SHOW);
    }
    HWND Item(int id) { return GetDlgItem(m_dlg.m_hWnd, id); }
    // PBM_GETRANGE returns the lower limit when its first parameter is TRUE and the upper limit
    // when it is FALSE.
    int BarLow() { return static_cast<int>(SendMessageA(Item(IDC_PROGRESS_BAR), PBM_GETRANGE, TRUE, 0)); }
    int BarHigh() { return static_cast<int>(SendMessageA(Item(IDC_PROGRESS_BAR), PBM_GETRANGE, FALSE, 0)); }
    int BarPos() { return static_cast<int>(SendMessageA(Item(IDC_PROGRESS_BAR), PBM_GETPOS, 0, 0)); }

    CProgressDlg m_dlg;
    uint32_t m_now = 100000;
};

TEST_F(ProgressDlgTest, WindowAndTexts)
{
    EXPECT_EQ("Progress...", Text(m_dlg.m_hWnd));
    EXPECT_FALSE(IsWindowVisible(Item(IDOK)));
    m_dlg.SetStatus(IDS_SEARCHING);
    EXPECT_EQ("Searching...", Text(Item(IDC_PROGRESS_STATUS)));

    // An empty range is widened to 0..1, which leaves a span that is not zero for working out the
    // percentage.
    m_dlg.SetRange(0, 0);
    EXPECT_EQ(0, BarLow());
    EXPECT_EQ(1, BarHigh());

    m_dlg.SetRange(0, 100);
    // SetPos returns the position before the call, which is why the call with 25 also gives 0 and
    // the one after it gives 25.
    EXPECT_EQ(0, m_dlg.SetPos(0));
    EXPECT_EQ("0.0%", Text(Item(IDC_PROGRESS_PERCENT)));
    m_now += 10000;
    EXPECT_EQ(0, m_dlg.SetPos(25));
    // A quarter took 10 seconds, so the other three quarters need 30 at the same pace.
    EXPECT_EQ("25.0% ( 0:30 )", Text(Item(IDC_PROGRESS_PERCENT)));
    EXPECT_EQ(25, BarPos());
    // Within a second the bar moves but the texts stay.
    m_now += 500;
    // A position of -1 means one step forward, here from 25 to 26.
    EXPECT_EQ(25, m_dlg.SetPos(-1));
    EXPECT_EQ(26, BarPos());
    EXPECT_EQ("25.0% ( 0:30 )", Text(Item(IDC_PROGRESS_PERCENT)));
    m_now += 1000;
    // By now 1.5 seconds have passed since the texts were written, so they are refreshed. 105 lies
    // above the range's 100, and the percent text is emptied instead of showing more than 100%.
    m_dlg.SetPos(105);
    EXPECT_EQ("", Text(Item(IDC_PROGRESS_PERCENT)));
}

TEST_F(ProgressDlgTest, CancelOnMouseDownAndResetOnShow)
{
    HWND cancel = Item(IDCANCEL);
    EXPECT_FALSE(m_dlg.IsCancelled());
    // Pressing the mouse button is enough to cancel, without waiting for the release. The Cancel
    // button is disabled at once so that it cannot be pressed twice.
    SendMessageA(cancel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(m_dlg.IsCancelled());
    EXPECT_FALSE(IsWindowEnabled(cancel));
    SendMessageA(cancel, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));

    // Hiding and showing again prepares the same dialog for another run: the flag, the button and
    // the bar all start afresh.
    m_dlg.ShowWindow(SW_HIDE);
    m_dlg.ShowWindow(SW_SHOW);
    EXPECT_FALSE(m_dlg.IsCancelled());
    EXPECT_TRUE(IsWindowEnabled(cancel));
    EXPECT_EQ(0, BarPos());

    // Esc and the button's click (IDCANCEL) set the flag too.
    SendMessageA(m_dlg.m_hWnd, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(m_dlg.IsCancelled());
    // Cancelling just raises the flag. The window stays until the code doing the work notices and
    // closes it.
    EXPECT_TRUE(IsWindowVisible(m_dlg.m_hWnd));
}

}  // namespace

namespace {

TEST(ProgressWindowTest, FactoryOpensAndClosesTheWindow)
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&icc);
    ProgressWindowFactory old = SetProgressWindowFactory(nullptr);
    // Without a factory: a silent progress that is never cancelled.
    std::unique_ptr<IProgressWindow> silent = CreateProgressWindow();
    silent->Open();
    EXPECT_FALSE(silent->IsCancelled());
    silent->Close();

    InstallProgressWindowFactory();
    std::unique_ptr<IProgressWindow> p = CreateProgressWindow();
    // The cast proves that the installed factory made a real window and gives access to its
    // dialog.
    auto* window = dynamic_cast<CProgressWindow*>(p.get());
    ASSERT_TRUE(window != nullptr);
    // The second round shows that one object can be opened again and that the cancel from the
    // first round is forgotten.
    for (int round = 0; round < 2; ++round) {
        p->Open();
        HWND h = window->Dialog().m_hWnd;
        ASSERT_TRUE(h != nullptr);
        EXPECT_TRUE(IsWindowVisible(h));
        p->SetStatus(IDS_SETTING_ATTRIBUTES);
        EXPECT_EQ("Setting attributes...", Text(GetDlgItem(h, IDC_PROGRESS_STATUS)));
        p->SetRange(0, 10);
        p->SetPos(5);
        EXPECT_FALSE(p->IsCancelled());
        SendMessageA(h, WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(p->IsCancelled());
        p->Close();
        EXPECT_FALSE(IsWindow(h));
    }
    SetProgressWindowFactory(std::move(old));
}

}  // namespace

namespace {

// A loop that moves no bar (the transmit loop over records that are not
// marked) only asks IsCancelled: asking lets the waiting messages through,
// so the window stays live and a Cancel waiting in the queue is seen.
TEST(ProgressWindowTest, AskingForCancelLetsTheWaitingMessagesThrough)
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&icc);
    CProgressWindow p;
    p.Open();
    HWND h = p.Dialog().m_hWnd;
    ASSERT_TRUE(h != nullptr);
    p.SetRange(0, 10);
    EXPECT_FALSE(p.IsCancelled());
    // Posting leaves the message in the queue, where sending would run the handler at once.
    // Nothing else here fetches messages, so the flag can become true only if IsCancelled handles
    // the queue itself.
    ASSERT_TRUE(PostMessageA(h, WM_COMMAND, IDCANCEL, 0));
    EXPECT_TRUE(p.IsCancelled());
    p.Close();
    // Closing clears the answer, so a caller who needs to know about a cancel must ask before
    // Close.
    EXPECT_FALSE(p.IsCancelled());
}

TEST(ProgressWindowTest, TransfersGetTheSameWindowOverTheMainWindow)
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&icc);
    CDialog main(IDD_RANGE);
    ASSERT_TRUE(main.Create());
    CWnd* oldMain = AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr;
    if (AfxGetApp())
        AfxGetApp()->m_pMainWnd = &main;
    // Transfers have a factory of their own. Both are emptied here, and the single install call
    // below must fill both.
    EcrProgressFactory oldEcr = SetEcrProgressFactory(nullptr);
    ProgressWindowFactory old = SetProgressWindowFactory(nullptr);

    // Without the install: the silent progress.
    EXPECT_NE(nullptr, dynamic_cast<CSilentProgress*>(CreateEcrProgress().get()));
    InstallProgressWindowFactory();
    std::unique_ptr<IProgressWindow> p = CreateEcrProgress();
    auto* window = dynamic_cast<CProgressWindow*>(p.get());
    ASSERT_TRUE(window != nullptr);
    // Before Open nothing shows and nothing is cancelled.
    p->SetStatus(IDS_SETTING_ATTRIBUTES);
    // With no window there is no position to keep, so the call is harmless and returns 0.
    EXPECT_EQ(0, p->SetPos(3));
    EXPECT_FALSE(p->IsCancelled());
    p->Open();
    HWND h = window->Dialog().m_hWnd;
    ASSERT_TRUE(h != nullptr);
    EXPECT_TRUE(IsWindowVisible(h));
    if (AfxGetApp()) {
        EXPECT_FALSE(IsWindowEnabled(main.m_hWnd));
    }
    SendMessageA(h, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(p->IsCancelled());
    p->Close();
    EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(p->IsCancelled());
    EXPECT_TRUE(IsWindowEnabled(main.m_hWnd));

    SetProgressWindowFactory(std::move(old));
    SetEcrProgressFactory(oldEcr);
    if (AfxGetApp())
        AfxGetApp()->m_pMainWnd = oldMain;
    main.DestroyWindow();
}

}  // namespace
