// The main window on a real display: created from its template, driven with
// window messages; message boxes are read through the framework's hook.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/win/AboutDlg.h"
#include "app/win/CasmiraDlg.h"
#include "records/Language.h"
#include "records/win/RecordUiWin.h"
#include "resources/CasmiraRes.h"

namespace {

// These tests create the main window, send it the messages the rest of the program uses (progress,
// status text, error) and read the results back from the real controls. The current table and the
// devices are fakes whose public fields a test sets before it acts. The window does not watch
// them: a change shows only after UpdateMenu, UpdateToolBar or a menu message. Message boxes end
// in a hook that records them and answers IDOK. The fakes, hooks and language are global, so
// TearDown destroys the window first and then resets them.
CWinApp g_testApp("Casmira");

struct Box {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
    // Read while the box is up; afterwards the owner is enabled again and the difference is lost.
    bool ownerEnabled;
};

// Stands between the window and the table factory, so a test can show any type and record count
// without making a table.
class FakeTable : public IFrameTable {
public:
    FrameTableState state;
    HWND window = nullptr;
    CWnd* editor = nullptr;
    FrameTableState GetState() override { return state; }
    HWND GetTableWindow() override { return window; }
    CWnd* GetEditor() override { return editor; }
};

class FakeDevices : public IFrameDevices {
public:
    bool present = true;
    bool loadResult = true;
    int saved = 0;
    FrameDeviceInfo info;
    bool Load() override { return loadResult; }
    // With no device present it returns false and leaves *out untouched, so the caller must go by
    // the result and not by the structure.
    bool GetCurrent(FrameDeviceInfo* out) override
    {
        if (present)
            *out = info;
        return present;
    }
    void Save() override { ++saved; }
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldHook = AfxSetMessageBoxHook([this](HWND owner, const char* text, const char* caption, UINT type) {
            m_boxes.push_back({owner, text, caption, type, ::IsWindowEnabled(owner) != FALSE});
            return IDOK;
        });
        // Set before the window opens, because the status bar's last two panes take their texts
        // from it at creation.
        m_devices.info.modelName = "RK-4";
        m_devices.info.comPort = 3;
        m_devices.info.baudRate = 9600;
        SetFrameDevices(&m_devices);
        SetFrameTable(&m_table);
    }
    void TearDown() override
    {
        // Done here and not left to the destructor: m_table and m_devices are declared after m_dlg
        // and would be gone before the window.
        m_dlg.reset();
        AfxSetMessageBoxHook(m_oldHook);
        CDialog::SetInitHook(nullptr);
        SetFrameTable(nullptr);
        SetFrameDevices(nullptr);
        g_nLanguage = 0;
    }
    CCasmiraDlg& Open()
    {
        m_dlg = std::make_unique<CCasmiraDlg>();
        EXPECT_TRUE(m_dlg->Create());
        return *m_dlg;
    }
    HWND StatusBar() { return ::GetDlgItem(m_dlg->m_hWnd, IDC_STATUSBAR); }
    // The progress bar is a child of the status bar, not of the main window, so it is looked up
    // there.
    HWND Progress() { return ::GetDlgItem(StatusBar(), IDC_PROGRESSBAR); }
    int ProgressPos() { return static_cast<int>(::SendMessageA(Progress(), PBM_GETPOS, 0, 0)); }
    // The message's return value holds only one limit; the structure receives both, in full 32
    // bits.
    std::pair<int, int> ProgressRange()
    {
        PBRANGE r = {};
        ::SendMessageA(Progress(), PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&r));
        return {r.iLow, r.iHigh};
    }
    UINT ItemState(UINT id) { return ::GetMenuState(::GetMenu(m_dlg->m_hWnd), id, MF_BYCOMMAND); }

    std::unique_ptr<CCasmiraDlg> m_dlg;
    std::vector<Box> m_boxes;
    MessageBoxHook m_oldHook;
    FakeTable m_table;
    FakeDevices m_devices;
};

}  // namespace

