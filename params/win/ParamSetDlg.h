// The plain dialog of a parameter set: one record, no navigation, the
// controls given as a table of (control, member, kind).
//
// Kinds:
//  - Check: a check box; a stored value above 2 shows unchecked (and is
//    then written back as 0);
//  - List: a combo box whose item index is the value (its items come from
//    the template's initialisation data or from OnInitDialog); with no item
//    selected the member keeps its value;
//  - Number: a numeric field (CNumEdit) with the row's range, digits and
//    implied decimals; storing brings its text into the range as leaving
//    the field does, so a value outside the range never reaches the record;
//  - Integer: a plain edit exchanged as a whole number in the row's range
//    (the data exchange refuses others), with an optional spin control;
//  - Text: an edit of at most max characters; the stored text is cut there.
//
// LoadRecord moves every row's member to its control; StoreRecord runs the
// data exchange (a refused input stores nothing) and writes every row
// back. A dialog with more than the table (pickers, lists filled from the
// value) overrides LoadRecord/StoreRecord and calls LoadRows/FillRows.
#pragma once

#include <memory>
#include <new>
#include <vector>

#include "records/win/NumEdit.h"
#include "records/win/RecordDlg.h"

enum class ParamControl : uint8_t { Check, List, Number, Integer, Text };

struct ParamControlRow {
    int control;
    uint16_t member;
    ParamControl kind;
    int64_t min = 0;        // Number, Integer: the range; Text: unused
    int64_t max = 0;        // Text: the most characters
    uint8_t digits = 0;     // Number: digits in all, the decimals included
    int8_t decimals = 0;    // Number: implied decimals
    int spin = 0;           // Integer: its spin control (0 none)
};

class CParamSetDlg : public CRecordDlg {
public:
    CParamSetDlg(UINT templateId, const ParamControlRow* rows, int count, CWnd* parent = nullptr);
    template <size_t N>
    CParamSetDlg(UINT templateId, const ParamControlRow (&rows)[N], CWnd* parent = nullptr)
        : CParamSetDlg(templateId, rows, static_cast<int>(N), parent)
    {
    }

    void LoadRecord() override;
    int StoreRecord() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // The rows' members into the controls / the controls into a record.
    void LoadRows();
    void FillRows(CRecord* copy) const;

    std::vector<ParamControlRow> m_rows;

private:
    std::vector<std::unique_ptr<CNumEdit>> m_numbers;   // one per row (null for other kinds)
    std::vector<long long> m_integers;                  // Integer rows' values
    std::vector<CString> m_texts;                       // Text rows' values
};

// The editor of a parameter set: Dlg made modeless from templateId.
template <class Dlg>
IRecordEditor* CreateParamSetEditor(void* parentWindow, int templateId)
{
    auto* dlg = new (std::nothrow) Dlg(CWnd::FromHandlePermanent(static_cast<HWND>(parentWindow)));
    if (dlg && !dlg->Create(static_cast<UINT>(templateId))) {
        delete dlg;
        return nullptr;
    }
    return dlg;
}
