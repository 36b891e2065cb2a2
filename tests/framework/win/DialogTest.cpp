// The dialog layer on real windows: reflection of notifications to a
// control's wrapper, data exchange, modal and modeless dialogs in one loop,
// the message-box hook, the resource module and the profile.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/win/Afx.h"
#include "resources/CasmiraRes.h"

namespace {

// The name given here is the caption that AfxMessageBox shows, which the message-box test relies
// on.
CWinApp g_app("FrameworkTest");

const int kEditA = 5001;
const int kEditB = 5002;

// An edit that filters its own keys and handles its own change notices.
class CFilterEdit : public CWnd {
public:
    int changes = 0;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        // Returning 0 without calling the base drops the character before the edit sees it.
        // Backspace is let through so that text can still be deleted.
        if (msg == WM_CHAR && (wParam < '0' || wParam > '9') && wParam != VK_BACK)
            return 0;   // digits only
        return CWnd::WindowProc(msg, wParam, lParam);
    }
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM, LRESULT*) override
    {
        // TRUE marks the notice as handled and keeps it from the dialog's OnCommand. Other notices
        // return FALSE and go on to the dialog.
        if (msg == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
            ++changes;
            return TRUE;
        }
        return FALSE;
    }
};

// The About template with two edits added at run time.
class CTestDlg : public CDialog {
public:
    CTestDlg() : CDialog(IDD_ABOUTBOX) {}
    CFilterEdit edit;
    std::vector<std::pair<UINT, UINT>> commands;
    int number = 7;
    CString text = "start";
    int cancels = 0;
    bool withRange = false;

    BOOL OnInitDialog() override
    {
        // The template has no such edits, so they must be created before the wrapper is attached
        // and before the members are first written to the controls. B sits 20 pixels below A.
        for (int id : {kEditA, kEditB})
            CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10 + (id - kEditA) * 20, 80, 16,
                            m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        edit.SubclassDlgItem(kEditA, this);
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* dx) override
    {
        // The range check comes straight after the exchange of the same field, so it tests the
        // value just read.
        DDX_Text(dx, kEditA, number);
        if (withRange)
            DDV_MinMaxInt(dx, number, 2, 32);
        DDX_Text(dx, kEditB, text);
    }
    BOOL OnCommand(UINT id, UINT code) override
    {
        commands.push_back({id, code});
        // FALSE leaves the command to the default handling, so IDOK and IDCANCEL still work while
        // being recorded.
        return FALSE;
    }
    void OnCancel() override
    {
        ++cancels;
        CDialog::OnCancel();
    }
};

// Collects message-box texts and answers IDOK, so no real box blocks the test. The hook captures
// this object's address, so the object must stay in place until its destructor puts the old hook
// back.
struct BoxLog {
    std::vector<std::string> texts;
    MessageBoxHook old;
    BoxLog()
    {
        old = AfxSetMessageBoxHook([this](HWND, const char* text, const char*, UINT) {
            texts.push_back(text);
            return IDOK;
        });
    }
    ~BoxLog() { AfxSetMessageBoxHook(old); }
};

}  // namespace

TEST(Dialog, NotificationsAreReflectedToTheControlsWrapperFirst)
{
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.SetDlgItemText(kEditA, "12");
    dlg.SetDlgItemText(kEditB, "ab");
    // At least one, not exactly one: the start-up exchange also sets the edit's text and may be
    // counted.
    EXPECT_GE(dlg.edit.changes, 1);
    for (auto& c : dlg.commands)   // other notices of A (EN_UPDATE...) go on to the dialog
        EXPECT_FALSE(c.first == static_cast<UINT>(kEditA) && c.second == EN_CHANGE)
            << "the wrapper's notice reached the dialog";
    bool sawB = false;
    for (auto& c : dlg.commands)
        sawB |= c.first == static_cast<UINT>(kEditB) && c.second == EN_CHANGE;
    EXPECT_TRUE(sawB);

    // The wrapper filters its own keys.
    dlg.edit.SendMessage(WM_CHAR, 'x', 0);
    dlg.edit.SendMessage(WM_CHAR, '5', 0);
    // The x was dropped. Setting the text had left the caret at the start, so the 5 lands before
    // "12".
    EXPECT_EQ(dlg.GetDlgItemText(kEditA), "512");
}

