// One question at a time, through the program. A department file is open
// with its Records window and its record dialog shown; then each kind of
// question the program asks (its message boxes, a box owned by the record
// dialog, its modal dialogs, the file dialogs, the progress window, a
// nested question) is looked at while it stands: the other windows are
// disabled and the commands the Records window hands on do nothing; after
// it each window is enabled again. The last road clicks, with real mouse
// input, a set dialog's Close button while the real Save dialog stands.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "comm/win/ProgressDlg.h"
#include "framework/win/ModalScope.h"
#include "records/ResultCodes.h"
#include "records/TableFactory.h"
#include "resources/CasmiraRes.h"
#include "resources/Dept.h"
#include "resources/ParamProgMode.h"
#include "resources/SharedDialogs.h"
#include "tables/Dept/DeptTable.h"
#include "tests/e2e/TableRoadE2e.h"
#include "tests/records/win/GuiTest.h"

CWinApp g_testApp("Casmira");

namespace {

// Which of the program's windows take input.
struct Live {
    bool main, records, record;
    bool operator==(const Live& o) const { return main == o.main && records == o.records && record == o.record; }
};

std::ostream& operator<<(std::ostream& os, const Live& l)
{
    return os << "{main " << l.main << ", records " << l.records << ", record dialog " << l.record << "}";
}

const Live kAllLive{true, true, true};
const Live kNoneLive{false, false, false};

class ModalGate : public e2e::TableRoadTest {
protected:
    ModalGate() : TableRoadTest("casmira-modal-e2e", "CASMIRA_MODAL_DUMP")
    {
        m_newItem = "DPTs";
        m_templateId = IDD_DEPT;
    }

    // The main window known as the program knows it: the dialogs it asks
    // are owned by it, and the set dialog's Close reaches it.
    void SetUp() override
    {
        TableRoadTest::SetUp();
        m_oldMain = AfxGetApp()->m_pMainWnd;
        AfxGetApp()->m_pMainWnd = m_dlg.get();
    }
    void TearDown() override
    {
        AfxGetApp()->m_pMainWnd = m_oldMain;
        TableRoadTest::TearDown();
    }

    void OnDialog(CDialog* d) override
    {
        if (m_onDialog && m_onDialog(d))
            return;
        TableRoadTest::OnDialog(d);
    }

    // A department file of two named records, opened, its Records window
    // shown and a third record inserted into the dialog.
    void OpenWithDialog()
    {
        ASSERT_NO_FATAL_FAILURE(NewTextsSaveOpen(IDC_DEPT_NAME, {"FRUIT", "BAKERY"}, "two.dpt", TT_DEPT));
        m_recordDlg = nullptr;
        Command(ID_RECORD_INSERT);
        ASSERT_NE(nullptr, m_recordDlg);
        ASSERT_TRUE(m_recordDlg->IsWindowVisible());
        m_records = RecordsWindow();
        ASSERT_NE(nullptr, m_records);
        ASSERT_EQ((std::vector<uint32_t>{1, 2, 3}), TableKeys());
        ASSERT_EQ(kAllLive, Now());
    }

    Live Now() const
    {
        return Live{IsWindowEnabled(m_dlg->m_hWnd) != FALSE, IsWindowEnabled(m_records) != FALSE,
                    IsWindowEnabled(m_recordDlg->m_hWnd) != FALSE};
    }

    // While a question stands: what takes input, and the keys and commands
    // a user could not give through a disabled window, given anyway.
    void LookInside()
    {
        m_inside.push_back(Now());
        const size_t records = TableKeys().size();
        m_dlg->SendMessage(WM_KEYDOWN, VK_INSERT, 0);
        m_dlg->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
        Command(ID_RECORD_INSERT);
        Command(ID_FILE_NEW);
        EXPECT_EQ(records, TableKeys().size()) << "a command ran inside the question";
        EXPECT_NE(nullptr, Table()) << "the table was closed inside the question";
    }

