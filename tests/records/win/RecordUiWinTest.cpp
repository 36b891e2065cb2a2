/*
 * Checks the Windows implementation of the record UI against a real main window and the resource
 * strings. A scope object creates that window, makes it the application's main window and installs
 * the UI, and undoes this at the end of each test. The window's procedure collects the private
 * status and progress messages in a global list, which the tests compare with what they asked for
 * or with what saving and reading a file should report. The last test answers the modal replace
 * question through a hook.
 */
#include <gtest/gtest.h>

#include "records/win/RecordUiWin.h"
#include "tests/records/TestTable.h"
#include "tests/records/win/GuiTest.h"

using namespace testtable;

namespace {

std::vector<std::pair<UINT, WPARAM>> g_messages;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_CASMIRA_PROGRESS || msg == WM_CASMIRA_STATUSTEXT)
        g_messages.push_back({msg, wp});
    return DefWindowProcA(hwnd, msg, wp, lp);
}

// A plain main window that records the private messages it receives.
class MainWindowScope {
public:
    MainWindowScope()
    {
        // An application object is made only if there is none yet; the lines below need one to
        // hold the main window pointer.
        if (!AfxGetApp())
            m_app = std::make_unique<CWinApp>("RecordUiWinTest");
        WNDCLASSA wc = {};
        wc.lpfnWndProc = RecordingProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "CasmiraRecordUiTestMain";
        // The class stays registered after the first scope, so later calls fail; the result is
        // ignored because the existing class serves as well.
        RegisterClassA(&wc);
        m_wnd.m_hWnd = CreateWindowA(wc.lpszClassName, "main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                     nullptr, nullptr, wc.hInstance, nullptr);
        m_old = AfxGetApp()->m_pMainWnd;
        AfxGetApp()->m_pMainWnd = &m_wnd;
        g_messages.clear();
        InstallRecordUiWin();
    }
    // The UI and the main window pointer are withdrawn before the window is destroyed. Clearing
    // the handle leaves m_wnd's own destructor nothing to destroy.
    ~MainWindowScope()
    {
        SetRecordUi(nullptr);
        AfxGetApp()->m_pMainWnd = m_old;
        DestroyWindow(m_wnd.m_hWnd);
        m_wnd.m_hWnd = nullptr;
    }
    HWND Hwnd() const { return m_wnd.m_hWnd; }

private:
    // Declared before m_wnd and so destroyed after it; the application outlives the window object.
    std::unique_ptr<CWinApp> m_app;
    CWnd m_wnd;
    CWnd* m_old = nullptr;
};

TEST(RecordUiWinTest, StringsComeFromTheResourceModule)
{
    MainWindowScope scope;
    EXPECT_EQ(GetRecordUi().LoadString(108), "\"Error\"");
    EXPECT_EQ(GetRecordUi().GetMainWindow(), scope.Hwnd());
}

TEST(RecordUiWinTest, MainWindowGetsStatusProgressAndEnabling)
{
    MainWindowScope scope;
    GetRecordUi().StatusText(225);
    GetRecordUi().Progress(40);
    // Both messages are here without a message loop. The check must stop the test on failure,
    // since the next lines index the list.
    ASSERT_EQ(g_messages.size(), 2u);
    EXPECT_EQ(g_messages[0], std::make_pair(UINT{WM_CASMIRA_STATUSTEXT}, WPARAM{IDS_READING_FILE}));
    EXPECT_EQ(g_messages[1], std::make_pair(UINT{WM_CASMIRA_PROGRESS}, WPARAM{40}));
    GetRecordUi().EnableMainWindow(false);
    EXPECT_FALSE(IsWindowEnabled(scope.Hwnd()));
    GetRecordUi().EnableMainWindow(true);
    EXPECT_TRUE(IsWindowEnabled(scope.Hwnd()));
}

TEST(RecordUiWinTest, SavingAFileReportsToTheMainWindow)
{
    MainWindowScope scope;
    CTestTable t;
    for (uint32_t k = 1; k <= 10; ++k)
        t.Add(k, "x");
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    std::string path = std::string(dir) + "casmira_uiwin.tst";
    ASSERT_EQ(t.SaveFileAs(path, 0), RC_OK);
    // Save it again over the first file: the new file replaces the old one.
    t.Add(11, "y");
    ASSERT_EQ(t.SaveFile(0), RC_OK);
    // A second table, so that the 11 records can only have come from the file.
    CTestTable back;
    ASSERT_EQ(back.OpenFile(path), RC_OK);
    EXPECT_EQ(back.GetRecordCount(), 11);
    EXPECT_EQ(GetFileAttributesA((path + ".tmp~").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesA((path + ".bak~").c_str()), INVALID_FILE_ATTRIBUTES);
    DeleteFileA(path.c_str());

    std::vector<WPARAM> status;
    for (const auto& m : g_messages)
        if (m.first == WM_CASMIRA_STATUSTEXT)
            status.push_back(m.second);
    // Three pairs, each ending in 229: both saves start with 226 and the reading with 225.
    // Progress messages are filtered out, as their number is not tested.
    EXPECT_EQ(status, (std::vector<WPARAM>{226, 229, 226, 229, 225, 229}));
    EXPECT_EQ(g_messages.back(), std::make_pair(UINT{WM_CASMIRA_STATUSTEXT}, WPARAM{IDS_DONE}));
}

TEST(RecordUiWinTest, ReplaceQuestionAnswers)
{
    MainWindowScope scope;
    guitest::InitControls();
    struct { bool several; int button; int expected; } cases[] = {
        {true, 1071, 8}, {true, 1072, 7}, {false, IDOK, 6}, {true, IDCANCEL, 9},
    };
    for (const auto& c : cases) {
        // The question is modal and returns only after an answer, so the hook has to be in place
        // before the call.
        guitest::InitHook hook([&](CDialog* dlg) { guitest::Click(*dlg, c.button); });
        EXPECT_EQ(GetRecordUi().AskReplaceRecord(c.several, nullptr, nullptr), c.expected) << c.button;
    }
}

} // namespace
