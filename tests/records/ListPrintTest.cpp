// Printing of record lists without a printer: the measures, the page breaks,
// the columns and what each page shows, drawn on a recording surface.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "records/ListPrint.h"
#include "tests/records/ListedTableFixture.h"

using namespace listtest;

namespace {

// Notes every call; each character is charWidth units wide.
class RecordingSurface : public IPrintSurface {
public:
    struct TextAt {
        int page, x, y;
        std::string text;
    };
    struct LineAt {
        int page, x1, y1, x2, y2;
    };
    explicit RecordingSurface(int charWidth) : m_charWidth(charWidth) {}
    int TextWidth(const std::string& text) override { return static_cast<int>(text.size()) * m_charWidth; }
    void Text(int x, int y, const std::string& text) override { texts.push_back({page, x, y, text}); }
    void Line(int x1, int y1, int x2, int y2) override { lines.push_back({page, x1, y1, x2, y2}); }
    void StartPage() override
    {
        EXPECT_FALSE(open);
        open = true;
        ++page;
    }
    void EndPage() override
    {
        EXPECT_TRUE(open);
        open = false;
        ++ended;
    }
    std::vector<std::string> TextsAt(int onPage, int y) const
    {
        std::vector<std::string> found;
        for (const TextAt& t : texts)
            if (t.page == onPage && t.y == y)
                found.push_back(t.text);
        return found;
    }

    int page = 1;       // the caller started the first
    bool open = true;
    int ended = 0;
    std::vector<TextAt> texts;
    std::vector<LineAt> lines;

private:
    int m_charWidth;
};

class ListPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_table.SetFieldAttrList(&m_ecr.attrs);
        m_table.SetPathName("C:\\data\\shop.plu");
    }
    void Fill(int count)
    {
        for (int k = 1; k <= count; ++k)
            m_table.Add(static_cast<uint32_t>(k), "n", 100);
    }
    // The captions come from the record seam and the list's columns from
    // the register device: both are installed before the table is made.
    using Installed = FakeSeamsScope;
    FakeUi m_ui;
    FakeEcr m_ecr;
    Installed m_installed{&m_ui, &m_ecr};
    TestTable m_table{0};
};

TEST(ListPrintMeasures, RowsPerPage)
{
    const struct { int u, height, rows; } cases[] = {
        {50, 7016, 139}, {104, 6716, 63}, {104, 7016, 66}, {1, 7016, 7015},
        {0, 7016, 7015},    // a font without width still divides
        {4000, 7016, 2},    // a page always holds the heading and a record
    };
    for (const auto& c : cases)
        EXPECT_EQ(RowsPerPage(c.u, c.height), c.rows) << c.u << " " << c.height;
    EXPECT_EQ(RowHeight(100), 50);
    EXPECT_EQ(RowHeight(209), 104);
    EXPECT_EQ(RowHeight(1), 1);
    EXPECT_EQ(RowHeight(0), 1);
}

