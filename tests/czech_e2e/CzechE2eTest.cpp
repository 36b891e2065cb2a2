// The program with the Czech module beside it: loaded before the main
// window, the module's menus, texts and dialogs are what the user meets, no
// resource the program asks for is missing, and a report request from the
// module's template reaches the register with the user's choice.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/win/CasmiraApp.h"
#include "records/Language.h"
#include "records/Translation.h"
#include "resources/CasmiraRes.h"
#include "resources/NewTable.h"
#include "resources/Plu.h"
#include "resources/Requests.h"
#include "tests/e2e/ProgramE2e.h"
#include "tests/records/win/GuiTest.h"

namespace {

CWinApp g_testApp("Casmira");

std::wstring Wide(const char* s)
{
    int n = MultiByteToWideChar(CP_ACP, 0, s, -1, nullptr, 0);
    std::wstring w(static_cast<size_t>(n > 0 ? n - 1 : 0), L'\0');
    if (n > 1)
        MultiByteToWideChar(CP_ACP, 0, s, -1, w.data(), n);
    return w;
}

std::wstring Caption(HWND wnd)
{
    wchar_t text[128] = {};
    GetWindowTextW(wnd, text, 128);
    return text;
}

// The top-level texts of a menu without their '&' marks.
std::vector<std::wstring> TopTexts(HMENU menu)
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[64] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        std::wstring t = text;
        t.erase(std::remove(t.begin(), t.end(), L'&'), t.end());
        texts.push_back(t);
    }
    return texts;
}

bool HasCommand(HMENU menu, UINT id) { return GetMenuState(menu, id, MF_BYCOMMAND) != UINT(-1); }

class CzechProgram : public e2e::ProgramTest {
protected:
    CzechProgram() : ProgramTest("casmira-czech", "CASMIRA_CZECH_DUMP") {}

    void SetUp() override
    {
        ASSERT_EQ(GetACP(), 1250u) << "run under LC_ALL=cs_CZ.UTF-8";
        ProgramTest::SetUp();
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        AfxSetResourceHandle(nullptr);
        BindTranslationExports(nullptr, nullptr, nullptr);
        g_nLanguage = 0;
    }
    // As the program starts: the module first, then the main window.
    void InstallTestServices() override
    {
        char full[MAX_PATH];
        DWORD n = GetFullPathNameA(CASMIRA_CZECH_DIR "/", sizeof full, full, nullptr);
        LoadTranslationModules(CString(full, static_cast<int>(n)));
        ASSERT_NE(g_hTranslationModule, nullptr);
        m_missingAtStart = AfxMissingResourceCount();
    }
    void OnDialog(CDialog* d) override
    {
        const int id = d->GetTemplateId();
        m_captions.push_back({id, Caption(d->m_hWnd)});
        if (id == IDD_NEW_TABLE) {
            HWND list = GetDlgItem(d->m_hWnd, IDC_NEW_LIST);
            int n = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
            for (int i = 0; i < n; ++i) {
                char text[128] = {};
                LVITEMA item = {};
                item.iSubItem = 0;
                item.pszText = text;
                item.cchTextMax = sizeof text;
                SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
                m_newItems.push_back(Wide(text));
            }
            LVITEMA sel = {};
            sel.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            sel.state = LVIS_SELECTED | LVIS_FOCUSED;
            SendMessageA(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&sel));   // the PLUs
            guitest::Click(*d, IDOK);
        } else if (id == IDD_PLU) {
            guitest::Click(*d, IDCANCEL);
        } else if (id == IDD_REPORT_EXEC) {
            m_printButtons = {GetDlgItem(d->m_hWnd, IDC_REQ_PRINT_2) != nullptr,
                              GetDlgItem(d->m_hWnd, IDC_REQ_PRINT_2_ALT) != nullptr};
            CheckRadioButton(d->m_hWnd, IDC_REQ_Z, IDC_REQ_X, IDC_REQ_X);
            CheckRadioButton(d->m_hWnd, IDC_REQ_PRINT_1, IDC_REQ_PRINT_2_ALT, IDC_REQ_PRINT_2_ALT);
            guitest::Click(*d, IDOK);
        }
    }
    std::wstring CaptionOf(int id) const
    {
        for (const auto& c : m_captions)
            if (c.first == id)
                return c.second;
        return L"(not opened)";
    }

    unsigned m_missingAtStart = 0;
    std::vector<std::pair<int, std::wstring>> m_captions;
    std::vector<std::wstring> m_newItems;
    std::pair<bool, bool> m_printButtons{true, false};
};

// The "executed" lines of the register's contents, oldest first.
std::vector<std::string> Executed(const std::string& dump)
{
    std::ifstream f(dump);
    std::vector<std::string> lines;
    std::string line;
    const std::string key = "executed \"";
    while (std::getline(f, line))
        if (line.compare(0, key.size(), key) == 0 && line.size() > key.size())
            lines.push_back(line.substr(key.size(), line.size() - key.size() - 1));
    return lines;
}

}  // namespace

TEST_F(CzechProgram, MainWindowMenusNewListAndTableDialogsAreTheModules)
{
    HMENU menu = GetMenu(m_dlg->m_hWnd);
    ASSERT_NE(menu, nullptr);
    std::vector<std::wstring> top = TopTexts(menu);
    ASSERT_FALSE(top.empty());
    EXPECT_EQ(top.front(), L"Soubor");
    EXPECT_NE(std::find(top.begin(), top.end(), L"Žurnál"), top.end());
    EXPECT_TRUE(HasCommand(menu, 32929));
    EXPECT_FALSE(HasCommand(menu, 32962));
    EXPECT_FALSE(HasCommand(menu, 32963));
    EXPECT_EQ(Caption(m_dlg->m_hWnd), L"Quintaro pro Norva-900RK");

    // File > New: the module's list in Czech; its first row opens the PLUs.
    Command(ID_FILE_NEW);
    EXPECT_EQ(CaptionOf(IDD_NEW_TABLE), L"Nový...");
    ASSERT_FALSE(m_newItems.empty());
    EXPECT_EQ(m_newItems.front(), L"Položky zboží");
    EXPECT_NE(std::find(m_newItems.begin(), m_newItems.end(), L"Šťastné hodiny"), m_newItems.end());
    ASSERT_TRUE(IsTableOpen());

    // The list tables' menu: Record second; its Insert opens the PLU dialog.
    top = TopTexts(GetMenu(m_dlg->m_hWnd));
    ASSERT_GE(top.size(), 2u);
    EXPECT_EQ(top[1], L"Záznam");
    Command(ID_RECORD_INSERT);
    EXPECT_NE(CaptionOf(IDD_PLU), L"(not opened)");
    EXPECT_EQ(AfxMissingResourceCount(), m_missingAtStart);
}

TEST_F(CzechProgram, ReportRequestSendsThePrintChoiceOfTheModulesButton)
{
    // The PLU report, X, "print the report" (the module's button 1083).
    ASSERT_TRUE(EcrCommand(ID_EXEC_PLU));
    EXPECT_EQ(CaptionOf(IDD_REPORT_EXEC), L"Provedení uzávěrky");
    EXPECT_FALSE(m_printButtons.first);
    EXPECT_TRUE(m_printButtons.second);
    std::vector<std::string> ran = Executed(DumpPath());
    ASSERT_FALSE(ran.empty());
    EXPECT_EQ(ran.back(), "report 1 period 0 print 1 X mode 0 first 0 last 0 result 0");
    EXPECT_EQ(AfxMissingResourceCount(), m_missingAtStart);
}