TEST_F(MainWindowTest, ComesUpWithTitleMenuToolbarAndFourPanes)
{
    CCasmiraDlg& dlg = Open();
    EXPECT_EQ(dlg.GetWindowText(), "Quintaro for Norva-900RK");

    CMenu bar = CMenu::FromHandle(dlg.GetMenu());
    ASSERT_NE(bar.m_hMenu, nullptr);
    EXPECT_EQ(bar.GetMenuItemCount(), 5);            // File, Receive, Execute reports, Time, Help
    EXPECT_TRUE(bar.HasCommand(ID_FILE_EXPORT));     // menu 152: the single Export item
    EXPECT_FALSE(bar.HasCommand(ID_RECORD_INSERT));
    EXPECT_FALSE(bar.HasCommand(ID_RECV_TAX_LEVELS));
    EXPECT_TRUE(ItemState(ID_FILE_SAVE) & MF_GRAYED);
    EXPECT_TRUE(ItemState(ID_FILE_CLOSE) & MF_GRAYED);
    EXPECT_FALSE(ItemState(ID_FILE_SERVICE_MODE) & MF_GRAYED);

    ASSERT_NE(StatusBar(), nullptr);
    EXPECT_EQ(::SendMessageA(StatusBar(), SB_GETPARTS, 0, 0), 4);
    ASSERT_NE(Progress(), nullptr);
    // The range before any operation has set its own.
    EXPECT_EQ(ProgressRange(), std::make_pair(1, 100));
    CStatusBarCtrl status;
    status.m_hWnd = StatusBar();
    EXPECT_EQ(status.GetText(2), "RK-4");
    EXPECT_EQ(status.GetText(3), "COM3:9600Bd");
    // The status bar belongs to the window; the wrapper gives up the handle so that it takes
    // nothing along when destroyed.
    status.m_hWnd = nullptr;

    HWND tb = ::GetDlgItem(dlg.m_hWnd, AFX_IDW_TOOLBAR);
    ASSERT_NE(tb, nullptr);
    EXPECT_EQ(::SendMessageA(tb, TB_BUTTONCOUNT, 0, 0), 6);
    // With no table open the two transfer buttons are hidden, while Save is visible but disabled.
    EXPECT_TRUE(::SendMessageA(tb, TB_ISBUTTONHIDDEN, ID_TOOL_RECEIVE, 0));
    EXPECT_TRUE(::SendMessageA(tb, TB_ISBUTTONHIDDEN, ID_TOOL_TRANSMIT, 0));
    EXPECT_FALSE(::SendMessageA(tb, TB_ISBUTTONENABLED, ID_TOOL_SAVE, 0));
    EXPECT_TRUE(::SendMessageA(tb, TB_ISBUTTONENABLED, ID_TOOL_NEW, 0));

    // The About item above the system menu's last two entries, a separator above it.
    CMenu sys = CMenu::FromHandle(dlg.GetSystemMenu(FALSE));
    int n = sys.GetMenuItemCount();
    // Keeps n - 4 from going negative. With seven entries, for example, the separator is at 3,
    // About at 4, and the last two at 5 and 6.
    ASSERT_GE(n, 4);
    EXPECT_EQ(sys.GetMenuItemID(n - 3), static_cast<UINT>(IDM_ABOUTBOX));
    EXPECT_EQ(sys.GetMenuString(n - 3, MF_BYPOSITION), "&About Casmira...");
    EXPECT_TRUE(sys.GetMenuState(n - 4, MF_BYPOSITION) & MF_SEPARATOR);
}

TEST_F(MainWindowTest, PlacedAtTheTopCentreOfTheWorkArea)
{
    CCasmiraDlg& dlg = Open();
    RECT work, r;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    dlg.GetWindowRect(&r);
    // Half of the spare width on each side: a work area of 1920 and a window of 800 leave 1120, so
    // the window starts 560 from the left. The offset from work.left matters when a taskbar is
    // docked there.
    EXPECT_EQ(r.left, work.left + ((work.right - work.left) - (r.right - r.left)) / 2);
    EXPECT_EQ(r.top, work.top + 1);
}

