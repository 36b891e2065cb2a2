// The tabbed record dialog on a real window, over the LOG flags split
// across two test pages: a control-table page (where the LOG goes, as a
// number 0-2, and flags 1-3) and a page of its own controls (flags 4-6).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/win/DataExchange.h"
#include "params/LogFlags/LogFlagsSet.h"
#include "params/win/TabbedRecordDlg.h"
#include "tests/params/win/SetDialogFixture.h"
#include "tests/params/win/TabbedTestRes.h"
#include "tests/records/win/GuiTest.h"

using guitest::Text;

namespace {

constexpr ParamControl C = ParamControl::Check;

const ParamControlRow kWhereRows[] = {
    {IDC_TEST_WHERE, LFL_WHERE, ParamControl::Integer, 0, 2},
    {IDC_TEST_FLAG_1, 1, C},
    {IDC_TEST_FLAG_1 + 1, 2, C},
    {IDC_TEST_FLAG_1 + 2, 3, C},
};

class CFlagsPage : public CRecordPage {
public:
    CFlagsPage() : CRecordPage(IDD_TEST_PAGE_FLAGS) {}
    void DoDataExchange(CDataExchange* dx) override
    {
        for (int i = 0; i < 3; ++i)
            DDX_Check(dx, IDC_TEST_FLAG_1 + 3 + i, m_flags[i]);
    }
    void LoadPage(CRecord* record) override
    {
        for (int i = 0; i < 3; ++i)
            m_flags[i] = record->AsMemberRecord()->Number(static_cast<uint16_t>(4 + i)) == 1;
        UpdateData(FALSE);
    }
    void StorePage(CRecord* copy) override
    {
        for (int i = 0; i < 3; ++i)
            copy->AsMemberRecord()->SetNumber(static_cast<uint16_t>(4 + i), m_flags[i]);
    }

private:
    int m_flags[3] = {};
};

const POINT kPagePosition = {3, 22};

class CTestTabbedDlg : public CTabbedRecordDlg {
public:
    CTestTabbedDlg() : CTabbedRecordDlg(IDD_TEST_TABBED, IDC_TEST_TABS, kPagePosition)
    {
        AddPage(IDS_TEST_TAB_WHERE, m_where);
        AddPage(IDS_TEST_TAB_FLAGS, m_flags);
    }
    CParamSetPage m_where{IDD_TEST_PAGE_WHERE, kWhereRows};
    CFlagsPage m_flags;
};

class TabbedRecordDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        guitest::InitControls();
        m_table.reset(new CLogFlagsTable());
        m_dlg.reset(new CTestTabbedDlg());
        ASSERT_TRUE(m_dlg->Create());
    }
    void TearDown() override
    {
        m_dlg.reset();
        m_table.reset();
    }
    CMemberRecord& Record() { return *m_table->GetFirst(true)->AsMemberRecord(); }
    void Show() { m_dlg->ShowRecord(&Record()); }
    HWND Tabs() { return GetDlgItem(m_dlg->m_hWnd, IDC_TEST_TABS); }
    HWND Page(int index) { return m_dlg->GetPage(index)->PageDialog().m_hWnd; }
    HWND Where() { return GetDlgItem(Page(0), IDC_TEST_WHERE); }
    HWND Flag(int k) { return GetDlgItem(Page(k <= 3 ? 0 : 1), IDC_TEST_FLAG_1 + k - 1); }
    bool Checked(int k) { return SendMessageA(Flag(k), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void SetFlag(int k, bool on) { SendMessageA(Flag(k), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }
    // A click on the tab, as the user changes pages.
    void SwitchTo(int index)
    {
        ASSERT_NO_FATAL_FAILURE(setdialogtest::ClickTab(Tabs(), index));
        ASSERT_EQ(index, m_dlg->GetActivePage());
    }

    std::unique_ptr<CLogFlagsTable> m_table;
    std::unique_ptr<CTestTabbedDlg> m_dlg;
};

TEST_F(TabbedRecordDlgTest, PagesSitAtTheFixedPlaceAndTabZeroIsShown)
{
    Show();
    ASSERT_EQ(2, m_dlg->GetPageCount());
    EXPECT_EQ("Where", m_dlg->GetTabCtrl().GetItemText(0).str());
    EXPECT_EQ("Flags", m_dlg->GetTabCtrl().GetItemText(1).str());
    EXPECT_EQ(0, m_dlg->GetActivePage());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(nullptr, Page(i));
        EXPECT_EQ(Tabs(), GetParent(Page(i)));
        RECT r;
        GetWindowRect(Page(i), &r);
        MapWindowPoints(nullptr, Tabs(), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(kPagePosition.x, r.left);
        EXPECT_EQ(kPagePosition.y, r.top);
        // The size of its template: 200 x 70 dialog units.
        RECT units = {0, 0, 200, 70};
        MapDialogRect(Page(i), &units);
        EXPECT_EQ(units.right, r.right - r.left);
        EXPECT_EQ(units.bottom, r.bottom - r.top);
    }
    EXPECT_TRUE(IsWindowVisible(Page(0)));
    EXPECT_FALSE(IsWindowVisible(Page(1)));
    EXPECT_EQ("0", Text(Where()));
}

TEST_F(TabbedRecordDlgTest, SwitchingAfterARefusedInputDiscardsThatPagesInputs)
{
    Record().SetNumber(LFL_WHERE, 1);
    Record().SetNumber(1, 1);
    Show();
    guitest::Retype(Where(), "7");
    SetFlag(1, false);
    SetFlag(2, true);
    guitest::MessageBoxes boxes;
    SwitchTo(1);
    EXPECT_EQ(1u, boxes.boxes.size());   // the refusal of 7
    EXPECT_TRUE(IsWindowVisible(Page(1)));
    EXPECT_FALSE(IsWindowVisible(Page(0)));
    EXPECT_EQ(1, Record().Number(LFL_WHERE));
    EXPECT_EQ(1, Record().Number(1));
    EXPECT_EQ(0, Record().Number(2));
    SwitchTo(0);
    EXPECT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("1", Text(Where()));
    EXPECT_TRUE(Checked(1));
    EXPECT_FALSE(Checked(2));
}

TEST_F(TabbedRecordDlgTest, ValidChangesSurviveSwitchingAway)
{
    Show();
    guitest::MessageBoxes boxes;
    guitest::Retype(Where(), "2");
    SetFlag(3, true);
    SwitchTo(1);
    EXPECT_EQ(2, Record().Number(LFL_WHERE));
    EXPECT_EQ(1, Record().Number(3));
    EXPECT_FALSE(Checked(5));
    SetFlag(5, true);
    SwitchTo(0);
    EXPECT_EQ(1, Record().Number(5));
    EXPECT_EQ("2", Text(Where()));
    EXPECT_TRUE(Checked(3));
    SwitchTo(1);
    EXPECT_TRUE(Checked(5));
    EXPECT_TRUE(boxes.boxes.empty());
    // Close stores the shown page as well.
    SetFlag(6, true);
    guitest::Click(*m_dlg, IDOK);
    EXPECT_EQ(1, Record().Number(6));
    EXPECT_EQ(0, Record().Number(4));
}

// A store takes the shown page only: a hidden page keeps what it was
// loaded with even where its controls would change it (a check box cannot
// show 5), and an input a hidden page would refuse blocks nothing.
TEST_F(TabbedRecordDlgTest, OnlyTheShownPageIsStored)
{
    Show();
    SwitchTo(1);
    Record().SetNumber(3, 5);
    Show();   // reloads every page; the tab stays
    ASSERT_EQ(1, m_dlg->GetActivePage());
    EXPECT_FALSE(Checked(3));
    SetWindowTextA(Where(), "7");   // on the hidden page
    guitest::MessageBoxes boxes;
    SetFlag(5, true);
    EXPECT_EQ(1, m_dlg->StoreRecord());   // as the table's save and transmit store
    EXPECT_EQ(1, Record().Number(5));
    guitest::Click(*m_dlg, IDOK);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(5, Record().Number(3));
    EXPECT_EQ(0, Record().Number(LFL_WHERE));
    EXPECT_NE(Where(), GetFocus());
}

// One template serving two tabs, each page its own object with its own
// rows: flags 4-6 on the first, flags 7-9 through the same controls on the
// second.
const ParamControlRow kLowFlags[] = {
    {IDC_TEST_FLAG_1 + 3, 4, C}, {IDC_TEST_FLAG_1 + 4, 5, C}, {IDC_TEST_FLAG_1 + 5, 6, C}};
const ParamControlRow kHighFlags[] = {
    {IDC_TEST_FLAG_1 + 3, 7, C}, {IDC_TEST_FLAG_1 + 4, 8, C}, {IDC_TEST_FLAG_1 + 5, 9, C}};

class CTwinPagesDlg : public CTabbedRecordDlg {
public:
    CTwinPagesDlg() : CTabbedRecordDlg(IDD_TEST_TABBED, IDC_TEST_TABS, kPagePosition)
    {
        AddPage(IDS_TEST_TAB_WHERE, m_low);
        AddPage(IDS_TEST_TAB_FLAGS, m_high);
    }
    CParamSetPage m_low{IDD_TEST_PAGE_FLAGS, kLowFlags};
    CParamSetPage m_high{IDD_TEST_PAGE_FLAGS, kHighFlags};
};

TEST_F(TabbedRecordDlgTest, OneTemplateServesTwoTabsWithTheirOwnRows)
{
    CTwinPagesDlg twins;
    ASSERT_TRUE(twins.Create());
    Record().SetNumber(8, 1);
    twins.ShowRecord(&Record());
    auto flag = [&](int page, int k) {
        return GetDlgItem(twins.GetPage(page)->PageDialog().m_hWnd, IDC_TEST_FLAG_1 + k - 1);
    };
    EXPECT_NE(BST_CHECKED, SendMessageA(flag(0, 5), BM_GETCHECK, 0, 0));
    EXPECT_EQ(BST_CHECKED, SendMessageA(flag(1, 5), BM_GETCHECK, 0, 0));
    SendMessageA(flag(0, 4), BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(1, twins.StoreRecord());
    EXPECT_EQ(1, Record().Number(4));
    EXPECT_EQ(0, Record().Number(7));
    EXPECT_EQ(1, Record().Number(8));
    twins.DestroyWindow();
}

}  // namespace
