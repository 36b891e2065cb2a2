// The fiscal core parameters' dialog and the master currency settings'
// dialog on real windows, opened as the program opens a new table's editor:
// the pages and what a store takes from them, the limits' scale, the paper
// and rate lists, hidden controls; and their pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "params/FiscCore/FiscCoreSet.h"
#include "params/FiscCore/win/FiscCoreDlg.h"
#include "records/Language.h"
#include "resources/ParamFiscCore.h"
#include "tests/params/win/SetDialogFixture.h"

using guitest::Text;

namespace {

// An eight-byte member as GetMember answers it.
int64_t Answered(CRecord& r, uint16_t id)
{
    // The buffer holds raw bytes, so the number is copied out in the machine's own byte order. The
    // length check comes first because the copy takes eight bytes whatever length was reported.
    CMemberValueBuf v;
    int64_t got = 0;
    EXPECT_EQ(RC_OK, r.GetMember(id, &v));
    EXPECT_EQ(8, v.length);
    memcpy(&got, v.data, sizeof got);
    return got;
}

// Opening is left to each test: m_core is null until OpenCore has run, and PageItem, PageChecked
// and SwitchTo go through it. The language scope is a member, so it is in force before any dialog
// is built, and the tests can compare English texts.
class FiscCoreDlgTest : public SetDialogTest {
protected:
    void OpenCore()
    {
        // Open leaves the dialog in m_dlg as its base type. The cast gives null if the module
        // registered for this table type builds another class of dialog, so it also checks the
        // registration.
        Open(TT_FISC_CORE, &RegisterFiscCoreModule);
        m_core = dynamic_cast<CFiscCoreDlg*>(m_dlg);
        ASSERT_NE(nullptr, m_core);
    }
    // Controls belong to their page's own window, not to the outer dialog, so they are looked up
    // there. This works for hidden pages too: the tests read the limits while the secondary
    // currency page is the one shown.
    HWND PageItem(int page, int id) { return GetDlgItem(m_core->GetPage(page)->PageDialog().m_hWnd, id); }
    bool PageChecked(int page, int id) { return SendMessageA(PageItem(page, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // With nothing selected the list answers CB_ERR, which is -1; the tests compare with -1 for a
    // value that is not set.
    static int Selected(HWND list) { return static_cast<int>(SendMessageA(list, CB_GETCURSEL, 0, 0)); }
    // CB_SETCURSEL sends the parent no selection notice, so a test changes just the list's state,
    // and the dialog finds the new item when it stores.
    static void Select(HWND list, int item) { SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(item), 0); }
    static std::string ListItem(HWND list, int item)
    {
        // CB_GETLBTEXT is not told the size of the buffer, so the buffer must be longer than the
        // longest item. Starting empty makes a missing item come back as an empty string.
        char text[128] = "";
        SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text));
        return text;
    }
    static int Count(HWND list) { return static_cast<int>(SendMessageA(list, CB_GETCOUNT, 0, 0)); }
    // A click on the tab, as the user changes pages.
    void SwitchTo(int index)
    {
        // A fatal failure inside ClickTab would end that helper alone; the wrapper makes it end
        // SwitchTo as well, before the active page is compared.
        HWND tabs = GetDlgItem(m_core->m_hWnd, IDC_FCP_TABS);
        ASSERT_NO_FATAL_FAILURE(setdialogtest::ClickTab(tabs, index));
        ASSERT_EQ(index, m_core->GetActivePage());
    }