TEST(ListPrintMeasures, ColumnBoundaries)
{
    const struct { std::vector<int> weights; int width; std::vector<int> b; } cases[] = {
        {{4, 8, 8}, 4600, {0, 920, 2760, 4600}},
        {{1}, 4600, {0, 4600}},
        {{3, 3, 3}, 4600, {0, 1533, 3066, 4599}},
        {{4, 8, 8}, 2300, {0, 460, 1380, 2300}},
        {{}, 4600, {0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColumnBoundaries(c.weights, c.width), c.b);
}

TEST(ListPrintMeasures, ScaledByResolutionAndCutToThePrintableArea)
{
    const struct { PrintArea area; int left, inset, grid, height; } cases[] = {
        {{600, 600, 4700, 7016}, 100, 10, 4600, 7016},
        {{600, 600, 4658, 6716}, 100, 10, 4558, 6716},     // A4 with quarter-inch margins
        {{300, 300, 2329, 3358}, 50, 5, 2279, 3358},
        {{300, 300, 4000, 4000}, 50, 5, 2300, 3508},
        {{1200, 1200, 9316, 13432}, 200, 20, 9116, 13432},
        {{1200, 1200, 20000, 20000}, 200, 20, 9200, 14032},
    };
    for (const auto& c : cases) {
        PrintMeasures m = ScaleMeasures(c.area);
        EXPECT_EQ(std::make_tuple(m.left, m.inset, m.gridWidth, m.pageHeight),
                  std::make_tuple(c.left, c.inset, c.grid, c.height))
            << c.area.dpiX << " dpi " << c.area.width << "x" << c.area.height;
    }
}

TEST_F(ListPrintTest, PagesHoldTheHeadingAndRMinusOneRecords)
{
    // 25 units a character: the test text gives u = 50, R = 139.
    const struct { int records, pages, lastPageRows; } cases[] = {
        {1, 1, 1}, {138, 1, 138}, {139, 2, 1}, {276, 2, 138}, {277, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.records);
        m_table.RemoveAll(1);
        Fill(c.records);
        RecordingSurface s(25);
        PrintSummary done = PrintRecordList(m_table, 0, UINT32_MAX, false, s, PrintArea{});
        EXPECT_EQ(done.pages, c.pages);
        EXPECT_EQ(done.records, c.records);
        EXPECT_EQ(s.page, c.pages);
        EXPECT_EQ(s.ended, c.pages);
        EXPECT_FALSE(s.open);
        // The last page's grid holds its records and the heading row: its
        // lowest horizontal rule is at (rows + 1) u.
        int lowest = 0;
        for (const auto& l : s.lines)
            if (l.page == c.pages && l.y1 == l.y2)
                lowest = std::max(lowest, l.y1);
        EXPECT_EQ(lowest, (c.lastPageRows + 2) * 50);
        // Every page is numbered at its top.
        for (int p = 1; p <= c.pages; ++p) {
            std::vector<std::string> top = s.TextsAt(p, 0);
            ASSERT_EQ(top.size(), 2u);
            EXPECT_EQ(top[0], "FileName: C:\\data\\shop.plu");
            EXPECT_EQ(top[1], "Page " + std::to_string(p));
        }
    }
}

TEST_F(ListPrintTest, EveryRowLandsOnTheA4PageOfAQuarterInchMargin)
{
    Fill(200);
    RecordingSurface s(52);   // u = 104
    PrintArea a4{600, 600, 4658, 6716};
    PrintSummary done = PrintRecordList(m_table, 0, UINT32_MAX, false, s, a4);
    EXPECT_EQ(done.records, 200);
    EXPECT_EQ(done.pages, 4);   // 62 records a page
    for (const auto& t : s.texts)
        EXPECT_LE(t.y + 104, 6716) << t.text;
    for (const auto& l : s.lines) {
        EXPECT_LE(std::max(l.y1, l.y2), 6716);
        EXPECT_LE(std::max(l.x1, l.x2), 4658);
    }
}

TEST_F(ListPrintTest, ColumnsAndTheirWeights)
{
    // Number (print locked on), Name and Price (print on): the longest texts
    // over all records.
    m_table.Add(1, "abcdefg", 123456);      // "12.35"
    m_table.Add(22, "", 0);
    auto columns = BuildPrintColumns(m_table);
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].caption, "Number");
    EXPECT_EQ(columns[2].caption, "Price");
    EXPECT_EQ(ColumnWeights(m_table, columns), (std::vector<int>{2 + 3, 7 + 3, 5 + 3}));

    // Print off: no column. An all-empty member still weighs 3; nothing weighs 1.
    m_ecr.attrs.GetAt(2)->SetPrint(ATTR_OFF);
    m_table.RemoveAll(1);
    m_table.Add(5, "", 0);
    columns = BuildPrintColumns(m_table);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(ColumnWeights(m_table, columns)[1], 3);
    m_table.RemoveAll(1);
    EXPECT_EQ(ColumnWeights(m_table, columns), (std::vector<int>{1, 1}));
}

