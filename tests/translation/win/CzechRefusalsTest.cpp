// The data exchange's refusals with the Czech module as the resource module:
// their texts come from the module's string table, the numbers put in.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/win/CasmiraApp.h"
#include "framework/win/Afx.h"
#include "framework/win/DataExchange.h"
#include "params/ProgMode/ProgModeSet.h"
#include "params/ProgMode/win/ProgModeDlg.h"
#include "records/Language.h"
#include "records/Translation.h"
#include "resources/ParamProgMode.h"
#include "tests/records/win/GuiTest.h"

namespace {

// Expands the configured folder to an absolute path. The slash joined to the macro survives the
// expansion, so a file name can be appended directly.
CString CzechFolder()
{
    char full[MAX_PATH];
    DWORD n = GetFullPathNameA(CASMIRA_CZECH_DIR "/", sizeof full, full, nullptr);
    return CString(full, static_cast<int>(n));
}

// Converts in two passes: the first call, with no buffer, returns the length, and the second fills
// the string. The explicit byte count leaves out the terminator, and an empty input gives an empty
// result.
std::wstring Wide(const std::string& s)
{
    int n = MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}

// m_table is declared before m_dlg, so the record the dialog shows outlives the dialog when the
// members are destroyed in reverse order.
class CzechRefusalsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failure here skips the test body but still runs TearDown, which therefore has to cope
        // with a dialog that was never created.
        ASSERT_EQ(GetACP(), 1250u) << "run under LC_ALL=cs_CZ.UTF-8";
        guitest::InitControls();
        // Has to come before the dialog is created, so that the template is taken from the Czech
        // module.
        LoadTranslationModules(CzechFolder());
        ASSERT_NE(g_hTranslationModule, nullptr);
        // The module's copy of the program mode parameters' dialog.
        m_dlg.reset(static_cast<CProgModeDlg*>(CreateParamSetEditor<CProgModeDlg>(nullptr, IDD_PMP)));
        ASSERT_NE(nullptr, m_dlg);
        m_dlg->ShowRecord(m_table.GetFirst(true));
    }
    void TearDown() override
    {
        if (m_dlg)
            m_dlg->DestroyWindow();
        // These settings are global to the process and would otherwise carry over into the next
        // test.
        AfxSetResourceHandle(nullptr);
        BindTranslationExports(nullptr, nullptr, nullptr);
        g_nLanguage = 0;
    }
    HWND Item(int id) { return GetDlgItem(m_dlg->m_hWnd, id); }

    CProgModeTable m_table;
    std::unique_ptr<CProgModeDlg> m_dlg;
};

}  // namespace

TEST_F(CzechRefusalsTest, TheDialogsRefusalsAreTheModulesTexts)
{
    // The typed values sit just outside the limits: 100 against 99, 256 against 255, and 21
    // characters against 20.
    const struct {
        int id;
        std::string typed;   // set as the text, past any typing limit
        const wchar_t* message;
    } cases[] = {
        {IDC_PMP_ECR_NUMBER, "", L"Zadejte celé číslo od 1 do 99."},
        {IDC_PMP_ECR_NUMBER, "100", L"Zadejte celé číslo od 1 do 99."},
        {IDC_PMP_IDLE_TIME, "256", L"Zadejte celé číslo od 0 do 255."},
        {IDC_PMP_NAME, std::string(21, 'x'), L"Zadejte nejvýše 20 znaků."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Each case starts from the record's own values, so a bad text left by the previous case
        // cannot be what is refused here.
        m_dlg->ShowRecord(m_table.GetFirst(true));
        SetWindowTextA(Item(c.id), c.typed.c_str());
        guitest::MessageBoxes boxes;
        EXPECT_EQ(0, m_dlg->StoreRecord());
        ASSERT_EQ(1u, boxes.boxes.size());
        EXPECT_EQ(c.message, Wide(boxes.boxes[0].text));
    }
}

TEST_F(CzechRefusalsTest, AByteThatIsNoByteIsTheModulesText)
{
    SetWindowTextA(Item(IDC_PMP_ECR_NUMBER), "300");
    guitest::MessageBoxes boxes;
    // TRUE selects the saving direction, from control to variable. 300 does not fit a byte, so the
    // exchange fails and value keeps its 5.
    CDataExchange dx(m_dlg.get(), TRUE);
    long long value = 5;
    DDX_Byte(&dx, IDC_PMP_ECR_NUMBER, value);
    EXPECT_TRUE(dx.m_bFail);
    EXPECT_EQ(5, value);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ(L"Zadejte celé číslo od 0 do 255.", Wide(boxes.boxes[0].text));
}
