// The report request (template 190) from the Czech module, whose "print the
// report" button is 1083: the choice reaches the record.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "app/win/CasmiraApp.h"
#include "comm/EcrModel.h"
#include "framework/win/Afx.h"
#include "records/Language.h"
#include "records/Translation.h"
#include "records/win/RecordUiWin.h"
#include "resources/Requests.h"
#include "tables/Requests/RequestTables.h"
#include "tables/Requests/win/RequestDialogs.h"
#include "tests/records/win/GuiTest.h"

namespace {

// Returns the absolute form of the configured folder, still ending in its separator because the
// slash is added before the expansion.
CString CzechFolder()
{
    char full[MAX_PATH];
    DWORD n = GetFullPathNameA(CASMIRA_CZECH_DIR "/", sizeof full, full, nullptr);
    return CString(full, static_cast<int>(n));
}

class CzechRequestDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(GetACP(), 1250u) << "run under LC_ALL=cs_CZ.UTF-8";
        guitest::InitControls();
        InstallRecordUiWin();
        // The request dialogs' module is registered before any test runs a request.
        ASSERT_TRUE(RegisterRequestsModule());
        LoadTranslationModules(CzechFolder());
        ASSERT_NE(g_hTranslationModule, nullptr);
    }
    void TearDown() override
    {
        // Cleared here as well as in Run, so no hook stays installed for later tests even if a
        // test leaves early.
        CDialog::SetInitHook(nullptr);
        AfxSetResourceHandle(nullptr);
        BindTranslationExports(nullptr, nullptr, nullptr);
        g_nLanguage = 0;
    }

    // Runs the request dialog with drive called from the dialog's init hook, where it inspects the
    // controls and clicks a button to end the dialog. The result is the dialog's own, such as
    // IDOK.
    int Run(int type, CRecord* record, std::function<void(CDialog*)> drive)
    {
        // The hook refers to the local drive, so it must be removed before Run returns.
        CDialog::SetInitHook([&](CDialog* d) { drive(d); });
        int result = RunEcrRequestDialog(type, record);
        CDialog::SetInitHook(nullptr);
        return result;
    }
};

}  // namespace

TEST_F(CzechRequestDialogTest, PrintChoiceOfTheModulesTemplateReachesTheRecord)
{
    struct Case {
        int button;   // the print choice clicked
        int stored;
    };
    // Each choice gets a new table and record, so the second case does not start from the first
    // one's stored value.
    for (const Case& c : {Case{IDC_REQ_PRINT_2_ALT, 1}, Case{IDC_REQ_PRINT_1, 0}}) {
        CReportExecTable table(TT_EXEC_PLU);
        CReportExecRecord* r = table.GetRequest();
        int result = Run(TT_EXEC_PLU, r, [&](CDialog* d) {
            EXPECT_EQ(GetDlgItem(d->m_hWnd, IDC_REQ_PRINT_2), nullptr);
            ASSERT_NE(GetDlgItem(d->m_hWnd, IDC_REQ_PRINT_2_ALT), nullptr);
            wchar_t caption[64] = {};
            GetWindowTextW(d->m_hWnd, caption, 64);
            EXPECT_STREQ(caption, L"Provedení uzávěrky");
            // A new request starts with the first print button checked, the choice that is stored
            // as 0.
            EXPECT_EQ(IsDlgButtonChecked(d->m_hWnd, IDC_REQ_PRINT_1), BST_CHECKED);
            // CheckRadioButton clears every button in the id range before checking one. The range
            // must reach IDC_REQ_PRINT_2_ALT, or that button would fall outside the group being
            // switched.
            CheckRadioButton(d->m_hWnd, IDC_REQ_PRINT_1, IDC_REQ_PRINT_2_ALT, c.button);
            guitest::Click(*d, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(r->Printing(), c.stored) << c.button;
    }

    // A stored "print" shows as the module's button checked.
    CReportExecTable table(TT_EXEC_PLU);
    // Both runs below share this record: the first stores the choice with OK, the second opens on
    // the stored value and cancels.
    CReportExecRecord* r = table.GetRequest();
    Run(TT_EXEC_PLU, r, [](CDialog* d) {
        CheckRadioButton(d->m_hWnd, IDC_REQ_PRINT_1, IDC_REQ_PRINT_2_ALT, IDC_REQ_PRINT_2_ALT);
        guitest::Click(*d, IDOK);
    });
    Run(TT_EXEC_PLU, r, [](CDialog* d) {
        EXPECT_EQ(IsDlgButtonChecked(d->m_hWnd, IDC_REQ_PRINT_2_ALT), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(d->m_hWnd, IDC_REQ_PRINT_1), BST_UNCHECKED);
        guitest::Click(*d, IDCANCEL);
    });
}
