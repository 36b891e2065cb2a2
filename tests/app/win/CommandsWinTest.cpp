// The main window's commands on a real display: the "New..." dialog, the
// service-mode password dialog and the file commands with a test table
// module, driven with window messages; message boxes and file dialogs are
// answered through the framework's hooks.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AccessCode.h"
#include "app/win/CasmiraDlg.h"
#include "app/win/FileDialogs.h"
#include "app/win/NewDlg.h"
#include "app/win/ServicePasswordDlg.h"
#include "comm/Profile.h"
#include "framework/win/TabCtrl.h"
#include "records/DataFile.h"
#include "records/Language.h"
#include "resources/CasmiraRes.h"
#include "resources/NewTable.h"
#include "resources/Project.h"
#include "resources/ServiceMode.h"
#include "tests/app/CommandTestTable.h"

namespace fs = std::filesystem;
using commandtest::CCommandTable;

namespace {

// These tests open the main window or a single dialog, send it the messages a user's keys and
// clicks would cause, and check the menus, the current table and the boxes shown. A modal dialog
// holds up the call that opened it, so each test sets an init hook first; the hook works the
// dialog from inside and ends it. Message boxes and file dialogs never appear: the fixture's hooks
// record them and answer from m_answers and m_filePath. Tables come from the factory through
// MakeCommandTable, and devices and profile are held in memory. These hooks and registrations are
// global, so TearDown takes them back.
CWinApp g_testApp("Casmira");

struct Box {
    std::string text;
    std::string caption;
    UINT type;
};

// Load succeeds so that the window gets its menu and bars, and GetCurrent reports no device. What
// the tests read is how often Save was called.
class CountingDevices : public IFrameDevices {
public:
    int saved = 0;
    bool Load() override { return true; }
    bool GetCurrent(FrameDeviceInfo*) override { return false; }
    void Save() override { ++saved; }
};

// SetUp installs the doubles before any window exists, as the window asks for devices and tables
// while it is created. TearDown works backwards: window, table, registrations, then hooks.
class CommandsWinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int type : commandtest::kModuleTypes)
            ASSERT_TRUE(RegisterTableClass(type, commandtest::MakeCommandTable));
        // The hook keeps a pointer to this fixture, so it must be taken out again before the
        // fixture goes.
        m_oldBoxHook = AfxSetMessageBoxHook([this](HWND, const char* text, const char* caption, UINT type) {
            // The caption may be null, and a std::string cannot be built from null.
            m_boxes.push_back({text, caption ? caption : "", type});
            // Answers are used front to back, one for each box. With none left the box ends with
            // IDOK, enough for a plain message; a test that expects a question must queue its
            // answer first.
            if (m_answers.empty())
                return IDOK;
            int a = m_answers.front();
            m_answers.pop_front();
            return a;
        });
        m_oldFileHook = SetFileDialogHook([this](HWND, const FileDialogRequest& r) {
            m_fileRequests.push_back(r);
            // Every request gets the same path until a test changes m_filePath, so open and save
            // both use what was set last.
            return m_filePath;
        });
        SetFrameDevices(&m_devices);
        SetCasmiraProfile(&m_profile);
        m_dir = fs::temp_directory_path() /
                ("casmira-cmdwin-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        // The window goes first, while the devices, profile and hooks it may use are still in
        // place. Left to the destructor, m_dlg would go last, since it is declared before
        // m_devices and m_profile.
        m_dlg.reset();
        if (IsTableOpen())
            CloseCurrentTable();
        // A null maker removes the registration. The open table is closed before this, so no table
        // outlives its class.
        for (int type : commandtest::kModuleTypes)
            RegisterTableClass(type, nullptr);
        AfxSetMessageBoxHook(m_oldBoxHook);
        SetFileDialogHook(m_oldFileHook);
        CDialog::SetInitHook(nullptr);
        SetFrameDevices(nullptr);
        SetCasmiraProfile(nullptr);
        // The language is a global that some tests change; the next test must start with 0 again.
        g_nLanguage = 0;
        fs::remove_all(m_dir);
    }
    // Uses EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in a
    // function that returns one.
    CCasmiraDlg& Open()
    {
        m_dlg = std::make_unique<CCasmiraDlg>();
        EXPECT_TRUE(m_dlg->Create());
        return *m_dlg;
    }
    // SendMessage comes back only after the handler has finished, with all modal dialogs it
    // opened. Init hooks and answers must therefore be set before the call.
    void Command(UINT id) { m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    // The menu is fetched on each call because the window swaps menus with its state. For an id
    // the menu lacks, GetMenuState gives all bits set, which reads as grayed too; MenuHas tells
    // whether the item is there.
    UINT ItemState(UINT id) { return ::GetMenuState(::GetMenu(m_dlg->m_hWnd), id, MF_BYCOMMAND); }
    bool MenuHas(UINT id) { return CMenu::FromHandle(m_dlg->GetMenu()).HasCommand(id); }
    // Null when no table is open and also when the open one is not the test's own class, so
    // ASSERT_NE(Current(), nullptr) checks both.
    CCommandTable* Current() { return IsTableOpen() ? dynamic_cast<CCommandTable*>(GetCurrentTable()) : nullptr; }
    // The type goes into the file's content while the name is free, so a test can give a file an
    // extension that does not match.
    std::string WriteFile(int type, const std::string& name)
    {
        CCommandTable t(type);
        t.Add(1, "one", 100);
        std::string path = (m_dir / name).string();
        EXPECT_EQ(t.SaveFileAs(path, 0), RC_OK);
        return path;
    }

    std::unique_ptr<CCasmiraDlg> m_dlg;
    std::vector<Box> m_boxes;
    std::deque<int> m_answers;
    MessageBoxHook m_oldBoxHook;
    FileDialogHook m_oldFileHook;
    std::vector<FileDialogRequest> m_fileRequests;
    std::string m_filePath;
    CountingDevices m_devices;
    CMemoryProfile m_profile;
    fs::path m_dir;
};

