// The sort of the grid list control (CGridListCtrl::SortByType) as a
// portable computation: the rows' texts are read once into key arrays, the
// quicksort runs on an index array over those keys, and the caller then
// writes the rows in their new order once.
//
// The order is that of the control's classic in-place quicksort (middle
// pivot, two indices closing in, exchange on i <= j), so equal keys end up
// where that sort puts them; only the bookkeeping differs: the smaller part
// is sorted first by recursion and the larger by iteration, which bounds the
// recursion depth by log2 of the row count.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "records/NumberKey.h"

// The control's codes of how a column's texts compare.
enum GridSortKind : int {
    SORT_TEXT = 0,      // case-insensitive text (lstrcmpiA on Windows)
    SORT_DECIMAL = 1,   // leading decimal number, '.' as separator
    SORT_SIGNED = 2,    // 2 and 3: leading signed 64-bit integer
    SORT_SIGNED_B = 3,
    SORT_UNSIGNED = 4,  // 4 and 5: the same reading compared as unsigned
    SORT_UNSIGNED_B = 5,
};

struct GridSortSpec {
    int column = 0;
    int kind = SORT_TEXT;
    int secondColumn = -1;   // outside the columns: no second column
    bool secondNumeric = false;
    bool ascending = true;
    int first = 0;
    int last = -1;           // -1: the last row
};

using CellTextFn = std::function<std::string(int row, int column)>;
// Case-insensitive comparison of two texts: <0, 0, >0.
using GridTextCompareFn = std::function<int(const std::string&, const std::string&)>;
// Rows placed so far (0 up to the number of rows sorted).
using SortProgressFn = std::function<void(int placed)>;

// Checks the arguments against the list and resolves last = -1 and a second
// column outside the columns. False when nothing is to be done: a bad column
// or kind, a range outside the rows, or first not below last.
bool ResolveGridSort(int rowCount, int columnCount, GridSortSpec& spec);

// The new order of the rows spec.first..spec.last: order[k] is the index of
// the row that goes to position spec.first + k. The spec must be resolved.
std::vector<int> ComputeGridSortOrder(const GridSortSpec& spec, const CellTextFn& cell,
                                      const GridTextCompareFn& compareText,
                                      const SortProgressFn& progress = nullptr);

// The sort kind of one of the control's codes (a code outside them: Text).
SortKind SortKindOfGridCode(int code);
// The system's case-insensitive comparison (framework's CompareTextNoCase:
// lstrcmpiA in the Windows build); the default of ComputeGridSortOrder.
int CompareGridTextNoCase(const std::string& a, const std::string& b);
