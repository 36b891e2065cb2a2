// The electronic-journal flags' dialog on a real window: which check boxes
// show and which are enabled as boxes are clicked, tabs change and records
// load, and what a Close writes (hidden and disabled boxes included).
#include "params/JournalFlags/JournalFlagsSet.h"
#include "params/JournalFlags/win/JournalFlagsDlg.h"
#include "resources/ParamJournalFlags.h"
#include "tests/params/win/SetDialogFixture.h"

#include <string>
#include <vector>

using guitest::Text;

namespace {

// The group check box and the detail check boxes of each tab.
struct TabBoxes {
    // Checking this box enables the details. It is shown and hidden together with them, as its tab
    // is selected.
    int group;
    std::vector<int> details;
};
// The rows stand in tab order, since ExpectTabShown uses a row's index as the tab's index.
const TabBoxes kTabs[] = {
    {IDC_JFL_FLAG_12,
     {IDC_JFL_FLAG_17, IDC_JFL_FLAG_18, IDC_JFL_FLAG_19, IDC_JFL_FLAG_20, IDC_JFL_FLAG_21, IDC_JFL_FLAG_22,
      IDC_JFL_FLAG_23, IDC_JFL_FLAG_24, IDC_JFL_FLAG_25, IDC_JFL_FLAG_26, IDC_JFL_FLAG_27, IDC_JFL_FLAG_28}},
    {IDC_JFL_FLAG_13, {IDC_JFL_FLAG_29, IDC_JFL_FLAG_30, IDC_JFL_FLAG_31, IDC_JFL_FLAG_32, IDC_JFL_FLAG_33}},
    {IDC_JFL_FLAG_14, {IDC_JFL_FLAG_34, IDC_JFL_FLAG_35, IDC_JFL_FLAG_36, IDC_JFL_FLAG_37, IDC_JFL_FLAG_38}},
    {IDC_JFL_FLAG_15, {IDC_JFL_FLAG_39, IDC_JFL_FLAG_40, IDC_JFL_FLAG_41, IDC_JFL_FLAG_42}},
    {IDC_JFL_FLAG_16,
     {IDC_JFL_FLAG_43, IDC_JFL_FLAG_44, IDC_JFL_FLAG_45, IDC_JFL_FLAG_46, IDC_JFL_FLAG_47, IDC_JFL_FLAG_48,
      IDC_JFL_FLAG_49, IDC_JFL_FLAG_50, IDC_JFL_FLAG_51, IDC_JFL_FLAG_52, IDC_JFL_FLAG_53, IDC_JFL_FLAG_54,
      IDC_JFL_FLAG_55}},
};
// These controls show whatever the flags say.
const int kTop[] = {IDC_JFL_LINE_LENGTH, IDC_JFL_OCCUPANCY, IDC_JFL_FLAG_2, IDC_JFL_FLAG_3, IDC_JFL_FLAG_5};
// These show exactly while the binary journal box, IDC_JFL_FLAG_2, is checked. The tab control and
// its groups are not listed, because they need the receipt box, IDC_JFL_FLAG_6, as well.
const int kBinaryOnly[] = {IDC_JFL_FLAG_6,  IDC_JFL_FLAG_7,  IDC_JFL_FLAG_8,       IDC_JFL_FLAG_9,
                           IDC_JFL_FLAG_10, IDC_JFL_FLAG_11, IDC_JFL_BINARY_GROUP, IDC_JFL_Z_GROUP};

class JournalFlagsDlgTest : public SetDialogTest {
protected:
    void SetUp() override { Open(TT_JOURNAL_PARAM, &RegisterJournalFlagsModule); }
    bool Visible(int id) { return IsWindowVisible(Item(id)) != FALSE; }
    bool Enabled(int id) { return IsWindowEnabled(Item(id)) != FALSE; }
    // A click on a check box, as the user gives it.
    void ClickBox(int id) { SendMessageA(Item(id), BM_CLICK, 0, 0); }
    void SwitchTo(int index)
    {
        // Here the boxes are controls of the dialog itself and not of page windows, so Item finds
        // them on every tab, and the selection is read from the tab control.
        HWND tabs = Item(IDC_JFL_TABS);
        ASSERT_NO_FATAL_FAILURE(setdialogtest::ClickTab(tabs, index));
        ASSERT_EQ(index, SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
    }
    // Only the selected tab's boxes show (none: -1).
    void ExpectTabShown(int shown)
    {
        // Every tab is checked, not just the shown one, so a box left over from the tab before is
        // found. With -1 no index matches and all must be hidden.
        for (int t = 0; t < 5; ++t) {
            EXPECT_EQ(t == shown, Visible(kTabs[t].group)) << "tab " << t;
            for (int id : kTabs[t].details)
                EXPECT_EQ(t == shown, Visible(id)) << "tab " << t << " box " << id;
        }
    }
};

TEST_F(JournalFlagsDlgTest, NewSetShowsOnlyTheTopAndClicksUncoverTheRest)
{
    EXPECT_EQ("Electronic journal parameters", Text(m_dlg->m_hWnd).substr(0, 29));
    EXPECT_EQ("21", Text(Item(IDC_JFL_LINE_LENGTH)));
    EXPECT_TRUE(GetWindowLongA(Item(IDC_JFL_LINE_LENGTH), GWL_STYLE) & ES_READONLY);
    EXPECT_EQ("80.00", Text(Item(IDC_JFL_OCCUPANCY)));
    for (int id : kTop)
        EXPECT_TRUE(Visible(id)) << id;
    // The flags of a new set are off here, so everything that depends on the binary journal box
    // starts hidden.
    for (int id : kBinaryOnly)
        EXPECT_FALSE(Visible(id)) << id;
    EXPECT_FALSE(Visible(IDC_JFL_TABS));
    ExpectTabShown(-1);
    EXPECT_EQ("Close", Text(Item(IDOK)));
    EXPECT_FALSE(Visible(IDCANCEL));

    ClickBox(IDC_JFL_FLAG_2);   // store binary journal
    for (int id : kBinaryOnly)
        EXPECT_TRUE(Visible(id)) << id;
    // One of the two conditions is not enough: the binary journal is on, but the receipt is still
    // off.
    EXPECT_FALSE(Visible(IDC_JFL_TABS));
    ExpectTabShown(-1);
    ClickBox(IDC_JFL_FLAG_6);   // receipt
    EXPECT_TRUE(Visible(IDC_JFL_TABS));
    const char* tabs[] = {"bill items", "payments info", "taxes info", "customers info", "financial records"};
    HWND tabCtrl = Item(IDC_JFL_TABS);
    ASSERT_EQ(5, SendMessageA(tabCtrl, TCM_GETITEMCOUNT, 0, 0));
    for (int t = 0; t < 5; ++t)
        EXPECT_EQ(tabs[t], setdialogtest::TabText(tabCtrl, t));
    ExpectTabShown(0);
    // Every group's details start disabled (their group boxes are off).
    for (int id : kTabs[0].details)
        EXPECT_FALSE(Enabled(id)) << id;

    // The order jumps about so that tabs are entered from different neighbours, and it ends on the
    // first tab, where it began.
    for (int t : {3, 1, 4, 2, 0}) {
        SwitchTo(t);
        ExpectTabShown(t);
    }
    ClickBox(IDC_JFL_FLAG_6);   // receipt off: the tab control and the groups go
    EXPECT_FALSE(Visible(IDC_JFL_TABS));
    ExpectTabShown(-1);
    EXPECT_TRUE(Visible(IDC_JFL_FLAG_7));
    // The receipt is checked again before the binary journal goes off, so the tabs must now
    // disappear because of the binary box alone, with the receipt box still on.
    ClickBox(IDC_JFL_FLAG_6);
    ClickBox(IDC_JFL_FLAG_2);   // binary off: everything below the top goes
    for (int id : kBinaryOnly)
        EXPECT_FALSE(Visible(id)) << id;
    EXPECT_FALSE(Visible(IDC_JFL_TABS));
    ExpectTabShown(-1);
}

// A group's box enables its details; unchecking keeps their values, which
// are stored as they stand (hidden ones too).
TEST_F(JournalFlagsDlgTest, GroupBoxesEnableTheirDetailsThatKeepTheirValues)
{
    // Both conditions for the tabs and the first group's box are set in the record, so the details
    // are visible and enabled right after Show.
    Record().SetNumber(JFL_STORE_BINARY, 1);
    Record().SetNumber(JFL_RECEIPT, 1);
    Record().SetNumber(JFL_GROUP_BILL_ITEMS, 1);
    // Sets members 17, 20, 23 and 26 and leaves the others of the group at 0. The mixed pattern
    // would show a store that clears the group or fills it.
    for (uint16_t m = 17; m <= 28; m += 3)
        Record().SetNumber(m, 1);
    Record().SetNumber(44, 1);   // financial detail, on a hidden tab
    Show();
    for (int id : kTabs[0].details)
        EXPECT_TRUE(Enabled(id)) << id;
    ClickBox(IDC_JFL_FLAG_12);
    for (int id : kTabs[0].details)
        EXPECT_FALSE(Enabled(id)) << id;
    // Disabling must not touch the check mark, or turning a group off and on again would lose the
    // user's choices.
    EXPECT_TRUE(Checked(IDC_JFL_FLAG_17));
    // BM_CLICK works on a hidden control too. The enabling rule has to follow the group's box
    // whichever tab is selected.
    ClickBox(IDC_JFL_FLAG_16);   // a group on a hidden tab still answers
    EXPECT_TRUE(Enabled(IDC_JFL_FLAG_44));
    Close();
    EXPECT_EQ(0, Record().Number(JFL_GROUP_BILL_ITEMS));
    EXPECT_EQ(1, Record().Number(JFL_GROUP_FINANCIAL));
    // The same pattern is expected back: 17, 20, 23 and 26 leave no remainder and must be 1, the
    // rest 0, although the group is now off and its details disabled.
    for (uint16_t m = 17; m <= 28; ++m)
        EXPECT_EQ((m - 17) % 3 == 0 ? 1 : 0, Record().Number(m)) << m;
    EXPECT_EQ(1, Record().Number(44));
}

// A loaded record shows its dependent boxes at once.
TEST_F(JournalFlagsDlgTest, LoadingAppliesTheRules)
{
    // No box is clicked in this test, so the rules must be applied by the loading itself and not
    // just by the click handling.
    Record().SetNumber(JFL_STORE_BINARY, 1);
    Record().SetNumber(JFL_RECEIPT, 1);
    Record().SetNumber(JFL_GROUP_BILL_ITEMS, 1);
    Show();
    for (int id : kBinaryOnly)
        EXPECT_TRUE(Visible(id)) << id;
    EXPECT_TRUE(Visible(IDC_JFL_TABS));
    ExpectTabShown(0);
    EXPECT_TRUE(Enabled(IDC_JFL_FLAG_17));
    // Flag 29 belongs to the second group, whose box is off: each group rules its own details
    // only.
    EXPECT_FALSE(Enabled(IDC_JFL_FLAG_29));
    Record().SetNumber(JFL_RECEIPT, 0);
    Show();
    EXPECT_FALSE(Visible(IDC_JFL_TABS));
    ExpectTabShown(-1);
    EXPECT_TRUE(Visible(IDC_JFL_FLAG_7));
    Record().SetNumber(JFL_STORE_BINARY, 0);
    // The receipt is on but the binary journal is off. The binary box decides first, so the tab
    // control must stay hidden.
    Record().SetNumber(JFL_RECEIPT, 1);
    Show();
    for (int id : kBinaryOnly)
        EXPECT_FALSE(Visible(id)) << id;
    EXPECT_FALSE(Visible(IDC_JFL_TABS));
}

TEST_F(JournalFlagsDlgTest, FlagAboveTwoShowsUncheckedAndIsWrittenBackZero)
{
    // 7 is neither off nor on for a check box. It shows as unchecked, so a Close writes 0 even
    // though the user changed nothing. The valid 1 set beside it must survive the same Close.
    Record().SetNumber(JFL_STORE_TRAINING, 7);
    Record().SetNumber(JFL_Z_DAILY, 1);
    Record().SetNumber(JFL_LAST_DETAIL, 3);
    Show();
    EXPECT_FALSE(Checked(IDC_JFL_FLAG_5));
    Close();
    EXPECT_EQ(0, Record().Number(JFL_STORE_TRAINING));
    EXPECT_EQ(1, Record().Number(JFL_Z_DAILY));
    EXPECT_EQ(0, Record().Number(JFL_LAST_DETAIL));
}

TEST_F(JournalFlagsDlgTest, OccupancyTakesTenToNinetyNinePercent)
{
    Record().SetNumber(JFL_LINE_LENGTH, 44);
    Show();
    EXPECT_EQ("44", Text(Item(IDC_JFL_LINE_LENGTH)));
    // The occupancy is kept in hundredths of a percent: 55.5 becomes 5550. The read-only line
    // length goes through the same store and keeps its 44.
    guitest::Retype(Item(IDC_JFL_OCCUPANCY), "55.5");
    Close();
    EXPECT_EQ(5550, Record().Number(JFL_OCCUPANCY));
    EXPECT_EQ(44, Record().Number(JFL_LINE_LENGTH));
}

TEST_F(JournalFlagsDlgTest, Pictures)
{
    Record().SetNumber(JFL_STORE_BINARY, 1);
    Record().SetNumber(JFL_RECEIPT, 1);
    // Three of the five groups are on, so the pictures show tabs with enabled details as well as
    // tabs with disabled ones.
    for (uint16_t m : {JFL_GROUP_BILL_ITEMS, JFL_GROUP_TAXES, JFL_GROUP_FINANCIAL})
        Record().SetNumber(m, 1);
    // The checked details lie in the groups that are on: 17, 20 and 23 on the first tab, 35 and 37
    // on the third, 44, 50 and 55 on the fifth.
    for (uint16_t m : {17, 20, 23, 35, 37, 44, 50, 55})
        Record().SetNumber(m, 1);
    Show();
    m_dlg->SetCaption("*noname*.jfl", true);
    for (int t = 0; t < 5; ++t) {
        SwitchTo(t);
        // The file names count from 1 while the tabs count from 0.
        Picture(("journal-flags-set-dialog-" + std::to_string(t + 1) + ".bmp").c_str());
    }
}

}  // namespace
