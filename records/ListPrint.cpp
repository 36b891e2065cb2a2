/*
 * Lays out a record table as a ruled grid and draws it page by page on an IPrintSurface.
 * PrintRecordList drives the run: it scales the measures, takes the row height from the test
 * text's width and the column boundaries from the longest values, then walks the chosen records. A
 * frame is drawn when a page is empty, and the page is ended when it is full. Row 0 of a page
 * holds the header, row 1 the captions.
 */
#include "records/ListPrint.h"

#include <algorithm>

#include "records/CsvExport.h"
#include "records/ListedTable.h"
#include "records/MemberValue.h"

namespace {

constexpr int kBaseDpi = 600;
constexpr int kBaseLeft = 100;
constexpr int kBaseInset = 10;
constexpr int kBaseGridWidth = 4600;
constexpr int kBasePageHeight = 7016;

// The product is formed in 64 bits so that a large resolution can't overflow it. The division
// truncates: 10 units at 203 dpi become 2030 / 600 = 3.
int Scale(int base, int dpi)
{
    return static_cast<int>(static_cast<int64_t>(base) * std::max(dpi, 1) / kBaseDpi);
}

std::string CellText(CRecord& record, uint16_t memberId)
{
    CMemberValueBuf v;
    if (record.GetMember(memberId, &v) != RC_OK)
        return std::string();
    std::string text;
    if (!FastNumberText(v, text))
        text = ValueToText(v, true);
    return text;
}

// The index of the first record whose key is at least key.
int LowerBoundIndex(CListedTable& table, uint32_t key)
{
    // Relies on ascending key order. Keys 10, 20, 30 with key 15 give 1; a key above them all
    // gives the record count.
    int lo = 0, hi = table.GetRecordCount();
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (table.GetAt(mid)->GetKey() < key)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

}  // namespace

const char kPrintTestText[] = "\xC1\xC8\xD2\xC0";

PrintMeasures ScaleMeasures(const PrintArea& area)
{
    PrintMeasures m;
    m.left = Scale(kBaseLeft, area.dpiX);
    m.inset = Scale(kBaseInset, area.dpiX);
    // The grid starts at left, so only width - left remains for it: at 300 dpi with a width of
    // 2300, the scaled 2300 is cut to 2250.
    m.gridWidth = std::max(1, std::min(Scale(kBaseGridWidth, area.dpiX), area.width - m.left));
    m.pageHeight = std::max(1, std::min(Scale(kBasePageHeight, area.dpiY), area.height));
    return m;
}

int RowHeight(int testTextWidth)
{
    return std::max(1, testTextWidth / 2);
}

// One row height is set aside for the header strip: u 100 on 7016 units gives 70 - 1 = 69 rows.
// The minimum of 2 leaves room for the heading and one record; with 1, the page-full test in
// PrintRecordList would never be met.
int RowsPerPage(int u, int pageHeight)
{
    return std::max(2, pageHeight / std::max(u, 1) - 1);
}

std::vector<int> ColumnBoundaries(const std::vector<int>& weights, int gridWidth)
{
    std::vector<int> b(1, 0);
    double sum = 0;
    for (int w : weights)
        sum += w;
    // Each width is truncated on its own, so the last boundary may fall short of gridWidth:
    // weights 5, 8, 3 over 4600 give 0, 1437, 3737, 4599. Without weights the result is a single
    // 0.
    for (int w : weights)
        b.push_back(b.back() + static_cast<int>(gridWidth / sum * w));
    return b;
}

std::vector<PrintColumn> BuildPrintColumns(CListedTable& table)
{
    std::vector<PrintColumn> columns;
    const CFieldAttrList* attrs = table.GetFieldAttrList();
    if (!attrs)
        return columns;
    for (int i = 0; i < attrs->GetCount(); ++i) {
        const CFieldAttrDesc* a = attrs->GetAt(i);
        if (!a->IsPrintOn())
            continue;
        const CFieldDesc* d = table.FindFieldDesc(a->GetMemberId());
        columns.push_back({a->GetMemberId(), d ? d->GetCaption() : std::string()});
    }
    return columns;
}

std::vector<int> ColumnWeights(CListedTable& table, const std::vector<PrintColumn>& columns)
{
    std::vector<size_t> longest(columns.size(), 0);
    const int n = table.GetRecordCount();
    for (int r = 0; r < n; ++r) {
        CRecord* record = table.GetAt(r);
        for (size_t c = 0; c < columns.size(); ++c)
            longest[c] = std::max(longest[c], CellText(*record, columns[c].memberId).size());
    }
    std::vector<int> weights;
    for (size_t len : longest)
        weights.push_back(n > 0 ? static_cast<int>(std::min<size_t>(len, 1 << 20)) + 3 : 1);
    return weights;
}

void PrintPageFrame(IPrintSurface& surface, const std::string& header, int page, int rows, int u,
                    const PrintMeasures& m, const std::vector<int>& b)
{
    const int bottom = (rows + 1) * u;
    const int right = b.back() + m.left;
    // With no rows bottom equals u, and the vertical rules would have no length.
    if (bottom > u)
        for (int x : b)
            surface.Line(x + m.left, u, x + m.left, bottom);
    for (int r = 1; r <= rows + 1; ++r)
        surface.Line(m.left, r * u, right, r * u);
    surface.Line(m.left, 2 * u + 2, right, 2 * u + 2);
    surface.Text(m.left, 0, header);
    if (page != 0) {
        std::string text = "Page " + std::to_string(page);
        surface.Text(b.back() - surface.TextWidth(text) - m.inset, 0, text);
    }
}

PrintSummary PrintRecordList(CListedTable& table, uint32_t first, uint32_t last, bool selected,
                             IPrintSurface& surface, const PrintArea& area)
{
    const PrintMeasures m = ScaleMeasures(area);
    const int u = RowHeight(surface.TextWidth(kPrintTestText));
    const int R = RowsPerPage(u, m.pageHeight);
    const std::vector<PrintColumn> columns = BuildPrintColumns(table);
    const std::vector<int> b = ColumnBoundaries(ColumnWeights(table, columns), m.gridWidth);
    const std::string header = "FileName: " + table.GetPathName();
    const int textDrop = u / 15;

    // The records in printing order: the selection as the list shows it, or
    // the key range found by binary search.
    std::vector<CRecord*> chosen;
    int from = 0, to = 0;
    if (selected) {
        for (CRecord* r = table.GetFirstSelected(); r; r = table.GetNextSelected())
            chosen.push_back(r);
    } else if (first <= last) {
        from = LowerBoundIndex(table, first);
        // For the largest key last + 1 would wrap to 0 and leave the range without its end.
        to = last == UINT32_MAX ? table.GetRecordCount() : LowerBoundIndex(table, last + 1);
    }
    const int n = selected ? static_cast<int>(chosen.size()) : to - from;

    PrintSummary done;
    int onPage = 0;
    for (int i = 0; i < n; ++i) {
        CRecord* record = selected ? chosen[static_cast<size_t>(i)] : table.GetAt(from + i);
        if (onPage == 0) {
            if (done.pages > 0)
                surface.StartPage();
            ++done.pages;
            // The rows are the records left plus the heading, up to a full page: 70 records with R
            // 69 give 69 rows, then 3.
            PrintPageFrame(surface, header, done.pages, std::min(n - i + 1, R), u, m, b);
            for (size_t c = 0; c < columns.size(); ++c)
                surface.Text(b[c] + m.left + m.inset, u + textDrop, columns[c].caption);
        }
        ++onPage;
        const int y = (onPage + 1) * u + textDrop;
        for (size_t c = 0; c < columns.size(); ++c)
            surface.Text(b[c] + m.left + m.inset, y, CellText(*record, columns[c].memberId));
        ++done.records;
        if (onPage == R - 1) {
            surface.EndPage();
            onPage = 0;
        }
    }
    if (done.records == 0) {
        done.pages = 1;
        PrintPageFrame(surface, header, 0, 0, u, m, b);
    }
    // A page that filled up exactly has already been ended in the loop.
    if (onPage != 0 || done.records == 0)
        surface.EndPage();
    return done;
}