    // Message boxes answered `answer`, each looked inside first.
    MessageBoxHook AnswerBoxes(int answer)
    {
        return AfxSetMessageBoxHook([this, answer](HWND, const char*, const char*, UINT) {
            LookInside();
            return answer;
        });
    }

    CWnd* m_oldMain = nullptr;
    HWND m_records = nullptr;
    std::vector<Live> m_inside;
    std::function<bool(CDialog*)> m_onDialog;   // true: it answered the dialog
};

} // namespace

TEST_F(ModalGate, EveryKindOfQuestionHoldsTheOtherWindowsAndGivesThemBack)
{
    struct Case {
        const char* what;
        std::function<void()> ask;   // runs one question
    };
    const Case cases[] = {
        {"the remove question (a message box of the main window)",
         [this] {
             MessageBoxHook old = AnswerBoxes(IDNO);
             Command(ID_RECORD_DELETE_SELECTED);
             AfxSetMessageBoxHook(std::move(old));
         }},
        {"a refusal on store (a message box of the record dialog)",
         [this] {
             MessageBoxHook old = AnswerBoxes(IDOK);
             const std::string before = guitest::Text(Field(IDC_DEPT_NAME));
             SetWindowTextA(Field(IDC_DEPT_NAME), std::string(25, 'N').c_str());
             guitest::Click(*m_recordDlg, IDOK);
             SetWindowTextA(Field(IDC_DEPT_NAME), before.c_str());
             AfxSetMessageBoxHook(std::move(old));
         }},
        {"the remove question answered Yes, then the range dialog (a modal dialog) cancelled",
         [this] {
             MessageBoxHook old = AnswerBoxes(IDYES);
             int ranges = 0;
             m_onDialog = [this, &ranges](CDialog* d) {
                 if (d->GetTemplateId() != IDD_RANGE)
                     return false;
                 ++ranges;
                 LookInside();
                 guitest::Click(*d, IDCANCEL);
                 return true;
             };
             Command(ID_RECORD_DELETE_RANGE);
             EXPECT_EQ(1, ranges);
             m_onDialog = nullptr;
             AfxSetMessageBoxHook(std::move(old));
         }},
        {"the save dialog (a file dialog)",
         [this] {
             FileDialogHook old = SetFileDialogHook([this](HWND, const FileDialogRequest&) {
                 LookInside();
                 return std::string();   // cancelled
             });
             Command(ID_FILE_SAVE_AS);
             SetFileDialogHook(old);
         }},
        {"the progress window of a transfer",
         [this] {
             CProgressWindow progress(nullptr, CProgressWindow::OverMainWindow);
             progress.Open();
             LookInside();
             EXPECT_TRUE(IsWindowEnabled(progress.Dialog().m_hWnd)) << "its Cancel takes input";
             progress.SetPos(1);
             progress.Close();
         }},
        {"an error box inside a command's modal step: its end enables nothing",
         [this] {
             MessageBoxHook old = AnswerBoxes(IDOK);
             m_dlg->BeginModalOp();
             m_dlg->ShowError(RC_CANNOT_READ_FILE);
             LookInside();
             m_dlg->EndModalOp();
             AfxSetMessageBoxHook(std::move(old));
         }},
    };
    ASSERT_NO_FATAL_FAILURE(OpenWithDialog());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_inside.clear();
        c.ask();
        ASSERT_FALSE(m_inside.empty()) << "the question was not asked";
        for (const Live& l : m_inside)
            EXPECT_EQ(kNoneLive, l);
        EXPECT_EQ(kAllLive, Now()) << "after the question";
        EXPECT_FALSE(AfxQuestionStands());
        ASSERT_NE(nullptr, Table());
        EXPECT_EQ((std::vector<uint32_t>{1, 2, 3}), TableKeys());
        EXPECT_TRUE(m_recordDlg->IsWindowVisible());
    }
}

namespace {

// A left click at a point of the screen, as the mouse gives it.
void ClickAt(POINT at)
{
    SetCursorPos(at.x, at.y);
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof(INPUT));
}