TEST_F(ListPrintTest, TheEmptyTablePrintsItsHeaderAndTwoRules)
{
    RecordingSurface s(25);
    PrintSummary done = PrintRecordList(m_table, 0, UINT32_MAX, false, s, PrintArea{});
    EXPECT_EQ(done.records, 0);
    EXPECT_EQ(s.page, 1);
    EXPECT_EQ(s.ended, 1);
    ASSERT_EQ(s.texts.size(), 1u);
    EXPECT_EQ(s.texts[0].text, "FileName: C:\\data\\shop.plu");
    ASSERT_EQ(s.lines.size(), 2u);
    EXPECT_EQ(s.lines[0].y1, 50);
    EXPECT_EQ(s.lines[1].y1, 102);
    // The weights of an empty table are 1 each: the grid still spans 4600.
    EXPECT_EQ(s.lines[0].x1, 100);
    EXPECT_EQ(s.lines[0].x2, 100 + 3 * (4600 / 3));
}

TEST_F(ListPrintTest, RangeAndCellPlaces)
{
    for (uint32_t k : {3u, 6u, 9u, 12u})
        m_table.Add(k, "x", 0);
    RecordingSurface s(25);
    PrintSummary done = PrintRecordList(m_table, 5, 9, false, s, PrintArea{});
    EXPECT_EQ(done.records, 2);
    // Weights 5 ("12" + 3), 4, 7 ("0.00" + 3): boundaries 0, 1437, 2587, 4599.
    std::vector<int> xs;
    for (const auto& t : s.texts)
        if (t.y == 50 + 3)   // the heading row: u + u / 15
            xs.push_back(t.x);
    EXPECT_EQ(xs, (std::vector<int>{110, 1547, 2697}));
    EXPECT_EQ(s.TextsAt(1, 100 + 3), (std::vector<std::string>{"6", "x", "0.00"}));
    EXPECT_EQ(s.TextsAt(1, 150 + 3), (std::vector<std::string>{"9", "x", "0.00"}));
    // The page number ends 10 units before b[c].
    for (const auto& t : s.texts) {
        if (t.text == "Page 1") {
            EXPECT_EQ(t.x, 4599 - 6 * 25 - 10);
        }
    }

    const struct { uint32_t first, last; int records; } ranges[] = {
        {0, UINT32_MAX, 4}, {12, 12, 1}, {13, 100, 0}, {9, 5, 0}, {0, 2, 0}, {4, 11, 2}, {3, 12, 4},
    };
    for (const auto& r : ranges) {
        RecordingSurface t(25);
        EXPECT_EQ(PrintRecordList(m_table, r.first, r.last, false, t, PrintArea{}).records, r.records)
            << r.first << ".." << r.last;
    }
}

TEST_F(ListPrintTest, TheSelectionPrintsInListOrder)
{
    m_table.Add(1, "delta", 0);
    m_table.Add(2, "alpha", 0);
    m_table.Add(3, "charlie", 0);
    m_table.Add(4, "bravo", 0);
    m_table.ShowEditor();                 // the list's rows
    m_table.ListModel().Sort(1, false);   // by name
    ASSERT_EQ(m_table.RowKeys(), (std::vector<uint32_t>{2, 4, 3, 1}));
    m_table.SelectKeys({1, 2, 4});
    RecordingSurface s(25);
    PrintSummary done = PrintRecordList(m_table, 0, 0, true, s, PrintArea{});
    EXPECT_EQ(done.records, 3);
    std::vector<std::string> names;
    for (int row = 2; row <= 4; ++row) {
        auto cells = s.TextsAt(1, row * 50 + 3);
        ASSERT_EQ(cells.size(), 3u);
        names.push_back(cells[1]);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"alpha", "bravo", "delta"}));

    m_table.SelectKeys({});
    RecordingSurface none(25);
    EXPECT_EQ(PrintRecordList(m_table, 0, 0, true, none, PrintArea{}).records, 0);
}

}  // namespace
