// The Czech module's tables are the program's own rows with exactly the
// module's differences, and its exports answer only for the types they
// replace.
#include <gtest/gtest.h>

#include <vector>

#include "records/TableTypes.h"
#include "records/Translation.h"
#include "translation/CzechMenuItems.h"
#include "translation/CzechTables.h"

namespace {

bool SameRow(const MenuItemRow& a, const MenuItemRow& b)
{
    return a.kind == b.kind && a.captionId == b.captionId && a.type == b.type && a.reserved == b.reserved;
}

std::vector<MenuItemRow> UntilEnd(const MenuItemRow* rows)
{
    std::vector<MenuItemRow> out;
    for (int i = 0; i < kMaxModuleMenuRows && rows[i].kind != MENU_KIND_END; ++i)
        out.push_back(rows[i]);
    return out;
}

}  // namespace

TEST(CzechMenuItems, BuiltInRowsWithJournalFlagsInsteadOfReregistration)
{
    // Expected: the program's rows in their order, 221 left out, 155 (caption
    // 3018, a service item) just before 220.
    std::vector<MenuItemRow> expected;
    int count = 0;
    const MenuItemDefRow* builtIn = GetBuiltInMenuItems(&count);
    for (int i = 0; i < count; ++i) {
        if (builtIn[i].type == TT_ID_REREGISTER)
            continue;
        if (builtIn[i].type == TT_MASTER_CURRENCY)
            expected.push_back({MENU_KIND_SERVICE, 3018, TT_JOURNAL_PARAM, 0});
        expected.push_back({builtIn[i].kind, builtIn[i].captionId, builtIn[i].type, 0});
    }

    std::vector<MenuItemRow> rows = UntilEnd(czech::GetMenuItems());
    ASSERT_EQ(rows.size(), 28u);
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_TRUE(SameRow(rows[i], expected[i])) << "row " << i + 1;

    // The end row follows the 28th: kind 2, every other field 0.
    const MenuItemRow& end = czech::GetMenuItems()[28];
    EXPECT_TRUE(SameRow(end, MenuItemRow{MENU_KIND_END, 0, 0, 0}));
}

TEST(CzechMenuItems, RowsAsTheRegisterVariantNamesThem)
{
    const MenuItemRow* rows = czech::GetMenuItems();
    struct Case {
        int row;   // 1-based
        uint32_t kind;
        uint32_t caption;
        uint16_t type;
    };
    const Case cases[] = {
        {1, MENU_KIND_DATA, 3000, 0},      {16, MENU_KIND_DATA, 3015, 15},
        {17, MENU_KIND_DATA, 3019, 152},   {18, MENU_KIND_DATA, 3020, 153},
        {19, MENU_KIND_DATA, 3017, 150},   {20, MENU_KIND_SERVICE, 3016, 151},
        {21, MENU_KIND_SERVICE, 3022, 157}, {22, MENU_KIND_SERVICE, 3023, 158},
        {23, MENU_KIND_SERVICE, 3021, 156}, {24, MENU_KIND_SERVICE, 3025, 160},
        {25, MENU_KIND_SERVICE, 3027, 154}, {26, MENU_KIND_SERVICE, 3024, 159},
        {27, MENU_KIND_SERVICE, 3018, 155}, {28, MENU_KIND_SERVICE, 3028, 220},
    };
    for (const Case& c : cases) {
        const MenuItemRow& r = rows[c.row - 1];
        EXPECT_TRUE(SameRow(r, MenuItemRow{c.kind, c.caption, c.type, 0})) << "row " << c.row;
    }
    for (int i = 0; i < 28; ++i)
        EXPECT_NE(rows[i].type, TT_ID_REREGISTER) << "row " << i + 1;
}

TEST(CzechMenuItems, ProgramTakesTheModulesListUnfiltered)
{
    // Bound as the program binds the export: every row, whatever the language.
    BindTranslationExports(nullptr, nullptr, &czech::GetMenuItems);
    MenuItemList list = GetMenuItems();
    BindTranslationExports(nullptr, nullptr, nullptr);
    ASSERT_TRUE(list);
    std::vector<MenuItemRow> rows = UntilEnd(list.get());
    ASSERT_EQ(rows.size(), 28u);
    EXPECT_EQ(rows[26].type, TT_JOURNAL_PARAM);
    EXPECT_TRUE(SameRow(list[28], MenuItemRow{MENU_KIND_END, 0, 0, 0}));
}

TEST(CzechExports, TypesTheModuleDoesNotReplaceLeaveTheOutputsUntouched)
{
    struct Case {
        int type;
        int flag;
    };
    // 212 with flag 0 is the request's own two-row table, never replaced.
    const Case cases[] = {{TT_PLU, 0}, {TT_ID_REREGISTER, 1}, {212, 0}, {TT_JOURNAL_PARAM, 0}, {-1, 1}};
    for (const Case& c : cases) {
        uint16_t count = 77;
        EcrAttrRow* attrs = reinterpret_cast<EcrAttrRow*>(&count);
        int kind = 55;
        int setId = 66;
        EXPECT_FALSE(czech::GetEcrAttributes(c.type, c.flag, &count, &attrs, &kind, &setId)) << c.type;
        EXPECT_EQ(count, 77);
        EXPECT_EQ(attrs, reinterpret_cast<EcrAttrRow*>(&count));
        EXPECT_EQ(kind, 55);
        EXPECT_EQ(setId, 66);
    }
    // Member rows: the identification numbers and the others keep theirs.
    for (int type : {int(TT_PLU), 157, int(TT_JOURNAL_PARAM)}) {
        uint16_t count = 77;
        FieldDefRow* members = reinterpret_cast<FieldDefRow*>(&count);
        EXPECT_FALSE(czech::GetRecordMembers(type, &count, &members)) << type;
        EXPECT_EQ(count, 77);
        EXPECT_EQ(members, reinterpret_cast<FieldDefRow*>(&count));
    }
}
