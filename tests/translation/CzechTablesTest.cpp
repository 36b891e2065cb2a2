// The Czech module's tables are the program's own rows with exactly the
// module's differences, and its exports answer only for the types they
// replace.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "records/MemberValue.h"
#include "records/TableTypes.h"
#include "params/IdNumbers/IdNumbersSet.h"
#include "tables/FinReport/FinReportTable.h"
#include "records/Translation.h"
#include "translation/CzechMenuItems.h"
#include "translation/CzechTables.h"

namespace {

// Compares field by field rather than as raw memory, so padding between the fields could never
// decide the result.
bool SameRow(const MenuItemRow& a, const MenuItemRow& b)
{
    return a.kind == b.kind && a.captionId == b.captionId && a.type == b.type && a.reserved == b.reserved;
}

// Copies the rows that stand before the end row, leaving the end row itself out. The bound is
// tested before the row is read, so a list that lacks its end row is cut off at kMaxModuleMenuRows
// and then fails the callers' check for 28 rows, instead of being read without limit.
std::vector<MenuItemRow> UntilEnd(const MenuItemRow* rows)
{
    std::vector<MenuItemRow> out;
    for (int i = 0; i < kMaxModuleMenuRows && rows[i].kind != MENU_KIND_END; ++i)
        out.push_back(rows[i]);
    return out;
}

}  // namespace

// The expected list is derived from the program's own rows, so the module must follow any change
// made there, apart from the two edits applied in the loop.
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
        // The extra row is pushed before the built-in row that triggers it. With 28 rows in all,
        // the journal row therefore lands at index 26 and the currency row at index 27.
        if (builtIn[i].type == TT_MASTER_CURRENCY)
            expected.push_back({MENU_KIND_SERVICE, 3018, TT_JOURNAL_PARAM, 0});
        expected.push_back({builtIn[i].kind, builtIn[i].captionId, builtIn[i].type, 0});
    }

    std::vector<MenuItemRow> rows = UntilEnd(czech::GetMenuItems());
    // The fixed count is needed beside the comparison with expected: if both lists lost the same
    // row, comparing them alone would still pass. Both checks are fatal because the loop below
    // indexes the two lists together.
    ASSERT_EQ(rows.size(), 28u);
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_TRUE(SameRow(rows[i], expected[i])) << "row " << i + 1;

    // The end row follows the 28th: kind 2, every other field 0.
    const MenuItemRow& end = czech::GetMenuItems()[28];
    EXPECT_TRUE(SameRow(end, MenuItemRow{MENU_KIND_END, 0, 0, 0}));
}

// These rows are written out as literals, unlike the derived list above, so a change that reaches
// the program's rows and the module's rows alike is still noticed.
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
        // Case rows count from 1 and the array from 0, so case 27 reads rows[26].
        const MenuItemRow& r = rows[c.row - 1];
        EXPECT_TRUE(SameRow(r, MenuItemRow{c.kind, c.caption, c.type, 0})) << "row " << c.row;
    }
    // Covers all 28 rows, including rows 2 to 15, which the cases above don't list.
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

// Each output starts with a marker value, so a refused call that still writes to one of them shows
// up as a changed marker. Returning false is not enough, because a caller may keep its own
// defaults in these variables.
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
        // The address of count serves only as a recognisable non-null pointer. It is compared
        // afterwards and never read through as a row.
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
    for (int type : {int(TT_PLU), 157, int(TT_JOURNAL_PARAM), int(TT_FIN_REPORT) + 1}) {
        uint16_t count = 77;
        FieldDefRow* members = reinterpret_cast<FieldDefRow*>(&count);
        EXPECT_FALSE(czech::GetRecordMembers(type, &count, &members)) << type;
        EXPECT_EQ(count, 77);
        EXPECT_EQ(members, reinterpret_cast<FieldDefRow*>(&count));
    }
}

namespace {

bool SameRow(const FieldDefRow& a, const FieldDefRow& b)
{
    return a.id == b.id && a.type == b.type && a.length == b.length && a.caption == b.caption && a.use == b.use &&
           a.extra == b.extra;
}

bool SameRow(const EcrAttrRow& a, const EcrAttrRow& b)
{
    return a.fieldId == b.fieldId && a.memberId == b.memberId && a.type == b.type && a.length == b.length &&
           a.use == b.use && a.display == b.display && a.print == b.print && a.transmit == b.transmit &&
           a.receive == b.receive && a.report == b.report;
}

}  // namespace