HWND List(CDialog* d) { return ::GetDlgItem(d->m_hWnd, IDC_NEW_LIST); }
bool OkEnabled(CDialog* d) { return ::IsWindowEnabled(::GetDlgItem(d->m_hWnd, IDOK)) != FALSE; }
int ItemCount(HWND list) { return static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }
std::string ItemText(HWND list, int row)
{
    CListCtrl view(list);
    std::string text(view.GetItemText(row, 0));
    // The view only borrows the dialog's list; the handle is taken back before the view is
    // destroyed, so the list stays with the dialog.
    view.m_hWnd = nullptr;
    return text;
}
// The lParam values are those of a real key press: repeat count 1, and on release the two top
// bits, "was down" and "going up". The list moves its selection in answer to the first message.
void Key(HWND w, UINT vk)
{
    ::SendMessageA(w, WM_KEYDOWN, vk, 1);
    ::SendMessageA(w, WM_KEYUP, vk, 0xC0000001);
}
// A row of -1 applies the change to all rows, which is how a test clears the selection. The mask
// names both bits, so those missing in state are switched off and all others stay.
void Select(HWND list, int row, bool on)
{
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = on ? LVIS_SELECTED | LVIS_FOCUSED : 0;
    ::SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

}  // namespace

// ---- the "New..." dialog ----

