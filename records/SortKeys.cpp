/*
 * Computes the order in which grid rows should stand without moving a row. ResolveGridSort settles
 * the range and columns; ComputeGridSortOrder then builds a Sorter, whose constructor reads the
 * cell texts into key arrays and whose Run sorts an index array over them. The keys stay in place
 * while the indexes are exchanged, so the result maps new positions back to old rows.
 */
#include "records/SortKeys.h"

#include "framework/TextUtil.h"

#include <algorithm>

namespace {

// Compares rather than subtracts, since the difference of two int64_t keys could overflow.
// Unsigned kinds are compared as signed here too, so their order must already be in what
// NumberKeyOf returns.
template <typename T> int Cmp(T a, T b) { return a < b ? -1 : (b < a ? 1 : 0); }

// Keeps references to the spec, the comparer and the progress callback, which must outlive it.
class Sorter {
public:
    Sorter(const GridSortSpec& spec, const CellTextFn& cell, const GridTextCompareFn& cmp,
           const SortProgressFn& progress)
        : m_spec(spec), m_kind(SortKindOfGridCode(spec.kind)), m_cmp(cmp), m_progress(progress)
    {
        const int n = spec.last - spec.first + 1;
        m_hasSecond = spec.secondColumn >= 0;
        m_text.resize(m_kind == SortKind::Text ? n : 0);
        m_number.resize(m_kind == SortKind::Text ? 0 : n);
        if (m_hasSecond) {
            m_second.resize(spec.secondNumeric ? n : 0);
            m_secondText.resize(spec.secondNumeric ? 0 : n);
        }
        for (int k = 0; k < n; ++k) {
            const int row = spec.first + k;
            std::string t = cell(row, spec.column);
            if (m_kind == SortKind::Text)
                m_text[k] = std::move(t);
            else
                m_number[k] = NumberKeyOf(m_kind, t);
            if (m_hasSecond) {
                std::string s = cell(row, spec.secondColumn);
                if (spec.secondNumeric)
                    m_second[k] = NumberKeyOf(SortKind::Signed, s);
                else
                    m_secondText[k] = std::move(s);
            }
        }
        m_index.resize(n);
        for (int k = 0; k < n; ++k)
            m_index[k] = k;
    }

    std::vector<int> Run()
    {
        Sort(0, int(m_index.size()) - 1);
        std::vector<int> order(m_index.size());
        // Indexes count from the range's start: with first 10, m_index {2, 0, 1} becomes {12, 10,
        // 11}.
        for (size_t k = 0; k < m_index.size(); ++k)
            order[k] = m_spec.first + m_index[k];
        return order;
    }

private:
    int Compare(int a, int b) const
    {
        int c = m_kind == SortKind::Text ? m_cmp(m_text[a], m_text[b])
                                         : Cmp(m_number[a], m_number[b]);
        if (c == 0 && m_hasSecond)
            c = m_spec.secondNumeric ? Cmp(m_second[a], m_second[b])
                                     : m_cmp(m_secondText[a], m_secondText[b]);
        return c;
    }
    // Strict in both directions, so equal keys stop both scans in Sort; descending order reverses
    // the second column too.
    bool Before(int a, int b) const
    {
        int c = Compare(a, b);
        return m_spec.ascending ? c < 0 : c > 0;
    }
    void Placed(int n)
    {
        if (n <= 0)
            return;
        m_placed += n;
        if (m_progress)
            m_progress(m_placed);
    }

    void Sort(int lo, int hi)
    {
        if (lo == hi)
            Placed(1);
        while (lo < hi) {
            int i = lo, j = hi;
            // Holds the pivot's row index, not its position, so exchanges can move it without
            // changing the key compared against.
            const int pivot = m_index[lo + (hi - lo) / 2];
            do {
                while (i < hi && Before(m_index[i], pivot))
                    ++i;
                while (j > lo && Before(pivot, m_index[j]))
                    --j;
                // The equal case must step too: with i == j left alone, the outer loop would never
                // end.
                if (i <= j) {
                    std::swap(m_index[i], m_index[j]);
                    ++i;
                    --j;
                }
            } while (i <= j);
            // Rows between j and i are in their final places; parts of one
            // row are too.
            const int left = std::max(0, j - lo + 1);
            const int right = std::max(0, hi - i + 1);
            // One-row parts are counted here because they are never sorted further. Keys 3, 2, 1
            // end with i = 2, j = 0: one row between plus two single parts reports 3.
            Placed(i - j - 1 + (left == 1 ? 1 : 0) + (right == 1 ? 1 : 0));
            if (left < right) {
                if (left > 1)
                    Sort(lo, j);
                lo = i;
                if (right <= 1)
                    break;
            } else {
                if (right > 1)
                    Sort(i, hi);
                hi = j;
                if (left <= 1)
                    break;
            }
        }
    }

    const GridSortSpec& m_spec;
    const SortKind m_kind;
    const GridTextCompareFn& m_cmp;
    const SortProgressFn& m_progress;
    bool m_hasSecond = false;
    std::vector<std::string> m_text, m_secondText;
    std::vector<int64_t> m_number, m_second;   // number keys (NumberKey.h)
    std::vector<int> m_index;
    int m_placed = 0;
};

} // namespace

bool ResolveGridSort(int rowCount, int columnCount, GridSortSpec& spec)
{
    if (spec.column < 0 || spec.column >= columnCount)
        return false;
    if (spec.kind < SORT_TEXT || spec.kind > SORT_UNSIGNED_B)
        return false;
    if (spec.secondColumn < 0 || spec.secondColumn >= columnCount)
        spec.secondColumn = -1;
    if (spec.last == -1)
        spec.last = rowCount - 1;
    // An empty list ends here as well, its last having resolved to -1. The spec may already be
    // changed when false is returned.
    if (spec.last < 0 || spec.first < 0 || spec.first >= spec.last || spec.last >= rowCount)
        return false;
    return true;
}

std::vector<int> ComputeGridSortOrder(const GridSortSpec& spec, const CellTextFn& cell,
                                      const GridTextCompareFn& compareText,
                                      const SortProgressFn& progress)
{
    if (spec.first < 0 || spec.last <= spec.first)
        return {};
    // A named copy, because Sorter refers to it until Run returns.
    GridTextCompareFn cmp = compareText ? compareText : GridTextCompareFn(CompareGridTextNoCase);
    Sorter sorter(spec, cell, cmp, progress);
    return sorter.Run();
}

SortKind SortKindOfGridCode(int code)
{
    switch (code) {
    case SORT_DECIMAL: return SortKind::Decimal;
    case SORT_SIGNED:
    case SORT_SIGNED_B: return SortKind::Signed;
    case SORT_UNSIGNED:
    case SORT_UNSIGNED_B: return SortKind::Unsigned;
    // Unknown codes sort as text here, although ResolveGridSort rejects them.
    default: return SortKind::Text;
    }
}

int CompareGridTextNoCase(const std::string& a, const std::string& b)
{
    return CompareTextNoCase(a.c_str(), b.c_str());
}
