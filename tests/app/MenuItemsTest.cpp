/*
 * Checks which menu list GetMenuItems returns: the built-in one, adjusted by language, or a copy
 * of the list supplied by a bound module export. The functions in the anonymous namespace play the
 * module and return a normal list, one without an end row, or null. The language and the bound
 * exports are globals, so the fixture resets them after each test. Lists are read up to their
 * MENU_KIND_END row.
 */
#include <gtest/gtest.h>

#include <vector>

#include "records/Language.h"
#include "records/Translation.h"

namespace {

// Restores the language and the bound exports after each test.
class MenuItemsTest : public ::testing::Test {
protected:
    // Runs even after a failed ASSERT, so a language or export left by one test can't change the
    // list the next one gets.
    void TearDown() override
    {
        g_nLanguage = 0;
        BindTranslationExports(nullptr, nullptr, nullptr);
    }
};

// Needs a non-null list with an end row, as the loop has no other bound. The rows are copied, so
// the result stays valid after the list is gone.
std::vector<MenuItemRow> UntilEnd(const MenuItemList& list)
{
    std::vector<MenuItemRow> rows;
    for (int i = 0; list[static_cast<size_t>(i)].kind != MENU_KIND_END; ++i)
        rows.push_back(list[static_cast<size_t>(i)]);
    return rows;
}

MenuItemRow g_moduleRows[] = {
    {MENU_KIND_DATA, 3000, 0, 0},
    {MENU_KIND_SERVICE, 3018, 155, 0},
    {MENU_KIND_END, 0, 0, 0},
    {MENU_KIND_DATA, 9999, 99, 0},   // after the end row: never copied
};
MenuItemRow* ModuleMenuItems() { return g_moduleRows; }

// The ten rows beyond the limit keep a slightly overlong copy inside the array, where it shows up
// as a wrong count.
MenuItemRow g_unended[kMaxModuleMenuRows + 10];
MenuItemRow* UnendedMenuItems() { return g_unended; }

MenuItemRow* NoMenuItems() { return nullptr; }

}  // namespace

TEST_F(MenuItemsTest, BuiltInListForEnglishHas28Rows)
{
    g_nLanguage = 0;
    MenuItemList list = GetMenuItems();
    ASSERT_TRUE(list);
    std::vector<MenuItemRow> rows = UntilEnd(list);
    // ASSERT stops the test here, because the lines below index up to row 27.
    ASSERT_EQ(rows.size(), 28u);
    EXPECT_EQ(rows[0].captionId, 3000u);
    EXPECT_EQ(rows[16].type, 152);
    EXPECT_EQ(rows[18].type, 150);
    EXPECT_EQ(rows[18].kind, MENU_KIND_DATA);
    EXPECT_EQ(rows[19].kind, MENU_KIND_SERVICE);
    EXPECT_EQ(rows[27].type, 221);
    int data = 0;
    for (const MenuItemRow& r : rows)
        data += r.kind == MENU_KIND_DATA;
    EXPECT_EQ(data, 19);
    // Rows 28 and 29 are both end rows, so the built-in list must hold at least 30 rows.
    for (int i = 28; i < 30; ++i)
        EXPECT_EQ(list[static_cast<size_t>(i)].kind, MENU_KIND_END);
}

TEST_F(MenuItemsTest, RomanianListHasNoReregistration)
{
    g_nLanguage = 4;
    std::vector<MenuItemRow> rows = UntilEnd(GetMenuItems());
    // One row fewer than the English list: the row of type 221 is left out.
    ASSERT_EQ(rows.size(), 27u);
    for (const MenuItemRow& r : rows)
        EXPECT_NE(r.type, 221);
}

TEST_F(MenuItemsTest, CzechWithoutTheExportUsesTheBuiltInList)
{
    g_nLanguage = 2;
    EXPECT_EQ(UntilEnd(GetMenuItems()).size(), 28u);
}

TEST_F(MenuItemsTest, ModuleListIsCopiedUpToItsEndRow)
{
    g_nLanguage = 2;
    BindTranslationExports(nullptr, nullptr, &ModuleMenuItems);
    MenuItemList list = GetMenuItems();
    ASSERT_TRUE(list);
    std::vector<MenuItemRow> rows = UntilEnd(list);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].type, 155);
    EXPECT_EQ(list[2].kind, MENU_KIND_END);
    // A copy: the module's rows stay untouched by the caller.
    list[0].captionId = 1;
    EXPECT_EQ(g_moduleRows[0].captionId, 3000u);
}

TEST_F(MenuItemsTest, ModuleListWithoutEndRowIsCut)
{
    for (MenuItemRow& r : g_unended)
        r = MenuItemRow{MENU_KIND_DATA, 3000, 0, 0};
    // The language stays at 0 here, so a bound export is used for English too.
    BindTranslationExports(nullptr, nullptr, &UnendedMenuItems);
    MenuItemList list = GetMenuItems();
    ASSERT_TRUE(list);
    // The end row found at index kMaxModuleMenuRows is added by the copy, which therefore needs
    // room for one row more than the limit.
    EXPECT_EQ(UntilEnd(list).size(), static_cast<size_t>(kMaxModuleMenuRows));
}

TEST_F(MenuItemsTest, ModuleAnsweringNoListLeavesTheBuiltInOne)
{
    // The export is bound but returns null, which must lead to the same fallback as no export.
    BindTranslationExports(nullptr, nullptr, &NoMenuItems);
    EXPECT_EQ(UntilEnd(GetMenuItems()).size(), 28u);
}

TEST_F(MenuItemsTest, UnboundWrappersAnswerFalse)
{
    // The starting values are arbitrary markers; finding 7 and 5 again shows that a wrapper
    // answering false left those outputs alone.
    uint16_t count = 7;
    FieldDefRow* rows = nullptr;
    EXPECT_FALSE(CallImportGetRecordMembers(212, &count, &rows));
    EXPECT_EQ(count, 7);
    EcrAttrRow* attrs = nullptr;
    int kind = 5, setId = 6;
    EXPECT_FALSE(CallImportGetEcrAttributes(157, 0, &count, &attrs, &kind, &setId));
    EXPECT_EQ(kind, 5);
    EXPECT_FALSE(IsMenuItemsExportBound());
}

TEST_F(MenuItemsTest, LanguageOutsideTheFlagsReadsEnglish)
{
    g_nLanguage = 9;
    EXPECT_EQ(UntilEnd(GetMenuItems()).size(), 28u);
}
