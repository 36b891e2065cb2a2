// Printing of record lists: the page layout, portable.
//
// A list table prints its records as a ruled grid: one column per member
// whose Print attribute is on (in the order of the table's attribute list),
// one line per record, the captions in a heading row on every page, the
// table's path and the page number above the grid. The measures are those
// of a 600-dpi page, 7016 device units tall with a grid 4600 units wide
// starting 100 units from the left, and the row height u is half the width
// of a four-character test text in the printer's font:
//   R (rows per page, heading included) = page height / u - 1, at least 2;
//   a column's weight is 3 + the characters of its longest value over all
//   records of the table (1 when the table has none); its boundary
//   b[k+1] = b[k] + int(grid width / sum of weights * weight k).
// On another printer the measures scale by its dots per inch over 600 and
// are cut to its printable area, so every row and column lands on the page.
//
// The drawing goes to an IPrintSurface: the Windows printer's device
// context in the program (records/win/ListPrinterWin.h), a recording or
// counting surface in tests and benchmarks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/ResultCodes.h"

class CListedTable;

// What the layout draws on, in device units from the top left corner of
// the printable area (y grows downwards).
class IPrintSurface {
public:
    virtual ~IPrintSurface() = default;
    virtual int TextWidth(const std::string& text) = 0;
    virtual void Text(int x, int y, const std::string& text) = 0;
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    // Pages after the first (the first is started by the caller).
    virtual void StartPage() = 0;
    virtual void EndPage() = 0;
};

// The printer: its resolution and printable area in device units.
struct PrintArea {
    int dpiX = 600;
    int dpiY = 600;
    int width = 4700;
    int height = 7016;
};

// The fixed measures scaled to a printer.
struct PrintMeasures {
    int left = 100;         // the grid's left edge
    int inset = 10;         // a text's distance from its rule
    int gridWidth = 4600;   // what the column boundaries share
    int pageHeight = 7016;  // what the rows share
};
PrintMeasures ScaleMeasures(const PrintArea& area);

// The test text whose half width is the row height.
extern const char kPrintTestText[];
// u from the test text's width: at least 1.
int RowHeight(int testTextWidth);
// R: the rows of a full page, heading included (at least 2).
int RowsPerPage(int u, int pageHeight);
// b[0..c] for the weights.
std::vector<int> ColumnBoundaries(const std::vector<int>& weights, int gridWidth);

// One printed column: the member and its caption.
struct PrintColumn {
    uint16_t memberId = 0;
    std::string caption;
};
std::vector<PrintColumn> BuildPrintColumns(CListedTable& table);
// The weights over all records of the table.
std::vector<int> ColumnWeights(CListedTable& table, const std::vector<PrintColumn>& columns);

// The rules and texts above and around a page's grid; page 0 draws no page
// number, rows 0 only the rules under the header.
void PrintPageFrame(IPrintSurface& surface, const std::string& header, int page, int rows, int u,
                    const PrintMeasures& m, const std::vector<int>& b);

// What a print run did.
struct PrintSummary {
    int pages = 0;      // pages started (the first included)
    int records = 0;    // records written
};

// Draws the records on the surface, whose first page the caller has
// started; ends the last page. selected: the records of the selected list
// rows in list order; otherwise those whose key lies in [first, last].
PrintSummary PrintRecordList(CListedTable& table, uint32_t first, uint32_t last, bool selected,
                             IPrintSurface& surface, const PrintArea& area);
