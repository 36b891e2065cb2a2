/*
 * Runs the small shared dialogs for real and checks their answers, along with the text of the file
 * filter. Since a modal call does not return until the dialog ends, each test first sets up a hook
 * that receives the dialog, inspects its controls, types into them and clicks a button. The code
 * after the call then checks the return value and the variables passed by reference, which a
 * cancelled dialog must leave unchanged.
 */
#include <gtest/gtest.h>

#include "records/win/SharedDialogs.h"
#include "resources/SharedDialogs.h"
#include "tests/records/win/GuiTest.h"

using guitest::Text;

namespace {

class SharedDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { guitest::InitControls(); }
    static bool Enabled(CDialog* d, int id) { return IsWindowEnabled(GetDlgItem(d->m_hWnd, id)) != FALSE; }
    // Reads the control's own style bit. IsWindowVisible would also depend on the dialog itself
    // being shown.
    static bool Visible(CDialog* d, int id)
    {
        return (GetWindowLongPtrA(GetDlgItem(d->m_hWnd, id), GWL_STYLE) & WS_VISIBLE) != 0;
    }
    static HWND Item(CDialog* d, int id) { return GetDlgItem(d->m_hWnd, id); }
};

TEST_F(SharedDialogsTest, FileFilterUsesTheStringTable)
{
    EXPECT_EQ("PLUs (*.plu)|*.plu|CVS file (*.csv)|*.csv||", BuildFileFilter("plu|csv"));
    // An extension without an entry of its own gets its name in capitals followed by "file". The
    // list ends with a double bar.
    EXPECT_EQ("XYZ file (*.xyz)|*.xyz||", BuildFileFilter("xyz"));
    EXPECT_EQ("Date & time (*.sdt)|*.sdt||", BuildFileFilter("sdt"));
}

TEST_F(SharedDialogsTest, RangeOffersTheLimitsAndChecksTheChoice)
{
    bool checked = false;
    guitest::InitHook hook([&](CDialog* d) {
        EXPECT_EQ("1", Text(Item(d, IDC_FIRST_ID)));
        EXPECT_EQ("255", Text(Item(d, IDC_LAST_ID)));
        EXPECT_TRUE(Enabled(d, IDOK));
        guitest::Retype(Item(d, IDC_FIRST_ID), "0");
        EXPECT_FALSE(Enabled(d, IDOK));          // below the lower limit
        guitest::Retype(Item(d, IDC_FIRST_ID), "200");
        guitest::Retype(Item(d, IDC_LAST_ID), "100");
        EXPECT_FALSE(Enabled(d, IDOK));          // first above last
        // If this click ended the dialog, the range would come back as 200 to 100 and the checks
        // at the end would fail.
        guitest::Click(*d, IDOK);                // refused while invalid
        guitest::Retype(Item(d, IDC_LAST_ID), "210");
        EXPECT_TRUE(Enabled(d, IDOK));
        checked = true;
        guitest::Click(*d, IDOK);
    });
    CRangeDlg dlg;
    int first = 1, last = 255;
    EXPECT_EQ(1, dlg.AskRange(first, last));
    // Proves that the hook ran to its last step.
    EXPECT_TRUE(checked);
    EXPECT_EQ(200, first);
    EXPECT_EQ(210, last);
}

TEST_F(SharedDialogsTest, RangeCancelLeavesTheValues)
{
    guitest::InitHook hook([&](CDialog* d) {
        EXPECT_EQ("5", Text(Item(d, IDC_FIRST_ID)));
        EXPECT_EQ("5", Text(Item(d, IDC_LAST_ID)));
        // Selecting first makes the typed 6 a replacement for the 5, not an addition to it.
        guitest::SelectAll(Item(d, IDC_FIRST_ID));
        guitest::Type(Item(d, IDC_FIRST_ID), "6");     // refused: only 5 is offered
        EXPECT_EQ("5", Text(Item(d, IDC_FIRST_ID)));
        guitest::Click(*d, IDCANCEL);
    });
    CRangeDlg dlg;
    int first = 5, last = 5;
    EXPECT_EQ(0, dlg.AskRange(first, last));
    EXPECT_EQ(5, first);
    EXPECT_EQ(5, last);
}

TEST_F(SharedDialogsTest, ReplaceQuestionAnswers)
{
    // With a single record neither "yes to all" nor Cancel is shown, yet IDCANCEL must still
    // answer 9.
    struct Case {
        bool several;
        int button;
        int answer;
    } cases[] = {
        {true, IDOK, 6}, {true, IDC_REPLACE_NO, 7}, {true, IDC_REPLACE_YES_TO_ALL, 8}, {true, IDCANCEL, 9},
        {false, IDOK, 6}, {false, IDC_REPLACE_NO, 7}, {false, IDCANCEL, 9},
    };
    for (const Case& c : cases) {
        guitest::InitHook hook([&](CDialog* d) {
            EXPECT_EQ(c.several, Visible(d, IDC_REPLACE_YES_TO_ALL));
            EXPECT_EQ(c.several, Visible(d, IDCANCEL));
            EXPECT_TRUE(Visible(d, IDOK));
            EXPECT_TRUE(Visible(d, IDC_REPLACE_NO));
            EXPECT_EQ("", Text(d->m_hWnd));
            guitest::Click(*d, c.button);
        });
        CReplaceRecordDlg dlg(c.several);
        EXPECT_EQ(c.answer, dlg.DoModal()) << c.several << ' ' << c.button;
    }
    // Esc (the dialog manager's IDCANCEL without a button) and the close box.
    guitest::InitHook hook([&](CDialog* d) { SendMessageA(d->m_hWnd, WM_COMMAND, IDCANCEL, 0); });
    CReplaceRecordDlg single(false);
    EXPECT_EQ(9, single.DoModal());
}

TEST_F(SharedDialogsTest, ConversionRate)
{
    guitest::InitHook hook([&](CDialog* d) {
        HWND edit = Item(d, IDC_RATE);
        std::string one = Text(edit);
        // Stops the hook before substr could throw on a short text. The six characters are 1, a
        // separator and four decimals; the separator itself is not compared, so the check does not
        // depend on which one is used.
        ASSERT_EQ(6u, one.size());
        EXPECT_EQ('1', one[0]);
        EXPECT_EQ("0000", one.substr(2));
        EXPECT_TRUE(Enabled(d, IDOK));
        guitest::Retype(edit, "0");
        EXPECT_FALSE(Enabled(d, IDOK));
        guitest::Click(*d, IDOK);   // a rate of 0 cannot be confirmed
        guitest::Retype(edit, "0.0001");
        EXPECT_TRUE(Enabled(d, IDOK));
        guitest::Click(*d, IDOK);
    });
    int64_t rate = 0;
    EXPECT_TRUE(AskConversionRate(rate));
    // The rate counts ten-thousandths, so 0.0001, the smallest step with four decimals, comes back
    // as 1.
    EXPECT_EQ(1, rate);
}

TEST_F(SharedDialogsTest, ConversionRateCancel)
{
    guitest::InitHook hook([&](CDialog* d) { guitest::Click(*d, IDCANCEL); });
    // A value the dialog would not produce by itself, so that any write on cancel shows up.
    int64_t rate = 777;
    EXPECT_FALSE(AskConversionRate(rate));
    EXPECT_EQ(777, rate);
}

}  // namespace
