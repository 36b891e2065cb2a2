/*
 * Checks the order the grid sort gives, the arguments it refuses and how it reads keys from text.
 * Tests that move rows go through SortRows: ResolveGridSort vets the spec and fills it in,
 * ComputeGridSortOrder returns row numbers in sorted order, and only then are rows written, so a
 * refused sort leaves them untouched. ClassicSort is the yardstick for where rows with equal keys
 * land. The last test calls ComputeGridSortOrder directly, on cells made on demand.
 */
#include "records/SortKeys.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Rows = std::vector<std::vector<std::string>>;

std::vector<std::string> Column(const Rows& rows, int col)
{
    std::vector<std::string> out;
    for (const auto& r : rows)
        out.push_back(r[col]);
    return out;
}

// Sorts rows as the grid list does: resolve, compute the order, write once.
bool SortRows(Rows& rows, GridSortSpec spec, std::vector<int>* progress = nullptr)
{
    // An empty list has no row to measure, so it counts as one column; the default column 0 is
    // then valid and the refusal comes from the row count.
    int columns = rows.empty() ? 1 : int(rows[0].size());
    if (!ResolveGridSort(int(rows.size()), columns, spec))
        return false;
    auto cell = [&](int r, int c) { return rows[r][c]; };
    // The order holds row numbers of the whole list, not offsets from spec.first. The cells are
    // read through a reference to rows, so no row may move before this returns.
    std::vector<int> order = ComputeGridSortOrder(
        spec, cell, CompareGridTextNoCase,
        progress ? SortProgressFn([&](int placed) { progress->push_back(placed); })
                 : SortProgressFn());
    // Rows are gathered in a copy, since writing straight into rows would overwrite some that are
    // still to be read. Both ends of the range are inclusive, hence the + 1.
    Rows sorted(rows.begin() + spec.first, rows.begin() + spec.last + 1);
    for (size_t k = 0; k < order.size(); ++k)
        sorted[k] = rows[order[k]];
    std::copy(sorted.begin(), sorted.end(), rows.begin() + spec.first);
    return true;
}

Rows OneColumn(std::initializer_list<const char*> texts)
{
    Rows rows;
    for (const char* t : texts)
        rows.push_back({t});
    return rows;
}

TEST(SortKeys, OrdersOfEveryKind)
{
    // Text compares character by character, so "100" comes before "9", and ignores case. The
    // unsigned kinds place "-1" after even 18446744073709551615, where a signed reading would put
    // it first.
    struct Case {
        int kind;
        bool ascending;
        std::vector<const char*> in, out;
    } cases[] = {
        {SORT_TEXT, true, {"10", "9", "100"}, {"10", "100", "9"}},
        {SORT_SIGNED, true, {"10", "9", "100"}, {"9", "10", "100"}},
        {SORT_SIGNED_B, false, {"10", "-9", "100"}, {"100", "10", "-9"}},
        {SORT_DECIMAL, true, {"1.5", "1.25", "-2"}, {"-2", "1.25", "1.5"}},
        {SORT_DECIMAL, false, {"1.5", "1.25", "-2"}, {"1.5", "1.25", "-2"}},
        {SORT_UNSIGNED, true, {"-1", "5", "0", "18446744073709551615"},
         {"0", "5", "18446744073709551615", "-1"}},
        {SORT_UNSIGNED_B, true, {"-1", "7"}, {"7", "-1"}},
        {SORT_TEXT, true, {"beta", "Alpha", "gamma", "DELTA"}, {"Alpha", "beta", "DELTA", "gamma"}},
        {SORT_TEXT, false, {"b", "a", "c"}, {"c", "b", "a"}},
    };
    for (const Case& c : cases) {
        Rows rows;
        for (const char* t : c.in)
            rows.push_back({t});
        GridSortSpec spec;
        spec.kind = c.kind;
        spec.ascending = c.ascending;
        ASSERT_TRUE(SortRows(rows, spec)) << c.kind;
        std::vector<std::string> want(c.out.begin(), c.out.end());
        EXPECT_EQ(want, Column(rows, 0)) << "kind " << c.kind;
    }
}

