// The project through the program: an empty project file opened with
// File > Open, a new PLU table, the departments and their sale report
// received from the register, each put into the project under the name it
// was saved as, the
// project saved, opened again with its rows on their tabs, the report opened
// from it; a vanished file, a path too long and a service set seen from the
// project dialog; File > Exit cancelled at the project's save question.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/Project.h"
#include "app/win/FileDialogs.h"
#include "framework/win/ListCtrl.h"
#include "framework/win/TabCtrl.h"
#include "resources/Project.h"
#include "tests/app/win/ProjectDlgDriver.h"
#include "tests/e2e/TableRoadE2e.h"

namespace {

CWinApp g_testApp("Casmira");

using projectdlg::Item;
using projectdlg::SelectRow;
using projectdlg::ShowTab;

// The rows the dialog's list shows: type, validity and file name.
std::vector<std::string> Rows(CDialog* d)
{
    CListCtrl list(Item(d, IDC_PROJECT_LIST));
    std::vector<std::string> rows;
    for (int r = 0; r < list.GetItemCount(); ++r) {
        std::string name(list.GetItemText(r, 3));
        rows.push_back(std::string(list.GetItemText(r, 0)) + "|" + std::string(list.GetItemText(r, 1)) + "|" +
                       name.substr(name.rfind('\\') + 1));
    }
    list.m_hWnd = nullptr;
    return rows;
}

// A data file holding the header of its type alone.
void WriteHeader(const std::string& path, uint32_t type)
{
    const uint32_t words[4] = {368, type, 0, 0};
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(f, words, sizeof words, &written, nullptr);
    CloseHandle(f);
}

class ProjectRoad : public e2e::TableRoadTest {
protected:
    ProjectRoad() : TableRoadTest("casmira-project-e2e", "CASMIRA_PROJECT_DUMP") {}
    void OnDialog(CDialog* d) override
    {
        if (d->GetTemplateId() == IDD_PROJECT) {
            ++m_projectDialogs;
            if (m_onProject)
                m_onProject(d);
            else
                guitest::Click(*d, IDCANCEL);
            return;
        }
        TableRoadTest::OnDialog(d);
    }
    // Receives a table from the register, answers Yes to the project's
    // offer and saves it as name.
    void ReceiveInto(UINT command, const char* name)
    {
        m_file = Path(name);
        DeleteFileA(m_file.c_str());
        ASSERT_TRUE(EcrCommand(command)) << name;
        ASSERT_TRUE(IsTableOpen()) << name << " " << ::testing::PrintToString(m_boxes) << " "
                                   << ::testing::PrintToString(m_questions);
        EXPECT_EQ(GetCurrentTable()->GetPathName(), m_file);
        EXPECT_NE(GetFileAttributesA(m_file.c_str()), INVALID_FILE_ATTRIBUTES) << name;
    }