// While the system's Save dialog stands: first a click at a point, then,
// a few timer ticks later, the name typed and the dialog's OK.
class CClickThenSave {
public:
    CClickThenSave(POINT click, const std::string& path)
    {
        State() = {click, path, 0, false};
        m_timer = SetTimer(nullptr, 0, 150, &Tick);
    }
    ~CClickThenSave() { KillTimer(nullptr, m_timer); }
    bool Clicked() const { return State().clicked; }

private:
    struct Steps {
        POINT click;
        std::string path;
        int ticks;
        bool clicked;
    };
    static Steps& State()
    {
        static Steps steps;
        return steps;
    }
    static BOOL CALLBACK Find(HWND w, LPARAM out)
    {
        char cls[16] = "";
        GetClassNameA(w, cls, sizeof cls);
        if (std::string(cls) == "#32770" && IsWindowVisible(w) && (GetDlgItem(w, 1148) || GetDlgItem(w, 1152))) {
            *reinterpret_cast<HWND*>(out) = w;
            return FALSE;
        }
        return TRUE;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND dlg = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &Find, reinterpret_cast<LPARAM>(&dlg));
        if (!dlg)
            return;
        Steps& s = State();
        if (!s.clicked) {
            ClickAt(s.click);
            s.clicked = true;
            return;
        }
        if (++s.ticks < 4)
            return;   // the click's messages have run by now
        HWND name = GetDlgItem(dlg, 1148);
        if (!name)
            name = GetDlgItem(dlg, 1152);
        SetWindowTextA(name, s.path.c_str());
        PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDOK)));
    }
    UINT_PTR m_timer;
};

} // namespace

namespace {

// The middle of a control on the screen.
POINT Middle(HWND control)
{
    RECT r = {};
    GetWindowRect(control, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

} // namespace

// A program mode parameters file open, File > Save As; while the system's
// Save dialog stands, the set dialog's Close button (which closes the file)
// is clicked with the mouse. The click finds the dialog disabled: the file
// stays open and Save writes the set.
TEST_F(ModalGate, ClickOnTheSetDialogsCloseWhileTheSaveDialogStands)
{
    m_newItem = "Program mode parameters";
    m_templateId = IDD_PMP;
    m_recordDlg = nullptr;
    Command(ID_FILE_NEW);
    ASSERT_NE(nullptr, Table());
    ASSERT_NE(nullptr, m_recordDlg);
    ASSERT_TRUE(m_recordDlg->IsWindowVisible());
    m_file = Path("first.pmp");
    Command(ID_FILE_SAVE);
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(m_file.c_str()));
    const std::string set = e2e::ReadAll(m_file);

    HWND close = GetDlgItem(m_recordDlg->m_hWnd, IDOK);
    SetForegroundWindow(m_recordDlg->m_hWnd);
    const POINT at = Middle(close);
    ASSERT_EQ(close, WindowFromPoint(at)) << "nothing covers the button";

    const std::string saved = Path("saved.pmp");
    DeleteFileA(saved.c_str());
    m_questions.clear();
    FileDialogHook old = SetFileDialogHook(nullptr);   // the system's own Save dialog
    {
        CClickThenSave user(at, saved);
        Command(ID_FILE_SAVE_AS);
        EXPECT_TRUE(user.Clicked());
    }
    SetFileDialogHook(old);

    ASSERT_TRUE(IsWindow(m_dlg->m_hWnd)) << "the program goes on";
    ASSERT_NE(nullptr, Table()) << "the click closed the file";
    EXPECT_TRUE(m_questions.empty()) << m_questions[0];
    EXPECT_EQ(set, e2e::ReadAll(saved)) << "the file saved holds the set";

    // Once the question is over, the same click closes the file.
    SetForegroundWindow(m_recordDlg->m_hWnd);
    ASSERT_EQ(close, WindowFromPoint(at));
    ClickAt(at);
    for (int i = 0; i < 50 && Table(); ++i) {
        guitest::Pump();
        Sleep(20);
    }
    EXPECT_EQ(nullptr, Table());
}