TEST_F(CommandsWinTest, NewDialogListsTheModesRowsAndTheKeyboardEnablesOk)
{
    const struct {
        bool service;
        int language;
        int rows;
        // The last row checks the end of the list: service mode adds nine rows to the 19, and
        // language 4 has one row fewer, 27 instead of 28.
        const char* last;
    } cases[] = {
        {false, 0, 19, "Program mode parameters"},
        {true, 0, 28, "Reregisetr ECR"},
        {true, 4, 27, "Man currency settings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        g_nLanguage = c.language;
        bool seen = false;
        CDialog::SetInitHook([&](CDialog* d) {
            // The hook runs for every dialog that opens, so it first picks out the one it is meant
            // for.
            if (d->GetTemplateId() != IDD_NEW_TABLE)
                return;
            seen = true;
            EXPECT_EQ(d->GetWindowText(), "New...");
            CTabCtrl tab(::GetDlgItem(d->m_hWnd, IDC_NEW_TAB));
            EXPECT_EQ(tab.GetItemCount(), 1);
            EXPECT_EQ(tab.GetItemText(0), "File");
            // The tab control belongs to the dialog; the wrapper lets go of it before it is
            // destroyed.
            tab.m_hWnd = nullptr;
            HWND list = List(d);
            ASSERT_EQ(ItemCount(list), c.rows);
            EXPECT_EQ(ItemText(list, 0), "PLUs");
            EXPECT_EQ(ItemText(list, c.rows - 1), c.last);
            bool taxShown = false;
            for (int i = 0; i < ItemCount(list); ++i)
                taxShown |= ItemText(list, i) == "Tax levels";
            EXPECT_EQ(taxShown, c.service);
            // The list has the focus but no row is selected yet, so OK has nothing to act on.
            EXPECT_FALSE(OkEnabled(d));
            EXPECT_EQ(::GetFocus(), list);   // the list has the keyboard

            // The keyboard alone: arrow keys on the list.
            Key(list, VK_HOME);
            EXPECT_TRUE(OkEnabled(d));
            Key(list, VK_DOWN);
            // VK_HOME selects row 0 and VK_DOWN row 1; the chosen number counts from 1, so it is
            // 2.
            EXPECT_EQ(static_cast<CNewDlg*>(d)->GetChosenNumber(), 2);
            EXPECT_EQ(static_cast<CNewDlg*>(d)->GetSelectedType(), TT_DEPT);
            // No selection (as after a click on empty space): OK goes grey.
            Select(list, -1, false);
            EXPECT_FALSE(OkEnabled(d));
            EXPECT_EQ(static_cast<CNewDlg*>(d)->GetSelectedType(), 0);
            Select(list, c.rows - 1, true);
            EXPECT_TRUE(OkEnabled(d));
            // Ends the dialog from inside its own start, so DoModal below returns without any user
            // input.
            d->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        CNewDlg dlg(c.service);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        // Without this the test could pass with none of the hook's checks run.
        EXPECT_TRUE(seen);
        // The type of the last row, selected just before OK, must still be readable after the
        // dialog's window has gone.
        int expected = c.language == 4 ? TT_MASTER_CURRENCY : (c.service ? TT_ID_REREGISTER : TT_PROG_MODE);
        EXPECT_EQ(dlg.GetSelectedType(), expected);
    }
}

TEST_F(CommandsWinTest, NewDialogDoubleClickChoosesAtOnce)
{
    CDialog::SetInitHook([&](CDialog* d) {
        if (d->GetTemplateId() != IDD_NEW_TABLE)
            return;
        HWND list = List(d);
        RECT r = {};
        // LVM_GETITEMRECT takes the wanted part of the row in r.left and then overwrites it with
        // the rectangle, so it must be set before the call.
        r.left = LVIR_LABEL;
        ASSERT_TRUE(::SendMessageA(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r)));
        // Three pixels into the label and halfway down row 1, so the click hits the text and not
        // the empty space beside it.
        LPARAM at = MAKELPARAM(r.left + 3, (r.top + r.bottom) / 2);
        ::SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageA(list, WM_LBUTTONUP, 0, at);
        ::SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        ::SendMessageA(list, WM_LBUTTONUP, 0, at);
    });
    CNewDlg dlg(false);
    // The hook sends no IDOK; only the double click can have ended the dialog with it.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetSelectedType(), TT_DEPT);
}

// ---- service mode ----

TEST_F(CommandsWinTest, ServicePasswordWrongThenRight)
{
    CCasmiraDlg& dlg = Open();
    int shown = 0;
    std::vector<std::string> fieldAfterBox;
    CDialog::SetInitHook([&](CDialog* d) {
        if (d->GetTemplateId() != IDD_SERVICE_PASSWORD)
            return;
        ++shown;
        EXPECT_EQ(d->GetWindowText(), "Enter service mode password");
        HWND field = ::GetDlgItem(d->m_hWnd, IDC_SERVICE_PASSWORD);
        EXPECT_TRUE(::GetWindowLongA(field, GWL_STYLE) & ES_PASSWORD);
        // Three near misses: a trailing space, one digit short, and a wrong last digit. The
        // comparison must be exact, without trimming or matching a prefix.
        for (const char* typed : {"203318 ", "20331", "203319"}) {
            ::SetWindowTextA(field, typed);
            d->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            // A modal result of -1 means that the dialog has not been ended; a wrong entry must
            // leave it open for another try.
            EXPECT_EQ(d->GetModalResult(), -1) << typed;   // still open
            fieldAfterBox.push_back(std::string(d->GetDlgItemText(IDC_SERVICE_PASSWORD)));
        }
        ::SetWindowTextA(field, "203318");
        d->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_FALSE(MenuHas(ID_RECV_TAX_LEVELS));
    Command(ID_FILE_SERVICE_MODE);
    EXPECT_EQ(shown, 1);
    // One box for each wrong entry and none for the right one.
    ASSERT_EQ(m_boxes.size(), 3u);
    for (const Box& b : m_boxes) {
        EXPECT_EQ(b.text, "Invalid password");
        EXPECT_EQ(b.caption, "\"Error\"");
        EXPECT_EQ(b.type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    }
    // The field keeps what was typed after the error box, so the user can correct it.
    EXPECT_EQ(fieldAfterBox, (std::vector<std::string>{"203318 ", "20331", "203319"}));
    EXPECT_EQ(dlg.m_nServiceMode, 1);
    EXPECT_TRUE(MenuHas(ID_RECV_TAX_LEVELS));   // the service menu
    EXPECT_TRUE(ItemState(ID_FILE_SERVICE_MODE) & MF_GRAYED);
    // Once on, the command asks nothing.
    Command(ID_FILE_SERVICE_MODE);
    // The message went straight to the window, past the grayed menu item, so it is the handler
    // itself that must ask nothing when the mode is already on.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(dlg.m_nServiceMode, 1);
}

TEST_F(CommandsWinTest, ServicePasswordCancelLeavesServiceModeOff)
{
    CCasmiraDlg& dlg = Open();
    CDialog::SetInitHook([&](CDialog* d) {
        if (d->GetTemplateId() == IDD_SERVICE_PASSWORD)
            d->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    Command(ID_FILE_SERVICE_MODE);
    EXPECT_EQ(dlg.m_nServiceMode, 0);
    EXPECT_FALSE(ItemState(ID_FILE_SERVICE_MODE) & MF_GRAYED);
}

TEST_F(CommandsWinTest, AChangedAccessCodeIsKeptHashedAndReplacesTheDefault)
{
    // Set before the window opens; the new code goes into m_profile, where the dialog's check
    // finds it later.
    ASSERT_TRUE(SetServiceAccessCode("424242"));
    std::string entry = m_profile.GetString(kAccessCodeSection, kAccessCodeKey, "");
    EXPECT_FALSE(entry.empty());
    // The stored entry must not contain the code in plain form.
    EXPECT_EQ(entry.find("424242"), std::string::npos);
    EXPECT_TRUE(IsServiceAccessCode("424242"));
    EXPECT_FALSE(IsServiceAccessCode("203318"));

    CCasmiraDlg& dlg = Open();
    CDialog::SetInitHook([&](CDialog* d) {
        if (d->GetTemplateId() != IDD_SERVICE_PASSWORD)
            return;
        ::SetDlgItemTextA(d->m_hWnd, IDC_SERVICE_PASSWORD, "203318");
        d->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        ::SetDlgItemTextA(d->m_hWnd, IDC_SERVICE_PASSWORD, "424242");
        d->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    Command(ID_FILE_SERVICE_MODE);
    // Of the two entries only the first, the default code, raised a box. The changed code replaces
    // the default and does not stand beside it.
    EXPECT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(dlg.m_nServiceMode, 1);
}

// ---- the file commands with the test table ----

TEST_F(CommandsWinTest, NewSaveCloseAndMenusFollow)
{
    Open();
    EXPECT_TRUE(ItemState(ID_FILE_SAVE) & MF_GRAYED);
    EXPECT_TRUE(ItemState(ID_FILE_CLOSE) & MF_GRAYED);
    EXPECT_FALSE(MenuHas(ID_RECORD_INSERT));
    CDialog::SetInitHook([&](CDialog* d) {
        if (d->GetTemplateId() != IDD_NEW_TABLE)
            return;
        HWND list = List(d);
        ::SetFocus(list);
        Key(list, VK_HOME);   // "PLUs"
        d->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    Command(ID_FILE_NEW);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->GetType(), TT_PLU);
    EXPECT_EQ(Current()->shown, 1);
    EXPECT_TRUE(MenuHas(ID_RECORD_INSERT));   // the list tables' menu
    EXPECT_FALSE(ItemState(ID_FILE_SAVE) & MF_GRAYED);
    EXPECT_FALSE(ItemState(ID_FILE_CLOSE) & MF_GRAYED);
    // The toolbar window stays the same through opening and closing, so one handle serves to the
    // end of the test.
    HWND tb = ::GetDlgItem(m_dlg->m_hWnd, AFX_IDW_TOOLBAR);
    EXPECT_TRUE(::SendMessageA(tb, TB_ISBUTTONENABLED, ID_TOOL_SAVE, 0));

    // Save of a new table: the save dialog with the table's extension.
    Current()->Add(5, "five", 500);
    std::string path = (m_dir / "new.plu").string();
    m_filePath = path;
    Command(ID_FILE_SAVE);
    ASSERT_EQ(m_fileRequests.size(), 1u);
    // A new table has no path yet, so plain Save has to ask for one.
    EXPECT_TRUE(m_fileRequests[0].save);
    EXPECT_EQ(m_fileRequests[0].extension, "plu");
    EXPECT_NE(m_fileRequests[0].filter.find("*.plu"), std::string::npos);
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(m_boxes.empty());

    // Close: the save question with the path, Cancel keeps the table.
    m_answers = {IDCANCEL};
    // The question comes although the table was saved just before and not changed since.
    Command(ID_FILE_CLOSE);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "\"Save file " + path + " changes?\"");
    EXPECT_EQ(m_boxes[0].caption, "Quintaro");
    EXPECT_EQ(m_boxes[0].type, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONEXCLAMATION));
    EXPECT_TRUE(IsTableOpen());
    // No closes without saving. The menus and the toolbar then go back to how they were with no
    // table.
    m_answers = {IDNO};
    Command(ID_FILE_CLOSE);
    EXPECT_FALSE(IsTableOpen());
    EXPECT_FALSE(MenuHas(ID_RECORD_INSERT));
    EXPECT_TRUE(ItemState(ID_FILE_SAVE) & MF_GRAYED);
    EXPECT_FALSE(::SendMessageA(tb, TB_ISBUTTONENABLED, ID_TOOL_SAVE, 0));
}

TEST_F(CommandsWinTest, OpenByContentAndTheServiceGate)
{
    CCasmiraDlg& dlg = Open();
    // A department table under a .plu name: the type must come from the content, since the
    // extension would lead to the wrong table.
    m_filePath = WriteFile(TT_DEPT, "x.plu");
    Command(ID_FILE_OPEN);
    ASSERT_EQ(m_fileRequests.size(), 1u);
    EXPECT_FALSE(m_fileRequests[0].save);
    EXPECT_EQ(m_fileRequests[0].filter, kDataFileFilter);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->GetType(), TT_DEPT);
    EXPECT_TRUE(m_boxes.empty());

    // A service set outside service mode is refused before the open table
    // is asked about.
    m_filePath = WriteFile(TT_FISC_CORE, "core.fcp");
    Command(ID_FILE_OPEN);
    // One box only. Had the question about the open table come first, there would be two.
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Bad file ID!");
    EXPECT_EQ(Current()->GetType(), TT_DEPT);

    // Set directly, without the password. The next open reads the flag, both for the gate and for
    // the menu it chooses.
    dlg.m_nServiceMode = 1;
    // This answers the question about the department table, which has to be closed before the
    // other one opens.
    m_answers = {IDNO};
    Command(ID_FILE_OPEN);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->GetType(), TT_FISC_CORE);
    EXPECT_TRUE(MenuHas(ID_RECV_TAX_LEVELS));
    EXPECT_FALSE(MenuHas(ID_RECORD_INSERT));   // a single-record table's menu
}

TEST_F(CommandsWinTest, FailedSaveShowsItsError)
{
    Open();
    ASSERT_EQ(CreateTable(TT_PLU), 0);
    // With a path already set, Save asks for no file name and goes straight to a folder that does
    // not exist.
    Current()->SetPathName((m_dir / "no such folder" / "lost.plu").string());
    Command(ID_FILE_SAVE);
    ASSERT_EQ(m_boxes.size(), 1u);
    // A search backwards from position 0 can only match at the start, so this tests the prefix and
    // leaves the rest of the wording open.
    EXPECT_EQ(m_boxes[0].text.rfind("Cannot ", 0), 0u) << m_boxes[0].text;
    EXPECT_EQ(m_boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
}

TEST_F(CommandsWinTest, OnlyTheCloseBoxWritesTheDevicesAndOnlyWhenTheExitGoesAhead)
{
    const struct {
        std::vector<UINT> commands;   // 0: the close box
        std::deque<int> answers;
        int saved;
    } cases[] = {
        {{0, ID_APP_EXIT}, {IDCANCEL, IDNO}, 0},   // cancelled close box, then File/Exit
        {{0}, {IDNO}, 1},
    };
    for (const auto& c : cases) {
        m_devices.saved = 0;
        m_answers = c.answers;
        m_dlg = std::make_unique<CCasmiraDlg>();
        CDialog::SetInitHook([&](CDialog* d) {
            if (d != m_dlg.get())
                return;
            // An open table makes each attempt to leave ask its question, which the queued answers
            // then decide.
            ASSERT_EQ(CreateTable(TT_PLU), 0);
            for (UINT id : c.commands) {
                if (id == 0)
                    d->PostMessage(WM_CLOSE);
                else
                    d->PostMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
            }
        });
        EXPECT_EQ(m_dlg->DoModal(), IDCANCEL);
        EXPECT_EQ(m_devices.saved, c.saved);
        EXPECT_FALSE(IsTableOpen());
        // An answer left over would mean that one of the questions was never asked.
        EXPECT_TRUE(m_answers.empty());
        // The hook refers to this round's case, which is gone in the next round, so it is removed
        // here.
        CDialog::SetInitHook(nullptr);
        m_dlg.reset();
    }
}

// ---- the questions: only Yes removes, overwrites or replaces ----

// Each question box's answer as the commands see it. Escape and the close
// box end a Yes/No box with IDCANCEL under Wine, a button it does not have
// (0: the box could not be shown): No there, Cancel where the box has a
// Cancel button; only IDYES is Yes.
TEST_F(CommandsWinTest, QuestionAnswersOnlyYesIsYes)
{
    CCasmiraDlg& dlg = Open();
    const struct {
        unsigned question;
        UINT buttons;
        int result;
        Answer answer;
    } cases[] = {
        {IDS_ASK_REMOVE_RECORDS, MB_YESNO, IDYES, Answer::Yes},
        {IDS_ASK_REMOVE_RECORDS, MB_YESNO, IDNO, Answer::No},
        {IDS_ASK_REMOVE_RECORDS, MB_YESNO, IDCANCEL, Answer::No},
        {IDS_ASK_REMOVE_RECORDS, MB_YESNO, 0, Answer::No},
        {IDS_ASK_ADD_TO_PROJECT, MB_YESNO, IDYES, Answer::Yes},
        {IDS_ASK_ADD_TO_PROJECT, MB_YESNO, IDCANCEL, Answer::No},
        {IDS_ASK_SAVE_FILE, MB_YESNOCANCEL, IDYES, Answer::Yes},
        {IDS_ASK_SAVE_FILE, MB_YESNOCANCEL, IDNO, Answer::No},
        {IDS_ASK_SAVE_FILE, MB_YESNOCANCEL, IDCANCEL, Answer::Cancel},
        {IDS_ASK_SAVE_FILE, MB_YESNOCANCEL, 0, Answer::Cancel},
        {IDS_ASK_SAVE_PROJECT, MB_YESNOCANCEL, IDNO, Answer::No},
        {IDS_ASK_SAVE_PROJECT, MB_YESNOCANCEL, IDCANCEL, Answer::Cancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.question) + " ended by " + std::to_string(c.result));
        m_boxes.clear();
        m_answers = {c.result};
        EXPECT_EQ(static_cast<int>(dlg.Ask(c.question, "x.plu")), static_cast<int>(c.answer));
        // Exactly one box each time, so an unclear result is not met with a second question.
        ASSERT_EQ(m_boxes.size(), 1u);
        // The button set decides how a result such as 0 is read, No without a Cancel button and
        // Cancel with one, so it is checked along with the answer.
        EXPECT_EQ(m_boxes[0].type & MB_TYPEMASK, c.buttons);
    }
}