TEST_F(MainWindowTest, FailedDeviceLoadLeavesTheWindowWithoutBars)
{
    m_devices.loadResult = false;
    // Creating the window still succeeds, which Open checks; only the menu, status bar and toolbar
    // are left out.
    CCasmiraDlg& dlg = Open();
    EXPECT_EQ(dlg.GetMenu(), nullptr);
    EXPECT_EQ(StatusBar(), nullptr);
    EXPECT_EQ(::GetDlgItem(dlg.m_hWnd, AFX_IDW_TOOLBAR), nullptr);
}

TEST_F(MainWindowTest, ProgressMessage)
{
    CCasmiraDlg& dlg = Open();
    dlg.SendMessage(WM_CASMIRA_PROGRESS, 5, 0);
    EXPECT_EQ(ProgressPos(), 5);
    // A position of -1 means one step on from the present one, so 5 becomes 6.
    dlg.SendMessage(WM_CASMIRA_PROGRESS, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(ProgressPos(), 6);
    int range[2] = {0, 1000};
    // The lParam points to the lower and upper limit. The range must be set before the position:
    // within the old 1 to 100 the control would cut 999 down to 100.
    dlg.SendMessage(WM_CASMIRA_PROGRESS, 999, reinterpret_cast<LPARAM>(range));
    EXPECT_EQ(ProgressRange(), std::make_pair(0, 1000));
    EXPECT_EQ(ProgressPos(), 999);
    // The older range message packs both limits into 16 bits each, so 999999 comes through only
    // with the 32-bit one.
    int big[2] = {1, 999999};   // beyond 16 bits
    dlg.SendMessage(WM_CASMIRA_PROGRESS, 654321, reinterpret_cast<LPARAM>(big));
    EXPECT_EQ(ProgressRange(), std::make_pair(1, 999999));
    EXPECT_EQ(ProgressPos(), 654321);
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(MainWindowTest, StatusTextMessageShowsTheStringAsStored)
{
    CCasmiraDlg& dlg = Open();
    // The wParam is the text's id and the lParam the pane, 0 being the first.
    dlg.SendMessage(WM_CASMIRA_STATUSTEXT, RC_TIMEOUT, 0);
    CStatusBarCtrl status;
    status.m_hWnd = StatusBar();
    EXPECT_EQ(status.GetText(0), "\"Time out!\"");
    dlg.SendMessage(WM_CASMIRA_STATUSTEXT, IDS_OPERATION_OK, 2);
    EXPECT_EQ(status.GetText(2), "Operation executed successfully.");
    status.m_hWnd = nullptr;
}

// The record core's status texts travel through its Windows seam to the
// first pane and arrive as their texts, not as blanks.
TEST_F(MainWindowTest, RecordCoreStatusTextsReachTheFirstPane)
{
    CCasmiraDlg& dlg = Open();
    CWnd* oldMain = AfxGetApp()->m_pMainWnd;
    // The CRecordUiWin below is given no window, so the test makes this dialog the application's
    // main window and puts the old one back at the end, before the dialog is destroyed.
    AfxGetApp()->m_pMainWnd = &dlg;
    CRecordUiWin ui;
    CStatusBarCtrl status;
    status.m_hWnd = StatusBar();
    const struct {
        unsigned id;
        std::string text;
    } cases[] = {
        {IDS_READING_FILE, "Reading file..."},
        {IDS_WRITING_FILE, "Writing file..."},
        {IDS_DONE, "Done."},
    };
    for (const auto& c : cases) {
        // The id travels as a number and is turned into its text on the way; the pane is read
        // after each call, since the next text replaces it.
        ui.StatusText(c.id);
        EXPECT_EQ(status.GetText(0), c.text) << c.id;
    }
    status.m_hWnd = nullptr;
    AfxGetApp()->m_pMainWnd = oldMain;
}

TEST_F(MainWindowTest, ErrorMessageShowsTheCodesText)
{
    CCasmiraDlg& dlg = Open();
    // Success and a cancelled operation are no errors for this message and show no box.
    dlg.SendMessage(WM_CASMIRA_ERROR, 0, 0);
    dlg.SendMessage(WM_CASMIRA_ERROR, RC_CANCELLED, 0);
    EXPECT_TRUE(m_boxes.empty());

    dlg.SendMessage(WM_CASMIRA_ERROR, RC_TIMEOUT, 0);
    // Larger than 16 bits on purpose: cut to 16, the code would turn into 4464.
    dlg.SendMessage(WM_CASMIRA_ERROR, 70000, 0);
    dlg.SendMessage(WM_CASMIRA_ERROR, 12289, 0);
    ASSERT_EQ(m_boxes.size(), 3u);
    // Shown without the quotation marks that the same text carries in the status pane; the caption
    // keeps its own.
    EXPECT_EQ(m_boxes[0].text, "Time out!");
    EXPECT_EQ(m_boxes[0].caption, "\"Error\"");
    EXPECT_EQ(m_boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(m_boxes[0].owner, dlg.m_hWnd);
    // 70000 is 65536 + 4464, in hex 0x11170, padded here to eight digits.
    EXPECT_EQ(m_boxes[1].text, "Unknown error: 0x00011170 (70000)");
    EXPECT_EQ(m_boxes[2].text, "Incorrect operation or data identifier");
}

TEST_F(MainWindowTest, ShowErrorSuccessCancelAndPort)
{
    CCasmiraDlg& dlg = Open();
    // Unlike the error message, a direct call with RC_OK does show a box, with the information
    // icon and no caption. RC_CANCELLED stays silent here too.
    dlg.ShowError(RC_OK);
    dlg.ShowError(RC_CANCELLED);
    dlg.ShowError(RC_PORT_NOT_FOUND);
    m_devices.present = false;
    // The same code a second time, now with no device: the line naming the port has to go, as
    // there is no port number to give.
    dlg.ShowError(RC_PORT_NOT_FOUND);
    dlg.ShowError(108);
    // Five calls and four boxes, the cancelled one being silent.
    ASSERT_EQ(m_boxes.size(), 4u);
    EXPECT_EQ(m_boxes[0].text, "Operation executed successfully.");
    EXPECT_EQ(m_boxes[0].caption, "");
    EXPECT_EQ(m_boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_EQ(m_boxes[1].text, "\"Cannot create communication!\"\r\nCommunication Port (COM3)");
    EXPECT_EQ(m_boxes[1].caption, "\"Error\"");
    EXPECT_EQ(m_boxes[1].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(m_boxes[2].text, "\"Cannot create communication!\"");
    // 108 is 6 * 16 + 12, so 0x6C, padded here to four digits.
    EXPECT_EQ(m_boxes[3].text, "Unknown error: 0x006C (108)");
}

TEST_F(MainWindowTest, ErrorBoxRunsBetweenTheModalOperationBrackets)
{
    CCasmiraDlg& dlg = Open();
    HWND tableWnd = CreateWindowExA(0, "STATIC", "table", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    CDialog editor(IDD_ABOUTBOX);
    ASSERT_TRUE(editor.Create());
    m_table.state.open = true;
    m_table.state.type = 0;
    m_table.window = tableWnd;
    m_table.editor = &editor;

    // Both start as true, so a false afterwards can only come from the hook having run while the
    // windows were disabled.
    bool tableEnabledDuringBox = true, editorEnabledDuringBox = true;
    // Replaces the fixture's hook for this test, to look at the other windows at the moment the
    // box is up. TearDown still restores the hook from before SetUp.
    AfxSetMessageBoxHook([&](HWND owner, const char* text, const char*, UINT) {
        m_boxes.push_back({owner, text, "", 0, ::IsWindowEnabled(owner) != FALSE});
        tableEnabledDuringBox = ::IsWindowEnabled(tableWnd) != FALSE;
        editorEnabledDuringBox = editor.IsWindowEnabled() != FALSE;
        return IDOK;
    });
    dlg.SendMessage(WM_CASMIRA_ERROR, RC_TIMEOUT, 0);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_FALSE(m_boxes[0].ownerEnabled);
    EXPECT_FALSE(tableEnabledDuringBox);
    EXPECT_FALSE(editorEnabledDuringBox);
    // All three windows must be enabled again once the box has closed, or the program would no
    // longer take input.
    EXPECT_TRUE(dlg.IsWindowEnabled());
    EXPECT_TRUE(::IsWindowEnabled(tableWnd));
    EXPECT_TRUE(editor.IsWindowEnabled());
    // The editor is a local object and goes before TearDown destroys the main window, so the fake
    // must not keep pointing to it.
    m_table.editor = nullptr;
    DestroyWindow(tableWnd);
}

TEST_F(MainWindowTest, MenusAndToolbarFollowTheState)
{
    CCasmiraDlg& dlg = Open();
    m_table.state.open = true;
    m_table.state.type = 0;
    // As many records as the table may hold, so Insert has no room left.
    m_table.state.recordCount = 999999;
    m_table.state.maxRecords = 999999;
    dlg.UpdateMenu();
    dlg.UpdateToolBar();
    CMenu bar = CMenu::FromHandle(dlg.GetMenu());
    EXPECT_TRUE(bar.HasCommand(ID_RECORD_INSERT));        // menu 230
    EXPECT_TRUE(bar.HasCommand(ID_FILE_EXPORT_SELECTED));
    EXPECT_FALSE(bar.HasCommand(ID_RECV_TAX_LEVELS));
    // Save was grayed with no table open; an open one, even without a window, is enough to enable
    // it.
    EXPECT_FALSE(ItemState(ID_FILE_SAVE) & MF_GRAYED);

    // The message Windows sends when a popup is pointed at, here popup 0. The window uses it to
    // bring the items' gray states up to date, so the test sends it after each change of the
    // record count.
    dlg.SendMessage(WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP), reinterpret_cast<LPARAM>(dlg.GetMenu()));
    EXPECT_TRUE(ItemState(ID_RECORD_INSERT) & MF_GRAYED);
    EXPECT_TRUE(ItemState(ID_RECORD_EDIT) & MF_GRAYED);
    EXPECT_FALSE(bar.HasCommand(ID_RECORD_RECALCULATE));   // not offered: removed

    m_table.state.recordCount = 0;
    dlg.SendMessage(WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP), reinterpret_cast<LPARAM>(dlg.GetMenu()));
    EXPECT_FALSE(ItemState(ID_RECORD_INSERT) & MF_GRAYED);
    CMenu record = bar.GetSubMenu(1);
    // With no records, the items at these places of the second popup have nothing to work on. They
    // are checked by position, so a changed menu order must be followed here.
    for (UINT pos : {1u, 3u, 6u, 7u})
        EXPECT_TRUE(record.GetMenuState(pos, MF_BYPOSITION) & MF_GRAYED) << pos;

    dlg.m_nServiceMode = 1;
    dlg.UpdateMenu();
    // UpdateMenu has put another menu in place, so the handle is fetched again; bar still refers
    // to the earlier one.
    CMenu service = CMenu::FromHandle(dlg.GetMenu());
    EXPECT_TRUE(service.HasCommand(ID_RECV_TAX_LEVELS));  // menu 266
    EXPECT_TRUE(service.HasCommand(ID_RECORD_INSERT));
    EXPECT_TRUE(ItemState(ID_FILE_SERVICE_MODE) & MF_GRAYED);

    HWND tb = ::GetDlgItem(dlg.m_hWnd, AFX_IDW_TOOLBAR);
    EXPECT_TRUE(::SendMessageA(tb, TB_ISBUTTONENABLED, ID_TOOL_SAVE, 0));
    // Type 0 does not show the transfer buttons, it only leaves them as they are; the steps below
    // need this starting point.
    EXPECT_TRUE(::SendMessageA(tb, TB_ISBUTTONHIDDEN, ID_TOOL_RECEIVE, 0));   // left hidden
    // Type 150 is the one here that brings up Receive and Transmit. Going back to type 0 leaves
    // them visible, and only closing the table hides them, so the toolbar depends on the order of
    // states and not just on the last one.
    m_table.state.type = 150;
    dlg.UpdateMenu();
    dlg.UpdateToolBar();
    EXPECT_FALSE(::SendMessageA(tb, TB_ISBUTTONHIDDEN, ID_TOOL_RECEIVE, 0));
    EXPECT_FALSE(::SendMessageA(tb, TB_ISBUTTONHIDDEN, ID_TOOL_TRANSMIT, 0));
    EXPECT_TRUE(CMenu::FromHandle(dlg.GetMenu()).HasCommand(ID_FILE_EXPORT));   // menu 265
    m_table.state.type = 0;
    dlg.UpdateToolBar();
    EXPECT_FALSE(::SendMessageA(tb, TB_ISBUTTONHIDDEN, ID_TOOL_RECEIVE, 0));  // left as it was
    m_table.state.open = false;
    dlg.UpdateToolBar();
    EXPECT_TRUE(::SendMessageA(tb, TB_ISBUTTONHIDDEN, ID_TOOL_RECEIVE, 0));
}

TEST_F(MainWindowTest, MissingHelpFileDoesNothing)
{
    CCasmiraDlg& dlg = Open();
    g_testApp.m_strHelpFilePath = "C:\\no such folder\\Casmira.chm";
    // Both ways to the help are tried, the menu command and the message behind F1; neither may
    // show a box or harm the window when the file is missing.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(ID_HELP_CONTENTS, 0), 0);
    HELPINFO help = {};
    help.cbSize = sizeof help;
    dlg.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_TRUE(dlg.IsWindow());
}

TEST_F(MainWindowTest, AboutBoxShowsVersionWithLanguageSuffix)
{
    CCasmiraDlg& dlg = Open();
    std::vector<std::pair<CString, CString>> seen;
    CDialog::SetInitHook([&](CDialog* d) {
        if (d->GetTemplateId() == IDD_ABOUTBOX) {
            // The hook runs after the dialog has filled in its texts, so they can be read here and
            // the dialog ended at once.
            seen.push_back({d->GetDlgItemText(IDC_VERSION), d->GetDlgItemText(IDC_LEGAL)});
            d->EndDialog(IDOK);
        }
    });
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(ID_APP_ABOUT, 0), 0);
    g_nLanguage = 2;
    // The second way to the box, through the system menu. The language changed in between, and the
    // suffix follows it when the box opens: GB becomes CZ, while "1.00" and the final f stay.
    dlg.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    ASSERT_EQ(seen.size(), 2u);
    // This program carries the resources' version block: "1.00 GBf".
    EXPECT_EQ(seen[0].first, "1.00 GBf");
    EXPECT_EQ(seen[0].second, "2026 Tessarin");
    EXPECT_EQ(seen[1].first, "1.00 CZf");
    // The main window is disabled while the modal box is up and must be usable again after it.
    EXPECT_TRUE(dlg.IsWindowEnabled());
}

TEST_F(MainWindowTest, VersionStringCodes)
{
    char self[MAX_PATH];
    // The test program's own file is asked, so the answers depend on the version block linked into
    // it.
    GetModuleFileNameA(nullptr, self, sizeof self);
    CString value;
    EXPECT_EQ(GetVersionString(self, "FileVersion", &value), VERSION_FOUND);
    EXPECT_EQ(value, "1.00 GBf");
    // A file with a version block but without the key gives another code than a file with no block
    // to read.
    EXPECT_EQ(GetVersionString(self, "NoSuchKey", &value), VERSION_NO_KEY);
    EXPECT_EQ(GetVersionString("C:\\no such file.exe", "FileVersion", &value), VERSION_NO_RESOURCE);
}

TEST_F(MainWindowTest, EnterAndEscapeDoNotCloseButTheCloseBoxDoes)
{
    m_dlg = std::make_unique<CCasmiraDlg>();
    int step = 0;
    CDialog::SetInitHook([&](CDialog* d) {
        if (d != m_dlg.get())
            return;
        // A dialog receives Enter as IDOK and Escape as IDCANCEL, so these two messages stand for
        // the keys.
        d->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        d->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        step = 1;
        // Posted, so that it is handled once the modal loop runs; until then the window must have
        // survived both keys.
        d->PostMessage(WM_CLOSE);
    });
    INT_PTR result = m_dlg->DoModal();
    EXPECT_EQ(step, 1);
    EXPECT_EQ(result, IDCANCEL);
    // Also shows what ended the dialog: had Enter or Escape closed it, the close box would not
    // have been handled and nothing saved.
    EXPECT_EQ(m_devices.saved, 1);   // the close box writes the devices back
    EXPECT_EQ(m_dlg->m_menu.m_hMenu, nullptr);   // went with the window, not kept to be freed again
}
