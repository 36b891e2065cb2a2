// The tax rates' dialog on a real window: the levels as the record holds
// them, what a Close writes, and the password and print side, which show
// only what was typed and chosen in the dialog, never the record's.
#include "params/TaxLevels/TaxLevelsSet.h"
#include "params/TaxLevels/win/TaxLevelsDlg.h"
#include "records/Language.h"
#include "resources/ParamTaxLevels.h"
#include "tests/params/win/SetDialogFixture.h"

#include <string>

using guitest::Text;

namespace {

// The control ids of one tax level's row in the dialog.
struct LevelControls {
    int rate, flag, count, type;
};
// The index is the level number that TaxRate and TaxOption take, so the order of the rows matters:
// row 0 is the N level and row 2 pairs IDC_TAX_RATE_2 with TaxRate(2).
const LevelControls kLevels[kTaxLevels] = {
    {IDC_TAX_RATE_N, IDC_TAX_FLAG_N, IDC_TAX_COUNT_N, IDC_TAX_TYPE_N},
    {IDC_TAX_RATE_1, IDC_TAX_FLAG_1, IDC_TAX_COUNT_1, IDC_TAX_TYPE_1},
    {IDC_TAX_RATE_2, IDC_TAX_FLAG_2, IDC_TAX_COUNT_2, IDC_TAX_TYPE_2},
    {IDC_TAX_RATE_3, IDC_TAX_FLAG_3, IDC_TAX_COUNT_3, IDC_TAX_TYPE_3},
    {IDC_TAX_RATE_4, IDC_TAX_FLAG_4, IDC_TAX_COUNT_4, IDC_TAX_TYPE_4},
    {IDC_TAX_RATE_5, IDC_TAX_FLAG_5, IDC_TAX_COUNT_5, IDC_TAX_TYPE_5},
    {IDC_TAX_RATE_6, IDC_TAX_FLAG_6, IDC_TAX_COUNT_6, IDC_TAX_TYPE_6},
};

class TaxLevelsDlgTest : public SetDialogTest {
protected:
    void SetUp() override
    {
        Open(TT_TAX, &RegisterTaxLevelsModule);
    }
    // Gives CB_ERR (-1) when the list has no item chosen, which the test of unknown option bytes
    // relies on.
    LRESULT Selected(int id) { return SendMessageA(Item(id), CB_GETCURSEL, 0, 0); }
    // CB_GETLBTEXT takes no buffer size, so an item's text must stay within 63 characters and the
    // terminator. The buffer starts empty, so an index the list refuses gives "".
    std::string ItemText(int id, int i)
    {
        char buf[64] = "";
        SendMessageA(Item(id), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        return buf;
    }
    // As a member it is built before SetUp runs and destroyed after TearDown, so the language is
    // set before the dialog opens; the English texts expected below depend on it.
    setdialogtest::LanguageScope m_language{0};
};

TEST_F(TaxLevelsDlgTest, NewSetShowsTheLevelsAnEmptyMaskedPasswordAndBothSides)
{
    // Only the start of the caption is compared; what follows the title is left open.
    EXPECT_EQ("Tax rates", Text(m_dlg->m_hWnd).substr(0, 9));
    const char* rates[] = {"0.00", "10.00", "23.00", "100.00", "100.00", "100.00", "100.00"};
    for (int k = 0; k < kTaxLevels; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(rates[k], Text(Item(kLevels[k].rate)));
        EXPECT_EQ(0, Selected(kLevels[k].flag));
        EXPECT_EQ(0, Selected(kLevels[k].count));
        // Only level N starts as non-taxable, item 1 of its type list.
        EXPECT_EQ(k == 0 ? 1 : 0, Selected(kLevels[k].type));
        ASSERT_EQ(2, SendMessageA(Item(kLevels[k].flag), CB_GETCOUNT, 0, 0));
        EXPECT_EQ("VAT", ItemText(kLevels[k].flag, 0));
        EXPECT_EQ("TAX", ItemText(kLevels[k].flag, 1));
        EXPECT_EQ("at the end of receipt", ItemText(kLevels[k].count, 1));
        // \x96 is the en dash of the Windows-1252 code page; the escape ends at the "t", which is
        // no hex digit.
        EXPECT_EQ("non\x96taxable tax level", ItemText(kLevels[k].type, 1));
    }
    EXPECT_EQ("", Text(Item(IDC_TAX_PASSWORD)));
    EXPECT_NE(0, GetWindowLongA(Item(IDC_TAX_PASSWORD), GWL_STYLE) & ES_PASSWORD) << "typed characters masked";
    EXPECT_TRUE(Checked(IDC_TAX_BOTH_SIDES));
    EXPECT_FALSE(Checked(IDC_TAX_LEFT_SIDE));
    EXPECT_EQ("Close", Text(Item(IDOK)));
    EXPECT_FALSE(IsWindowVisible(Item(IDCANCEL)));
}

TEST_F(TaxLevelsDlgTest, CloseWritesRatesOptionsPasswordAndSide)
{
    guitest::Retype(Item(IDC_TAX_RATE_2), "12.50");
    // CB_SETCURSEL sends the dialog no CBN_SELCHANGE, so the choice reaches the record only if
    // Close reads the list itself.
    SendMessageA(Item(IDC_TAX_FLAG_6), CB_SETCURSEL, 1, 0);
    SendMessageA(Item(IDC_TAX_COUNT_3), CB_SETCURSEL, 1, 0);
    SendMessageA(Item(IDC_TAX_TYPE_1), CB_SETCURSEL, 1, 0);
    guitest::Type(Item(IDC_TAX_PASSWORD), "4321");
    // BM_SETCHECK does not clear the other radio button of a group as a click would, so both are
    // set by hand.
    SendMessageA(Item(IDC_TAX_BOTH_SIDES), BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessageA(Item(IDC_TAX_LEFT_SIDE), BM_SETCHECK, BST_CHECKED, 0);
    Close();
    // Rates are held in hundredths: "12.50" becomes 1250.
    EXPECT_EQ(1250, Record().Number(TaxRate(2)));
    EXPECT_EQ(1000, Record().Number(TaxRate(1))) << "an untouched rate stays";
    // The second argument of TaxOption picks the list: 0 the flag, 1 the count, 2 the type.
    EXPECT_EQ(1, Record().Number(TaxOption(6, 0)));
    EXPECT_EQ(1, Record().Number(TaxOption(3, 1)));
    EXPECT_EQ(1, Record().Number(TaxOption(1, 2)));
    EXPECT_EQ("4321", Record().Text(TAX_PASSWORD));
    EXPECT_EQ(1, Record().Number(TAX_PRINT_SIDE));
}

// A password held in the record is never shown; after a load (a file, a
// reception) the dialog still shows what was typed and chosen before.
TEST_F(TaxLevelsDlgTest, PasswordAndSideKeepWhatWasTypedAcrossLoads)
{
    Record().SetText(TAX_PASSWORD, "fromfile");
    Record().SetNumber(TAX_PRINT_SIDE, 1);
    Show();
    EXPECT_EQ("", Text(Item(IDC_TAX_PASSWORD)));
    EXPECT_TRUE(Checked(IDC_TAX_BOTH_SIDES));

    guitest::Type(Item(IDC_TAX_PASSWORD), "typed");
    SendMessageA(Item(IDC_TAX_BOTH_SIDES), BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessageA(Item(IDC_TAX_LEFT_SIDE), BM_SETCHECK, BST_CHECKED, 0);
    // Password and side now both differ from what the dialog shows, so a reload from the record
    // would be noticed.
    Record().SetText(TAX_PASSWORD, "received");
    Record().SetNumber(TAX_PRINT_SIDE, 0);
    Record().SetNumber(TaxRate(1), 1900);
    Show();
    EXPECT_EQ("19.00", Text(Item(IDC_TAX_RATE_1))) << "the levels are loaded";
    EXPECT_EQ("typed", Text(Item(IDC_TAX_PASSWORD)));
    EXPECT_TRUE(Checked(IDC_TAX_LEFT_SIDE));
    Close();
    EXPECT_EQ("typed", Record().Text(TAX_PASSWORD));
    EXPECT_EQ(1, Record().Number(TAX_PRINT_SIDE));
}

// An option byte no item stands for shows no item and is kept.
TEST_F(TaxLevelsDlgTest, OptionWithoutItemShowsNothingAndIsKept)
{
    // The flag list has two items, 0 and 1, so 5 is past its end.
    Record().SetNumber(TaxOption(2, 0), 5);
    Record().SetNumber(TaxOption(4, 2), 255);
    Show();
    EXPECT_EQ(CB_ERR, Selected(IDC_TAX_FLAG_2));
    EXPECT_EQ(CB_ERR, Selected(IDC_TAX_TYPE_4));
    Close();
    // Close must not store the empty selection's -1, or a default 0, over the byte.
    EXPECT_EQ(5, Record().Number(TaxOption(2, 0)));
    EXPECT_EQ(255, Record().Number(TaxOption(4, 2)));
}

TEST_F(TaxLevelsDlgTest, Picture)
{
    Record().SetNumber(TaxRate(1), 2100);
    Record().SetNumber(TaxOption(2, 0), 1);
    Show();
    guitest::Type(Item(IDC_TAX_PASSWORD), "1234");
    m_dlg->SetCaption("*noname*.tax", true);
    Picture("tax-levels-set-dialog.bmp");
}

}  // namespace