    CFiscCoreDlg* m_core = nullptr;
    setdialogtest::LanguageScope m_language{0};
};

// The values are page indexes as GetPage and the tab control count them, so their order must stay
// that of the tabs.
enum Page { kSecondary, kVarious, kHardware, kLimits, kFormat };

TEST_F(FiscCoreDlgTest, ANewTableShowsItsPagesWithTheDefaults)
{
    OpenCore();
    ASSERT_EQ(5, m_core->GetPageCount());
    const char* tabs[] = {"Secondary currency", "Various", "Hardware", "Reports & Limits", "Format"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tabs[i], m_core->GetTabCtrl().GetItemText(i).str());
    EXPECT_EQ(kSecondary, m_core->GetActivePage());
    EXPECT_TRUE(IsWindowVisible(m_core->GetPage(kSecondary)->PageDialog().m_hWnd));
    EXPECT_TRUE(PageChecked(kSecondary, IDC_FCP_SEC_ACTIVE));
    EXPECT_EQ("0.0900", Text(PageItem(kSecondary, IDC_FCP_EXCHANGE_RATE)));
    EXPECT_EQ("0", Text(PageItem(kSecondary, IDC_FCP_RATE_EXPONENT)));
    EXPECT_EQ("EUR", Text(PageItem(kSecondary, IDC_FCP_SEC_CURRENCY_TEXT)));
    EXPECT_TRUE(PageChecked(kSecondary, IDC_FCP_SEC_BEHIND));
    // The rate format list is hidden; 255 (not set) leaves it disabled and empty.
    HWND format = PageItem(kSecondary, IDC_FCP_RATE_FORMAT);
    // Hidden and disabled are separate states here: a format that is set enables the list, as
    // RateFormatListFollowsTheFormat checks. The two items are there even when none is selected.
    EXPECT_FALSE(IsWindowVisible(format));
    EXPECT_FALSE(IsWindowEnabled(format));
    EXPECT_EQ(-1, Selected(format));
    EXPECT_EQ(2, Count(format));
    // The limits at their maxima.
    struct Limit {
        int control;
        const char* text;
    } limits[] = {{IDC_FCP_LIMIT_QUANTITY, "100000.000"},     {IDC_FCP_LIMIT_UNIT_PRICE, "1000000000.00"},
                  {IDC_FCP_LIMIT_PLU_TOTAL, "1000000000.00"},  {IDC_FCP_LIMIT_SALE, "10000000000.00"},
                  {IDC_FCP_LIMIT_DAILY, "10000000000.00"},     {IDC_FCP_LIMIT_GT, "4500000000000.00"}};
    // The limits page has not been shown yet, so this also checks that opening fills every page
    // and not just the active one.
    for (const Limit& l : limits)
        EXPECT_EQ(l.text, Text(PageItem(kLimits, l.control))) << l.control;
    EXPECT_EQ(4, Selected(PageItem(kLimits, IDC_FCP_REPORT_DECIMALS)));
    EXPECT_EQ(1, Selected(PageItem(kFormat, IDC_FCP_DATE_FORMAT)));
    EXPECT_EQ(0, Selected(PageItem(kVarious, IDC_FCP_NEGATIVE_SALE)));
    // The pictures of the five pages.
    const char* names[] = {"secondary-currency", "various", "hardware", "limits", "format"};
    // A page has to be the active one to appear in the picture, so each is clicked first. The
    // names stand in page order, as the tab texts above do.
    for (int i = 0; i < 5; ++i) {
        SwitchTo(i);
        Picture((std::string("fiscal-core-") + names[i] + "-set-dialog.bmp").c_str());
    }
}

// The record keeps these limits in ten-thousandths, while the quantity shows three decimals and
// the amounts two; the rest is cut, not rounded. So 123456789 is 12345.6789 and shows as
// 12345.678, 1234567891 shows as 123456.78, and 99 as 0.00.
TEST_F(FiscCoreDlgTest, LimitsAreShownScaledAndAnUntouchedLimitStaysExact)
{
    OpenCore();
    Record().SetNumber(FCP_LIMIT_QUANTITY, 123456789);        // a last digit the field cannot show
    Record().SetNumber(FCP_LIMIT_UNIT_PRICE, 1234567891);     // two such digits
    Record().SetNumber(FCP_LIMIT_GT, 99);
    // The record was changed after the dialog had opened, so Show must bring the new numbers to
    // the pages before they are read.
    Show();
    SwitchTo(kLimits);
    EXPECT_EQ("12345.678", Text(PageItem(kLimits, IDC_FCP_LIMIT_QUANTITY)));
    EXPECT_EQ("123456.78", Text(PageItem(kLimits, IDC_FCP_LIMIT_UNIT_PRICE)));
    EXPECT_EQ("0.00", Text(PageItem(kLimits, IDC_FCP_LIMIT_GT)));
    guitest::MessageBoxes boxes;
    // Two limits are retyped and the others left alone. Reading every field back would turn 0.00
    // into 0 and lose the 99, so the store must leave a limit alone when its field was not edited.
    guitest::Retype(PageItem(kLimits, IDC_FCP_LIMIT_SALE), "50.00");
    guitest::Retype(PageItem(kLimits, IDC_FCP_LIMIT_QUANTITY), "50.000");
    Close();
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(500000, Record().Number(FCP_LIMIT_QUANTITY));
    // The quantity has two scales: 50.000 is kept as 500000, but GetMember answers 5000000. Both
    // are checked, since a change to one scale alone would not show in the other.
    EXPECT_EQ(5000000, Answered(Record(), FCP_LIMIT_QUANTITY)) << "ten times the kept value";
    EXPECT_EQ(500000, Record().Number(FCP_LIMIT_SALE));
    EXPECT_EQ(1234567891, Record().Number(FCP_LIMIT_UNIT_PRICE)) << "untouched: exact";
    EXPECT_EQ(99, Record().Number(FCP_LIMIT_GT)) << "untouched: exact";
    // This is the default again: 1000000000.00 times 10000.
    EXPECT_EQ(10000000000000, Record().Number(FCP_LIMIT_PLU_TOTAL));
}

TEST_F(FiscCoreDlgTest, HardwareListsFollowTheirValues)
{
    OpenCore();
    HWND heads = PageItem(kHardware, IDC_FCP_HEAD_RESISTANCE);
    HWND papers = PageItem(kHardware, IDC_FCP_PAPER_TYPE);
    // A new table's head resistance matches no item, which leaves the list disabled and without a
    // selection until the record gets a value from the list.
    EXPECT_FALSE(IsWindowEnabled(heads));
    EXPECT_EQ(-1, Selected(heads));
    Record().SetNumber(FCP_HEAD_RESISTANCE, 6);
    Record().SetNumber(FCP_PAPER_TYPE, 5);
    Show();
    ASSERT_EQ(6, Count(heads));
    EXPECT_EQ("1", ListItem(heads, 0));
    EXPECT_EQ("6", ListItem(heads, 5));
    // Both hardware lists count their values from 1, so item = value - 1: resistance 6 selects
    // item 5.
    EXPECT_EQ(5, Selected(heads));
    EXPECT_TRUE(IsWindowEnabled(heads));
    // Paper type 5 is not among the four named types, so a fifth item is added that shows the
    // number. The unknown value can then be selected and is not silently replaced by a known one.
    ASSERT_EQ(5, Count(papers));
    EXPECT_EQ("TF50KS-E2C - normal", ListItem(papers, 0));
    EXPECT_EQ("Unknown type (5)", ListItem(papers, 4));
    EXPECT_EQ(4, Selected(papers));
    EXPECT_FALSE(IsWindowEnabled(PageItem(kHardware, IDC_FCP_CHARS_PER_LINE)));
    SwitchTo(kHardware);
    // Item 1 of the papers is stored as 2, by the same shift. The non-fiscal character list has no
    // shift, and its item 3 is stored as 3.
    Select(papers, 1);
    Select(PageItem(kHardware, IDC_FCP_NON_FISCAL_CHAR), 3);
    Close();
    EXPECT_EQ(2, Record().Number(FCP_PAPER_TYPE));
    EXPECT_EQ(6, Record().Number(FCP_HEAD_RESISTANCE));
    EXPECT_EQ(3, Record().Number(FCP_NON_FISCAL_CHAR));
}

// List 1237 of the various page edits the negative sale rule; the hidden
// printing mode lists are exchanged like the others.
TEST_F(FiscCoreDlgTest, VariousPageStoresTheNegativeSaleRuleAndItsHiddenLists)
{
    OpenCore();
    Record().SetNumber(FCP_TRAINING_PRINTING, 4);
    Show();
    HWND training = PageItem(kVarious, IDC_FCP_TRAINING_PRINTING);
    EXPECT_FALSE(IsWindowVisible(training));
    EXPECT_EQ(4, Selected(training));
    // Close stores the shown page, so the various page must be active. A control hidden on that
    // page is still stored, unlike the controls of a page that is itself hidden.
    SwitchTo(kVarious);
    Select(PageItem(kVarious, IDC_FCP_NEGATIVE_SALE), 2);
    Select(training, 2);
    guitest::Retype(PageItem(kVarious, IDC_FCP_DAILY_REPORT), "24");
    Close();
    EXPECT_EQ(2, Record().Number(FCP_NEGATIVE_SALE));
    EXPECT_EQ(2, Record().Number(FCP_TRAINING_PRINTING));
    EXPECT_EQ(24, Record().Number(FCP_DAILY_REPORT));
}

// Only the shown page is stored: a hidden page that would refuse its input
// blocks nothing and changes nothing.
TEST_F(FiscCoreDlgTest, OnlyTheShownPageIsStored)
{
    OpenCore();
    SwitchTo(kFormat);
    // The text is put in after the switch, when its page is already hidden. SetWindowText is not
    // held back by an edit's typing limit, so the overlong text really gets into the field.
    SetWindowTextA(PageItem(kSecondary, IDC_FCP_SEC_CURRENCY_TEXT), "TOOLONG");
    SendMessageA(PageItem(kFormat, IDC_FCP_PRINT_TIME), BM_SETCHECK, BST_CHECKED, 0);
    guitest::MessageBoxes boxes;
    // StoreRecord answers 1 when the page was stored and 0 when it was refused.
    EXPECT_EQ(1, m_core->StoreRecord());
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(1, Record().Number(FCP_PRINT_TIME));
    EXPECT_EQ("EUR", Record().Text(FCP_SEC_CURRENCY_TEXT));
    // Shown, the same text is refused and nothing of the page is stored.
    SwitchTo(kSecondary);
    // The text is set again after the switch, so the check does not depend on what showing the
    // page does to the earlier one.
    SetWindowTextA(PageItem(kSecondary, IDC_FCP_SEC_CURRENCY_TEXT), "TOOLONG");
    // This change would be valid alone. That the record still holds 1 afterwards shows that one
    // refused field holds back the whole page.
    SendMessageA(PageItem(kSecondary, IDC_FCP_SEC_ACTIVE), BM_SETCHECK, BST_UNCHECKED, 0);
    EXPECT_EQ(0, m_core->StoreRecord());
    EXPECT_FALSE(boxes.boxes.empty());
    EXPECT_EQ(1, Record().Number(FCP_SEC_ACTIVE));
    EXPECT_EQ("EUR", Record().Text(FCP_SEC_CURRENCY_TEXT));
}

TEST_F(FiscCoreDlgTest, RateFormatListFollowsTheFormat)
{
    OpenCore();
    Record().SetNumber(FCP_RATE_FORMAT, 1);
    Show();
    HWND format = PageItem(kSecondary, IDC_FCP_RATE_FORMAT);
    EXPECT_TRUE(IsWindowEnabled(format));
    EXPECT_EQ(1, Selected(format));
    EXPECT_EQ("1 Sec. Currency = rate Main Currency", ListItem(format, 0));
    EXPECT_EQ("1 Main Currency = rate Sec. Currency", ListItem(format, 1));
    Select(format, 0);
    Close();
    EXPECT_EQ(0, Record().Number(FCP_RATE_FORMAT));
    // 255 has no item of its own and shows as no selection. The store must turn that back into
    // 255, and not into the number of an item.
    Record().SetNumber(FCP_RATE_FORMAT, 255);
    Show();
    EXPECT_EQ(-1, Selected(format));
    Close();
    EXPECT_EQ(255, Record().Number(FCP_RATE_FORMAT));
}

// The master currency dialog: its own template, the password masked,
// hidden and disabled; password and print side written back as loaded.
TEST_F(FiscCoreDlgTest, MasterCurrencyDialogKeepsThePasswordAndPrintSideAsLoaded)
{
    Open(TT_MASTER_CURRENCY, &RegisterFiscCoreModule);
    ASSERT_NE(nullptr, dynamic_cast<CMasterCurrDlg*>(m_dlg));
    Record().SetText(FCP_PASSWORD, "TYPED");
    Record().SetNumber(FCP_PRINT_SIDE, 1);
    Show();
    HWND password = Item(IDC_FCP_PASSWORD);
    EXPECT_FALSE(IsWindowVisible(password));
    EXPECT_FALSE(IsWindowEnabled(password));
    EXPECT_NE(0, GetWindowLongA(password, GWL_STYLE) & ES_PASSWORD);
    EXPECT_FALSE(IsWindowVisible(Item(IDC_FCP_SIDE_LEFT)));
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_FCP_SIDE_BOTH)));
    EXPECT_EQ(1, SendMessageA(Item(IDC_FCP_TEXT_IN_FRONT), BM_GETCHECK, 0, 0));
    EXPECT_EQ("$", Text(Item(IDC_FCP_CURRENCY_TEXT)));
    EXPECT_EQ(2, Selected(Item(IDC_FCP_PRICE_DECIMALS)));
    Picture("master-currency-set-dialog.bmp");
    Select(Item(IDC_FCP_TAX_ROUNDING), 3);
    // BM_SETCHECK changes one button and leaves its neighbours alone, so the old choice is cleared
    // by hand to leave exactly one position on.
    SendMessageA(Item(IDC_FCP_TEXT_IN_FRONT), BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessageA(Item(IDC_FCP_TEXT_NONE), BM_SETCHECK, BST_CHECKED, 0);
    SetWindowTextA(Item(IDC_FCP_CURRENCY_TEXT), "CZK");
    Close();
    EXPECT_EQ(3, Record().Number(FCP_TAX_ROUNDING));
    EXPECT_EQ(2, Record().Number(FCP_TEXT_POSITION));
    EXPECT_EQ("CZK", Record().Text(FCP_CURRENCY_TEXT));
    EXPECT_EQ("TYPED", Record().Text(FCP_PASSWORD));
    EXPECT_EQ(1, Record().Number(FCP_PRINT_SIDE));
    // A currency text over three characters is refused.
    guitest::MessageBoxes boxes;
    // Four characters put in past the typing limit, so it is the store that has to refuse them;
    // the CZK of the earlier Close must remain.
    SetWindowTextA(Item(IDC_FCP_CURRENCY_TEXT), "EURO");
    EXPECT_EQ(0, m_dlg->StoreRecord());
    EXPECT_FALSE(boxes.boxes.empty());
    EXPECT_EQ("CZK", Record().Text(FCP_CURRENCY_TEXT));
}

} // namespace
