/*
 * Checks the list control against a real list view window, from item data through sorting and row
 * exchange to painting. The fixture puts a fresh two-column report list on a dialog and subclasses
 * it, so calls on m_list and messages to its window reach the same rows. The tests load rows, act
 * on them through m_list, then read texts, item data and selection back to see that a row moves as
 * a whole. The last test shows the dialog and reads pixels from the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/win/GridListCtrl.h"
#include "resources/SharedDialogs.h"
#include "tests/records/win/GuiTest.h"

namespace {

class GridListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Window classes must be registered before any window uses them, here the list view
        // created below. Later calls return at once.
        guitest::InitControls();
        ASSERT_TRUE(m_host.Create(IDD_RECORD_ATTRIBUTES));
        // The template's own list and tabs are hidden so that they do not share the area with the
        // list under test.
        ShowWindow(GetDlgItem(m_host.m_hWnd, IDC_ATTR_LIST), SW_HIDE);
        ShowWindow(GetDlgItem(m_host.m_hWnd, IDC_ATTR_TABS), SW_HIDE);
        // Without LVS_SHOWSELALWAYS a list view drops its selection highlight when it loses the
        // focus, and the colour test needs it then.
        HWND list = CreateWindowExA(0, WC_LISTVIEWA, "",
                                    WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS,
                                    10, 10, 300, 250, m_host.m_hWnd, reinterpret_cast<HMENU>(7000),
                                    GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(list != nullptr);
        ASSERT_TRUE(m_list.SubclassWindow(list));
        ASSERT_EQ(0, m_list.InsertColumn(0, "A", LVCFMT_LEFT, 80));
        ASSERT_EQ(1, m_list.InsertColumn(1, "B", LVCFMT_LEFT, 80));
    }
    // Runs before the fixture's members are destroyed, so the rows go while m_list is still
    // attached to its window.
    void TearDown() override { m_list.DeleteAllItems(); }

    // Replaces all rows. Row i gets item data 100 + i, which still names its starting place after
    // a sort or an exchange. A failed ASSERT here leaves only Fill, not the test that called it.
    void Fill(const std::vector<std::pair<std::string, std::string>>& rows)
    {
        m_list.DeleteAllItems();
        for (size_t i = 0; i < rows.size(); ++i) {
            int row = m_list.InsertItem(LVIF_TEXT | LVIF_PARAM, static_cast<int>(i), rows[i].first.c_str(), 0, 0,
                                        0, static_cast<LPARAM>(100 + i));
            ASSERT_EQ(static_cast<int>(i), row);
            m_list.SetItemText(row, 1, rows[i].second.c_str());
        }
    }
    std::vector<std::string> Column(int c)
    {
        std::vector<std::string> out;
        for (int r = 0; r < m_list.GetItemCount(); ++r)
            out.push_back(m_list.GetItemText(r, c).str());
        return out;
    }
    // Asks the window itself for lParam instead of going through m_list.GetItem, which reports the
    // caller's value. A failed read gives 0, as item starts zeroed.
    LPARAM RawData(int row)
    {
        LVITEMA item = {};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        SendMessageA(m_list.m_hWnd, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        return item.lParam;
    }

    // Declared before m_list, so it is destroyed after it: members go in reverse order.
    CDialog m_host{IDD_RECORD_ATTRIBUTES};
    CGridListCtrl m_list;
};

using Texts = std::vector<std::string>;

TEST_F(GridListTest, ItemDataIsTheCallers)
{
    int row = m_list.InsertItem(LVIF_TEXT | LVIF_PARAM, 0, "a", 0, 0, 0, 1234);
    ASSERT_EQ(0, row);
    ASSERT_EQ(1, m_list.InsertItem(1, "b"));
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = 0;
    ASSERT_TRUE(m_list.GetItem(&item));
    EXPECT_EQ(1234, item.lParam);
    EXPECT_TRUE(item.mask & LVIF_PARAM);
    item = {};
    item.mask = LVIF_PARAM | LVIF_TEXT;
    item.iItem = 1;
    char buf[16];
    item.pszText = buf;
    item.cchTextMax = sizeof buf;
    ASSERT_TRUE(m_list.GetItem(&item));
    // Row 1 was inserted without item data: it reads as 0 and LVIF_PARAM is gone from the returned
    // mask, while row 0 kept the bit.
    EXPECT_EQ(0, item.lParam);
    EXPECT_EQ(static_cast<UINT>(LVIF_TEXT), item.mask);
    EXPECT_STREQ("b", buf);

    const LPARAM raw = RawData(0);
    // The caller's value becomes 99 but the window's lParam must stay as it was, so the two are
    // separate values.
    EXPECT_TRUE(m_list.SetItem(0, 0, LVIF_PARAM, nullptr, 0, 0, 0, 99));
    EXPECT_EQ(raw, RawData(0));
    EXPECT_EQ(99u, m_list.GetItemData(0));
    EXPECT_TRUE(m_list.SetItemData(1, 7));
    EXPECT_EQ(7u, m_list.GetItemData(1));

    // Bad row indexes are refused.
    item = {};
    item.mask = LVIF_PARAM;
    item.iItem = 5;
    EXPECT_FALSE(m_list.GetItem(&item));
    EXPECT_FALSE(m_list.SetItem(5, 0, LVIF_PARAM, nullptr, 0, 0, 0, 1));
    EXPECT_FALSE(m_list.SetItem(-1, 0, LVIF_TEXT, "x", 0, 0, 0, 0));
    // Two rows exist, so index 2 is the first one past the end.
    EXPECT_FALSE(m_list.DeleteItem(2));
    EXPECT_FALSE(m_list.DeleteItem(-1));
    EXPECT_EQ(0u, m_list.GetItemData(9));
    EXPECT_TRUE(m_list.DeleteItem(0));
    EXPECT_EQ(1, m_list.GetItemCount());
    // The former row 1 moves up to index 0 and brings its 7 along.
    EXPECT_EQ(7u, m_list.GetItemData(0));
    EXPECT_TRUE(m_list.DeleteAllItems());
    EXPECT_EQ(0, m_list.GetItemCount());
}

// Each kind is shown by an order that tells it apart: "100" precedes "9" as text (kind 0) but
// follows "10" as a number (kind 2). Kind 4 puts -1 after 3, as an unsigned comparison would.
TEST_F(GridListTest, SortKinds)
{
    struct Case {
        int kind;
        Texts in, out;
    } cases[] = {
        {0, {"10", "9", "100"}, {"10", "100", "9"}},
        {2, {"10", "9", "100"}, {"9", "10", "100"}},
        {1, {"1.5", "1.25", "-2"}, {"-2", "1.25", "1.5"}},
        {4, {"-1", "3", "0"}, {"0", "3", "-1"}},
        {0, {"beta", "Alpha", "gamma"}, {"Alpha", "beta", "gamma"}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, std::string>> rows;
        for (const auto& t : c.in)
            rows.push_back({t, ""});
        Fill(rows);
        EXPECT_TRUE(m_list.SortByType(0, c.kind, -1, false, true, 0, -1)) << c.kind;
        EXPECT_EQ(c.out, Column(0)) << c.kind;
    }
    // Refused in turn: an unknown kind, a column past the last (only 0 and 1 exist), a range of a
    // single row, and a range ending at row 3 when the last case left rows 0 to 2.
    EXPECT_FALSE(m_list.SortByType(0, 6, -1, false, true, 0, -1));
    EXPECT_FALSE(m_list.SortByType(2, 0, -1, false, true, 0, -1));
    EXPECT_FALSE(m_list.SortByType(0, 0, -1, false, true, 1, 1));
    EXPECT_FALSE(m_list.SortByType(0, 0, -1, false, true, 0, 3));
}

TEST_F(GridListTest, TiesBySecondColumnAndRowsMoveWhole)
{
    Fill({{"x", "3"}, {"y", "1"}, {"x", "10"}, {"x", "2"}, {"y", "0"}});
    // Row 2 ("x", "10") selected; item data 100 + original row.
    m_list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    std::vector<int> progress;
    m_list.SetSortProgress([&](int placed) { progress.push_back(placed); });
    ASSERT_TRUE(m_list.SortByType(0, 0, 1, true, true, 0, -1));
    // The callback refers to the local vector, and m_list outlives this test body, so it is taken
    // off once the sort is done.
    m_list.SetSortProgress(nullptr);
    EXPECT_EQ((Texts{"x", "x", "x", "y", "y"}), Column(0));
    // The second column decides among equal first texts and is compared as numbers: 2, 3, 10,
    // where text order would give 10, 2, 3.
    EXPECT_EQ((Texts{"2", "3", "10", "0", "1"}), Column(1));
    // The first row is now ("x", "2"), which was filled as row 3, hence 103.
    EXPECT_EQ((std::vector<DWORD_PTR>{103, 100, 102, 104, 101}),
              (std::vector<DWORD_PTR>{m_list.GetItemData(0), m_list.GetItemData(1), m_list.GetItemData(2),
                                      m_list.GetItemData(3), m_list.GetItemData(4)}));
    EXPECT_EQ(static_cast<UINT>(LVIS_SELECTED), m_list.GetItemState(2, LVIS_SELECTED));
    EXPECT_EQ(1, m_list.GetSelectedCount());
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(5, progress.back());

    // Descending order turns both keys round, so the ties run 10, 3, 2 as well.
    ASSERT_TRUE(m_list.SortByType(0, 0, 1, true, false, 0, -1));
    EXPECT_EQ((Texts{"y", "y", "x", "x", "x"}), Column(0));
    EXPECT_EQ((Texts{"1", "0", "10", "3", "2"}), Column(1));
}

// MoveItem swaps two rows and shifts none between them: after 0 and 3 change places, b and c stay
// put. Text, item data and selection travel together, and moving a row onto itself succeeds
// without change.
TEST_F(GridListTest, MoveItemExchangesRows)
{
    Fill({{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}});
    m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(m_list.MoveItem(3, 3));
    EXPECT_EQ((Texts{"a", "b", "c", "d"}), Column(0));
    EXPECT_TRUE(m_list.MoveItem(0, 3));
    EXPECT_EQ((Texts{"d", "b", "c", "a"}), Column(0));
    EXPECT_EQ((Texts{"4", "2", "3", "1"}), Column(1));
    EXPECT_EQ(103u, m_list.GetItemData(0));
    EXPECT_EQ(100u, m_list.GetItemData(3));
    EXPECT_EQ(0u, m_list.GetItemState(0, LVIS_SELECTED));
    EXPECT_EQ(static_cast<UINT>(LVIS_SELECTED), m_list.GetItemState(3, LVIS_SELECTED));
    EXPECT_FALSE(m_list.MoveItem(0, 4));
    EXPECT_FALSE(m_list.MoveItem(-1, 0));
}

TEST_F(GridListTest, SelectedRowsKeepTheirColoursWithoutFocus)
{
    const COLORREF selBk = RGB(160, 210, 210);
    m_list.SetSelBkColor(selBk);
    m_list.SetSelTextColor(RGB(0, 0, 0));
    Fill({{"aaaaaa", "1"}, {"bbbbbb", "2"}, {"cccccc", "3"}});
    m_list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    // GetPixel reads what is on the screen, so the dialog has to be visible and the list painted
    // before the colours are taken.
    m_host.ShowWindow(SW_SHOW);
    SetFocus(GetDlgItem(m_host.m_hWnd, IDOK));   // the list has no focus
    RedrawWindow(m_list.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    guitest::Pump();
    RECT r1, r0;
    // LVM_GETITEMRECT takes the wanted part of the item in the left field and then overwrites the
    // whole rectangle.
    r1.left = LVIR_BOUNDS;
    r0.left = LVIR_BOUNDS;
    ASSERT_TRUE(SendMessageA(m_list.m_hWnd, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r1)));
    ASSERT_TRUE(SendMessageA(m_list.m_hWnd, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r0)));
    HDC dc = GetDC(m_list.m_hWnd);
    // A point in the second column's cell, right of its short text.
    COLORREF selected = GetPixel(dc, 150, (r1.top + r1.bottom) / 2);
    // Both columns are 80 pixels wide, so x = 150 lies in the second one, about 70 pixels into its
    // cell. Row 0 is not selected and must differ from the selection colour.
    COLORREF plain = GetPixel(dc, 150, (r0.top + r0.bottom) / 2);
    ReleaseDC(m_list.m_hWnd, dc);
    EXPECT_EQ(selBk, selected);
    EXPECT_NE(selBk, plain);
    EXPECT_EQ(static_cast<UINT>(LVIS_SELECTED), m_list.GetItemState(1, LVIS_SELECTED));
    m_host.ShowWindow(SW_HIDE);
}

}  // namespace