TEST(SortKeys, SecondColumnBreaksTiesInTheSameDirection)
{
    // No two rows agree in both columns, so each expected order is the only one possible and the
    // rows can be sorted again from wherever the previous sort left them.
    Rows rows = {{"x", "3"}, {"y", "1"}, {"x", "10"}, {"x", "2"}, {"y", "0"}};
    GridSortSpec spec;
    spec.kind = SORT_TEXT;
    spec.secondColumn = 1;
    spec.secondNumeric = true;
    ASSERT_TRUE(SortRows(rows, spec));
    EXPECT_EQ((std::vector<std::string>{"2", "3", "10", "0", "1"}), Column(rows, 1));
    // Descending turns both columns round: y before x, and within x 10, 3, 2.
    spec.ascending = false;
    ASSERT_TRUE(SortRows(rows, spec));
    EXPECT_EQ((std::vector<std::string>{"1", "0", "10", "3", "2"}), Column(rows, 1));
    // The second column as text: "10" before "2".
    spec.ascending = true;
    spec.secondNumeric = false;
    ASSERT_TRUE(SortRows(rows, spec));
    EXPECT_EQ((std::vector<std::string>{"10", "2", "3", "0", "1"}), Column(rows, 1));
}

TEST(SortKeys, RefusedArguments)
{
    // Each case breaks one rule: column outside the single one, kind outside 0 to 5, then ranges
    // of one row, reversed, past the end, before the start. A last of -1 is accepted as the final
    // row, but -2 is not.
    Rows rows = OneColumn({"3", "1", "2"});
    struct Case {
        int column, kind, first, last;
    } cases[] = {
        {-1, 0, 0, -1}, {1, 0, 0, -1}, {0, 6, 0, -1}, {0, -1, 0, -1},
        {0, 0, 1, 1},   {0, 0, 2, 1},  {0, 0, 0, 3},  {0, 0, -1, 2}, {0, 0, 0, -2},
    };
    for (const Case& c : cases) {
        GridSortSpec spec;
        spec.column = c.column;
        spec.kind = c.kind;
        spec.first = c.first;
        spec.last = c.last;
        EXPECT_FALSE(SortRows(rows, spec)) << c.column << ' ' << c.kind << ' ' << c.first
                                           << ' ' << c.last;
        EXPECT_EQ((std::vector<std::string>{"3", "1", "2"}), Column(rows, 0));
    }
    Rows empty;
    EXPECT_FALSE(SortRows(empty, GridSortSpec()));
    // A second column outside the columns means none.
    GridSortSpec spec;
    spec.kind = SORT_SIGNED;
    spec.secondColumn = 9;
    EXPECT_TRUE(ResolveGridSort(3, 1, spec));
    EXPECT_EQ(-1, spec.secondColumn);
    // The last row was left at its default and is resolved to the final index, 2 for 3 rows.
    EXPECT_EQ(2, spec.last);
}

TEST(SortKeys, SortsOnlyTheGivenRange)
{
    Rows rows = OneColumn({"9", "8", "7", "6", "5"});
    GridSortSpec spec;
    spec.kind = SORT_SIGNED;
    spec.first = 1;
    spec.last = 3;
    ASSERT_TRUE(SortRows(rows, spec));
    // Rows 1 to 3 hold 8, 7, 6, so the order is 3, 2, 1 and they are written back from index 1; 9
    // and 5 would change places if the range were ignored.
    EXPECT_EQ((std::vector<std::string>{"9", "6", "7", "8", "5"}), Column(rows, 0));
}