TEST(CzechFinReport, MembersAreTheProgramsWithTaxLevelsAToFAndThreeReturnRows)
{
    uint16_t count = 0;
    FieldDefRow* rows = nullptr;
    ASSERT_TRUE(czech::GetRecordMembers(TT_FIN_REPORT, &count, &rows));
    ASSERT_EQ(count, 106);
    ASSERT_NE(rows, nullptr);

    // The program's table as it stands without the module: its first 103 rows.
    std::vector<FieldDefRow> program = kFinReportMembers.DescriptorRows();
    // The program may have more than 103 rows; only the first 103 are compared, and the module's
    // own rows start at index 103.
    ASSERT_GE(program.size(), 103u);
    // The captions the module changes: row -> caption.
    std::map<int, uint32_t> renamed;
    // Each block is seven rows long and only its first six captions change. For i = 5 the rows are
    // 17, 24 and 31 with captions 4108, 4115 and 4122; rows 18, 25 and 32 are not entered in the
    // map and must equal the program's.
    for (int i = 0; i < 6; ++i) {
        renamed[12 + i] = 4103 + static_cast<uint32_t>(i);   // taxable A-F
        renamed[19 + i] = 4110 + static_cast<uint32_t>(i);   // net A-F
        renamed[26 + i] = 4117 + static_cast<uint32_t>(i);   // tax A-F
    }
    for (int i = 0; i < 103; ++i) {
        // Works on a copy with at most the caption replaced, so a renamed row must still match the
        // program in every other field.
        FieldDefRow want = program[static_cast<size_t>(i)];
        // The unary plus hands over a promoted copy instead of a reference to the field, so even a
        // byte-sized field would print as a number.
        EXPECT_EQ(+want.id, i);
        if (renamed.count(i))
            want.caption = renamed[i];
        EXPECT_TRUE(SameRow(rows[i], want)) << "row " << i << " caption " << +rows[i].caption;
    }
    // The seventh level's rows keep the program's captions.
    EXPECT_EQ(+rows[18].caption, +program[18].caption);
    EXPECT_EQ(+rows[25].caption, +program[25].caption);
    EXPECT_EQ(+rows[12].caption, 4103u);
    EXPECT_EQ(+rows[31].caption, 4122u);

    const FieldDefRow added[] = {
        {103, MT_AMOUNT, 8, 4100, 1, 0},
        {104, MT_QUANTITY, 8, 4101, 1, 0},
        {105, MT_AMOUNT, 8, 4102, 1, 0},
    };
    // The id doubles as the index, so this checks both that the row is in its place and that it
    // carries the right id.
    for (const FieldDefRow& a : added)
        EXPECT_TRUE(SameRow(rows[a.id], a)) << "row " << a.id;
}

TEST(CzechFinReport, ResultRowsAreTheProgramsWithThreeRowsSwitchedOn)
{
    uint16_t count = 0;
    EcrAttrRow* rows = nullptr;
    int kind = 0, setId = 0;
    ASSERT_TRUE(czech::GetEcrAttributes(TT_FIN_REPORT, 1, &count, &rows, &kind, &setId));
    ASSERT_EQ(count, 106);
    EXPECT_EQ(kind, 2);     // a register function
    EXPECT_EQ(setId, 12);

    int programCount = 0;
    const EcrAttrRow* program = GetFinReportRows(true, &programCount);
    ASSERT_EQ(programCount, 106);
    // Row 75 pairs 75 with 103, the first member the module adds, while rows 104 and 105 pair with
    // their own numbers.
    const std::map<int, EcrAttrRow> on = {
        {75, {75, 103, 0, 8, 1, 1, 1, 1, 1, 1}},
        {104, {104, 104, 0, 8, 1, 1, 1, 1, 1, 1}},
        {105, {105, 105, 1, 8, 1, 1, 1, 1, 1, 1}},
    };
    for (int i = 0; i < 106; ++i) {
        auto it = on.find(i);
        if (it == on.end()) {
            EXPECT_TRUE(SameRow(rows[i], program[i])) << "row " << i;
        } else {
            // Without this check the test would also pass if the program had the row on already,
            // and the module's change would be unproven.
            EXPECT_EQ(+program[i].use, 0u) << "the program's row " << i << " is off";
            EXPECT_TRUE(SameRow(rows[i], it->second)) << "row " << i;
        }
    }
    // Any other report flag answers the same rows.
    EcrAttrRow* again = nullptr;
    EXPECT_TRUE(czech::GetEcrAttributes(TT_FIN_REPORT, 7, &count, &again, &kind, &setId));
    // Compares addresses, not contents: both flags must yield the very same table rather than an
    // equal copy.
    EXPECT_EQ(again, rows);
}

TEST(CzechIdNumbers, AttributeRowsAreTheProgramsWithTenRowsReceivedOnly)
{
    std::vector<EcrAttrRow> program = BuildParamRows(kIdNumbersMembers, kIdNumbersSpans, 2);
    ASSERT_EQ(program.size(), 18u);
    // Both flags must give the same result, unlike the report, whose rows are expected only for a
    // non-zero flag.
    for (int flag : {0, 1}) {
        uint16_t count = 0;
        EcrAttrRow* rows = nullptr;
        // setId starts at 77 as a marker, because for this type the call succeeds and fills kind
        // but must leave setId alone.
        int kind = 0, setId = 77;
        ASSERT_TRUE(czech::GetEcrAttributes(TT_ID_NUMBERS, flag, &count, &rows, &kind, &setId));
        ASSERT_EQ(count, 18);
        EXPECT_EQ(kind, 1);      // a parameter set
        EXPECT_EQ(setId, 77);    // untouched
        for (int i = 0; i < 18; ++i) {
            EcrAttrRow want = program[static_cast<size_t>(i)];
            // Index 2 plus indexes 9 to 17 make the ten rows. Field ids at the checked ends are
            // 203 for index 2 and 218 for index 17.
            const bool receivedOnly = i == 2 || i >= 9;
            if (receivedOnly) {
                EXPECT_EQ(+want.transmit, ATTR_LOCKED_ON) << "the program's row " << i;
                want.transmit = ATTR_LOCKED_OFF;
            }
            EXPECT_TRUE(SameRow(rows[i], want)) << "row " << i << " field " << +rows[i].fieldId;
        }
        // Numbers 1 and 2 are received only in both.
        EXPECT_EQ(+rows[0].transmit, ATTR_LOCKED_OFF);
        EXPECT_EQ(+rows[1].transmit, ATTR_LOCKED_OFF);
        EXPECT_EQ(+rows[2].fieldId, 203);
        EXPECT_EQ(+rows[17].fieldId, 218);
    }
}