    int m_projectDialogs = 0;
    std::function<void(CDialog*)> m_onProject;
};

TEST_F(ProjectRoad, TablesJoinTheProjectAndOpenFromIt)
{
    const std::string prj = Path("shop.prj");
    WriteHeader(prj, TT_PROJECT);
    m_file = prj;
    Command(ID_FILE_OPEN);
    EXPECT_EQ(m_projectDialogs, 1);
    ASSERT_NE(m_dlg->m_pProject, nullptr);

    // A new PLU table, the departments and their sale report received.
    m_newType = TT_PLU;
    m_file = Path("new.plu");
    Command(ID_FILE_NEW);
    ASSERT_TRUE(IsTableOpen());
    EXPECT_EQ(GetCurrentTable()->GetPathName(), m_file);
    ReceiveInto(ID_RECV_DPT, "got.dpt");
    ReceiveInto(ID_REPORT_DPT, "got.dpr");
    EXPECT_EQ(m_dlg->m_pProject->GetItemCount(), 3);
    m_file = prj;
    Command(ID_PROJECT_SAVE_AS);
    Command(ID_PROJECT_CLOSE);   // "Save project ... changes?" No: it was saved
    EXPECT_EQ(m_dlg->m_pProject, nullptr);

    // The departments' file vanishes; a service set joins by hand.
    DeleteFileA(Path("got.dpt").c_str());
    const std::string tax = Path("rates.tax");
    WriteHeader(tax, TT_TAX);
    std::vector<std::string> data, reports;
    m_boxes.clear();
    m_onProject = [&](CDialog* d) {
        m_file = tax;
        guitest::Click(*d, IDC_PROJECT_ADD);
        m_file = "C:\\" + std::string(198, 'x');
        guitest::Click(*d, IDC_PROJECT_ADD);
        data = Rows(d);
        ShowTab(d, 1);
        reports = Rows(d);
        SelectRow(d, 0);
        guitest::Click(*d, IDC_PROJECT_OPEN);
    };
    m_file = prj;
    Command(ID_FILE_OPEN);
    EXPECT_EQ(data, (std::vector<std::string>{"0|0|new.plu", "1|1|got.dpt"}));
    EXPECT_EQ(reports, (std::vector<std::string>{"101|0|got.dpr", std::to_string(TT_TAX) + "|0|rates.tax"}));
    EXPECT_EQ(m_boxes, std::vector<std::string>{"Bad attribute value!\r\nName"});
    ASSERT_TRUE(IsTableOpen());
    EXPECT_EQ(GetCurrentTable()->GetType(), TT_DEPT_REPORT);
    EXPECT_EQ(GetCurrentTable()->GetPathName(), Path("got.dpr"));

    // The service set from the project is refused outside service mode,
    // before the open report is asked about: it stays open.
    m_boxes.clear();
    m_questions.clear();
    m_onProject = [&](CDialog* d) {
        ShowTab(d, 1);
        SelectRow(d, 1);
        guitest::Click(*d, IDC_PROJECT_OPEN);
    };
    Command(ID_PROJECT_SHOW);
    EXPECT_EQ(m_boxes, std::vector<std::string>{"Bad file ID!"});
    EXPECT_TRUE(m_questions.empty());
    ASSERT_TRUE(IsTableOpen());
    EXPECT_EQ(GetCurrentTable()->GetPathName(), Path("got.dpr"));
}

// Project > Save As onto a project file whose read-only attribute is set,
// answered Yes to "replace?" in the system's dialog: "Cannot write file!",
// the file keeps its bytes, the project its name, and nothing is left
// beside the file.
TEST_F(ProjectRoad, SaveAsOntoAReadOnlyProjectFileIsRefused)
{
    const std::string prj = Path("mine.prj"), locked = Path("locked.prj");
    for (const std::string& p : {prj, locked}) {
        SetFileAttributesA(p.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(p.c_str());
    }
    WriteHeader(prj, TT_PROJECT);
    m_file = prj;
    Command(ID_FILE_OPEN);
    ASSERT_NE(m_dlg->m_pProject, nullptr);
    WriteHeader(locked, TT_PROJECT);
    const std::string before = e2e::ReadAll(locked);
    ASSERT_TRUE(SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY));
    m_boxes.clear();

    SetFileDialogHook(nullptr);
    {
        e2e::CFileDialogTyper typer(locked, true);
        Command(ID_PROJECT_SAVE_AS);
        EXPECT_GE(typer.YesCount(), 1) << "the dialog asked whether to replace the file";
    }
    SetFileDialogHook([this](HWND, const FileDialogRequest&) { return m_file; });
    ASSERT_EQ(1u, m_boxes.size());
    EXPECT_NE(std::string::npos, m_boxes[0].find("Cannot write file!")) << m_boxes[0];
    EXPECT_EQ(before, e2e::ReadAll(locked));
    ASSERT_NE(m_dlg->m_pProject, nullptr);
    EXPECT_EQ(m_dlg->m_pProject->GetPathName(), prj);
    EXPECT_NE(0u, GetFileAttributesA(locked.c_str()) & FILE_ATTRIBUTE_READONLY);
    for (const char* beside : {".tmp~", ".bak~"})
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((locked + beside).c_str())) << beside;
    SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A file added in the project dialog, then File > Exit: Cancel on "Save
// project ... changes?" keeps the program running with the project as it
// was; No then ends it.
TEST_F(ProjectRoad, ExitCancelledAtTheProjectQuestionKeepsTheProgram)
{
    const std::string prj = Path("exit.prj");
    WriteHeader(prj, TT_PROJECT);
    const std::string dpt = Path("added.dpt");
    WriteHeader(dpt, TT_DEPT);
    m_onProject = [&](CDialog* d) {
        m_file = dpt;
        guitest::Click(*d, IDC_PROJECT_ADD);
        guitest::Click(*d, IDCANCEL);
    };
    m_file = prj;
    Command(ID_FILE_OPEN);
    CProject* project = m_dlg->m_pProject;
    ASSERT_NE(nullptr, project);
    ASSERT_EQ(1, project->GetItemCount());
    m_dlg->ShowWindow(SW_SHOW);
    ASSERT_TRUE(IsWindowVisible(m_dlg->m_hWnd));

    // The questions answered from `answers` while the test runs.
    std::deque<int> answers;
    struct HookScope {
        MessageBoxHook program;
        ~HookScope() { AfxSetMessageBoxHook(program); }
    } hook;
    hook.program = AfxSetMessageBoxHook([&](HWND, const char* text, const char*, UINT type) {
        const UINT buttons = type & MB_TYPEMASK;
        (buttons == MB_OK ? m_boxes : m_questions).push_back(text ? text : "");
        if (buttons == MB_OK || answers.empty())
            return IDOK;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    });
    m_questions.clear();
    answers = {IDCANCEL};
    Command(ID_APP_EXIT);
    ASSERT_EQ(1u, m_questions.size());
    EXPECT_EQ("\"Save project " + prj + " changes?\"", m_questions[0]);
    EXPECT_TRUE(IsWindowVisible(m_dlg->m_hWnd)) << "the program goes on";
    EXPECT_EQ(project, m_dlg->m_pProject);
    EXPECT_EQ(1, project->GetItemCount());

    answers = {IDNO};
    Command(ID_APP_EXIT);
    EXPECT_EQ(2u, m_questions.size());
    EXPECT_FALSE(IsWindowVisible(m_dlg->m_hWnd)) << "the program ends";
    EXPECT_EQ(nullptr, m_dlg->m_pProject);
}

}  // namespace