TEST(SortKeys, KeyReadings)
{
    EXPECT_EQ(-12, ReadSignedKey("  -12abc"));
    EXPECT_EQ(0, ReadSignedKey("abc"));
    // Numbers too large for 64 bits stop at the nearest limit instead of wrapping, which keeps
    // their place in the order.
    EXPECT_EQ(INT64_MAX, ReadSignedKey("99999999999999999999"));
    EXPECT_EQ(INT64_MIN, ReadSignedKey("-99999999999999999999"));
    EXPECT_DOUBLE_EQ(1.25, ReadDecimalKey("1.25 kg"));
    EXPECT_DOUBLE_EQ(-0.5, ReadDecimalKey("-.5"));
    // A real NaN compares false with every number and would break the ordering, so the word must
    // read as 0.
    EXPECT_DOUBLE_EQ(0, ReadDecimalKey("nan"));
}

// The control's classic in-place quicksort, exchanging rows; the cached-key
// sort must give exactly its permutation, ties included.
void ClassicSort(Rows& rows, int first, int last, bool ascending)
{
    auto key = [&](int r) { return ReadSignedKey(rows[r][0]); };
    auto before = [&](int64_t a, int64_t b) { return ascending ? a < b : a > b; };
    int i = first, j = last;
    // The pivot's key is copied out because the exchanges may move its row.
    int64_t pivot = key((first + last) / 2);
    do {
        // Both scans stop at a key equal to the pivot, so ties are exchanged too: two rows with
        // equal keys end up swapped. That makes the sort unstable, and its tie order is what the
        // test below pins down.
        while (i < last && before(key(i), pivot))
            ++i;
        while (j > first && before(pivot, key(j)))
            --j;
        if (i <= j) {
            std::swap(rows[i], rows[j]);
            ++i;
            --j;
        }
    } while (i <= j);
    if (first < j)
        ClassicSort(rows, first, j, ascending);
    if (i < last)
        ClassicSort(rows, i, last, ascending);
}

TEST(SortKeys, SamePermutationAsTheClassicSort)
{
    std::mt19937 rng(12345);
    for (int round = 0; round < 200; ++round) {
        int n = 2 + int(rng() % 60);
        Rows rows;
        // Only seven different keys make ties frequent, and the second cell, the row's original
        // position, makes any difference in their order visible.
        for (int k = 0; k < n; ++k)
            rows.push_back({std::to_string(int(rng() % 7)), std::to_string(k)});
        bool ascending = rng() % 2 == 0;
        Rows a = rows, b = rows;
        ClassicSort(a, 0, n - 1, ascending);
        GridSortSpec spec;
        spec.kind = SORT_SIGNED;
        spec.ascending = ascending;
        std::vector<int> progress;
        ASSERT_TRUE(SortRows(b, spec, &progress));
        ASSERT_EQ(a, b) << "round " << round;
        // Progress only grows and ends with every row placed.
        ASSERT_FALSE(progress.empty());
        for (size_t k = 1; k < progress.size(); ++k)
            EXPECT_LT(progress[k - 1], progress[k]);
        EXPECT_EQ(n, progress.back());
    }
}

TEST(SortKeys, LargeSortedInputKeepsRecursionShallow)
{
    // Already sorted and reverse sorted lists of many rows with equal keys.
    const int n = 200000;
    for (int pattern = 0; pattern < 3; ++pattern) {
        GridSortSpec spec;
        spec.kind = SORT_SIGNED;
        // ResolveGridSort is not called here, so the last row must be set by hand.
        spec.last = n - 1;
        auto cell = [&](int r, int) {
            return std::to_string(pattern == 0 ? r : pattern == 1 ? n - r : 5);
        };
        std::vector<int> order = ComputeGridSortOrder(spec, cell, CompareGridTextNoCase);
        ASSERT_EQ(size_t(n), order.size());
        for (int k = 1; k < n; ++k)
            ASSERT_LE(std::stoi(cell(order[k - 1], 0)), std::stoi(cell(order[k], 0)));
    }
}

} // namespace
