/*
 * Fills a paper type list so that a stored value always has a position of its own, even when it
 * lies beyond the known types.
 */
#include "params/win/PaperTypeCombo.h"

#include "resources/SharedIds.h"

namespace {

constexpr int kKnownPaperTypes = 4;

} // namespace

void FillPaperTypeCombo(CComboBox& combo, int value, bool paperNames)
{
    combo.ResetContent();
    for (int i = 0; i < kKnownPaperTypes; ++i)
        combo.AddString(paperNames ? AfxLoadString(IDS_PAPER_TYPE_FIRST + i).GetString()
                                   : FormatString("%d", i + 1).GetString());
    if (value > 0) {
        const CString unknown = paperNames ? AfxLoadString(IDS_PAPER_TYPE_UNKNOWN) : CString();
        // Value 6 adds items 5 and 6 to the four known ones, then the count reaches 6 and the loop
        // ends. A negative count, the error result, ends it as well.
        for (int count = combo.GetCount(); count >= 0 && count < value; count = combo.GetCount()) {
            const int number = count + 1;
            const int added = combo.AddString(paperNames ? FormatString("%s (%d)", unknown.GetString(), number).GetString()
                                                         : FormatString("%d", number).GetString());
            if (added < 0)
                break;   // the list is full: select what it holds
        }
    }
    combo.EnableWindow(value > 0);
    // Position value - 1 matches the type only in insertion order, so the combo must not sort its
    // items.
    combo.SetCurSel(value > 0 ? value - 1 : -1);
}