TEST(Dialog, NumericExchangeParsesTheWholeText)
{
    BoxLog boxes;
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetDlgItemText(kEditA), "7");      // members -> controls at start
    EXPECT_EQ(dlg.GetDlgItemText(kEditB), "start");

    ::SetWindowTextA(::GetDlgItem(dlg.m_hWnd, kEditA), "12abc");
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    // A failed exchange must not overwrite the member.
    EXPECT_EQ(dlg.number, 7);
    EXPECT_EQ(boxes.texts.size(), 1u);

    ::SetWindowTextA(::GetDlgItem(dlg.m_hWnd, kEditA), "99999999999");   // beyond int
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.number, 7);

    ::SetWindowTextA(::GetDlgItem(dlg.m_hWnd, kEditA), " 42 ");
    dlg.SetDlgItemText(kEditB, "text");
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.number, 42);
    EXPECT_EQ(dlg.text, "text");

    dlg.withRange = true;
    EXPECT_FALSE(dlg.UpdateData(TRUE));   // 42 is outside 2..32
    // One box for each refused exchange: "12abc", the value beyond int and the range error.
    EXPECT_EQ(boxes.texts.size(), 3u);
}

TEST(Dialog, ModalResultAndOkThroughTheCommand)
{
    // The hook ends the dialog while it is still being initialised, and DoModal must still return
    // that result.
    CDialog::SetInitHook([](CDialog* d) { d->EndDialog(1234); });
    CTestDlg first;
    EXPECT_EQ(first.DoModal(), 1234);
    EXPECT_EQ(first.m_hWnd, nullptr);

    CDialog::SetInitHook([](CDialog* d) {
        ::SetWindowTextA(::GetDlgItem(d->m_hWnd, kEditA), "5");
        // Posted rather than sent, so that OK is handled by the modal loop once it runs, after
        // initialisation is over.
        d->PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    CTestDlg second;
    EXPECT_EQ(second.DoModal(), IDOK);
    EXPECT_EQ(second.number, 5);   // OnOK exchanged the data
    // The hook is shared by all dialogs and would otherwise act on those of later tests.
    CDialog::SetInitHook(nullptr);
}

TEST(Dialog, ModelessDialogKeepsItsKeysInsideTheModalLoop)
{
    CTestDlg modeless;
    ASSERT_TRUE(modeless.Create());
    modeless.ShowWindow(SW_SHOW);
    HWND editB = ::GetDlgItem(modeless.m_hWnd, kEditB);
    CDialog::SetInitHook([&](CDialog* d) {
        if (d == &modeless)
            return;
        // Escape typed in the modeless dialog's edit: its dialog manager
        // must turn it into that dialog's Cancel.
        ::PostMessageA(editB, WM_KEYDOWN, VK_ESCAPE, 0);
        // Queued after the Escape, so the loop handles that key before this command ends it.
        d->PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    CTestDlg modal;
    EXPECT_EQ(modal.DoModal(), IDCANCEL);
    CDialog::SetInitHook(nullptr);
    // One cancel each shows that the Escape reached its own dialog and was not taken by the modal
    // one.
    EXPECT_EQ(modeless.cancels, 1);
    EXPECT_EQ(modal.cancels, 1);
}

TEST(Dialog, ModalStateNests)
{
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // Calls are counted: after two begins, the first end leaves the window disabled and the second
    // enables it.
    dlg.BeginModalState();
    dlg.BeginModalState();
    EXPECT_FALSE(dlg.IsWindowEnabled());
    dlg.EndModalState();
    EXPECT_FALSE(dlg.IsWindowEnabled());
    dlg.EndModalState();
    EXPECT_TRUE(dlg.IsWindowEnabled());
    dlg.EndModalState();   // unbalanced: harmless
    EXPECT_TRUE(dlg.IsWindowEnabled());
}

TEST(Framework, ResourceModuleHasNoFallBack)
{
    // Makes LoadStringFromSource read from the resource module, as the third expectation needs.
    AfxInstallTextServices();
    EXPECT_EQ(AfxLoadString(IDS_OPERATION_OK), "Operation executed successfully.");
    EXPECT_EQ(AfxLoadString(IDS_ERROR_CAPTION), "\"Error\"");
    EXPECT_EQ(LoadStringFromSource(IDS_ERROR_CAPTION), "\"Error\"");
    // A loaded module without the program's resources: lookups must now fail instead of quietly
    // going back to the program. The handle from GetModuleHandleA holds no reference, so it is not
    // freed.
    AfxSetResourceHandle(GetModuleHandleA("kernel32.dll"));
    EXPECT_EQ(AfxLoadString(IDS_OPERATION_OK), "");
    CMenu menu;
    EXPECT_FALSE(menu.LoadMenu(IDR_MENU_MAIN));
    CTestDlg dlg;
    EXPECT_FALSE(dlg.Create());
    // Null selects the program's own resources again, as the menu load below shows.
    AfxSetResourceHandle(nullptr);
    EXPECT_TRUE(menu.LoadMenu(IDR_MENU_MAIN));
    EXPECT_TRUE(menu.HasCommand(ID_APP_EXIT));
}

TEST(Framework, MessageBoxesGoThroughTheHook)
{
    std::string seenText, seenCaption;
    UINT seenType = 0;
    // Answers IDNO so that the test can tell that the hook's result reaches the caller.
    MessageBoxHook old = AfxSetMessageBoxHook([&](HWND, const char* text, const char* caption, UINT type) {
        seenText = text;
        seenCaption = caption;
        seenType = type;
        return IDNO;
    });
    CWnd none;
    EXPECT_EQ(none.MessageBox("Really?", "Quintaro", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(seenText, "Really?");
    EXPECT_EQ(seenCaption, "Quintaro");
    EXPECT_EQ(seenType, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(AfxMessageBox(IDS_OPERATION_OK), IDNO);
    EXPECT_EQ(seenText, "Operation executed successfully.");
    EXPECT_EQ(seenCaption, "FrameworkTest");
    AfxSetMessageBoxHook(old);
}

TEST(Framework, ProfileIsNamedAfterTheProgram)
{
    // The default name is the executable's base name with .INI, so renaming the test program
    // breaks this line.
    EXPECT_EQ(g_app.m_strProfileName, "framework_gui_tests.INI");
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    CString saved = g_app.m_strProfileName;
    // GetTempPathA ends its result with a backslash, so the file name can be appended directly.
    g_app.m_strProfileName = CString(temp) + "casmira-profile-test.ini";
    // A file left by an earlier run would hide the defaults expected next.
    DeleteFileA(g_app.m_strProfileName);
    EXPECT_EQ(g_app.GetProfileString("Ecr device", "ECR1", "none"), "none");
    EXPECT_EQ(g_app.GetProfileInt("Ecr device", "Count", 5), 5u);
    EXPECT_TRUE(g_app.WriteProfileInt("Ecr device", "Count", 2));
    // Long enough to show that reading does not cut a value at a small buffer size.
    CString longValue('x', 3000);
    EXPECT_TRUE(g_app.WriteProfileString("Ecr device", "ECR1", longValue));
    EXPECT_EQ(g_app.GetProfileInt("Ecr device", "Count", 5), 2u);
    EXPECT_EQ(g_app.GetProfileString("Ecr device", "ECR1"), longValue);
    DeleteFileA(g_app.m_strProfileName);
    g_app.m_strProfileName = saved;
}
