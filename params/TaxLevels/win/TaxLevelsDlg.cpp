/*
 * Describes the tax dialog as control rows: four per level, then the password and the print side,
 * which CParamSetDlg uses to load and store the record. Member numbers come from TaxRate and
 * TaxOption, so the rows follow the set's own numbering. The last two rows are not refilled by
 * loads, which is why the print side gets its starting state in OnInitDialog.
 */
#include "params/TaxLevels/win/TaxLevelsDlg.h"

#include "params/TaxLevels/TaxLevelsSet.h"
#include "resources/ParamTaxLevels.h"

namespace {

const RadioChoice kSides[] = {{IDC_TAX_BOTH_SIDES, 0}, {IDC_TAX_LEFT_SIDE, 1}};

// A level's rate (0.00-100.00) and its three lists, whose items come from
// the template's initialisation data.
#define TAX_ROW(k, rate, flag, count, type)                                                              \
    NumberRow(rate, TaxRate(k), 0, 10000, 5, 2), ListRow(flag, TaxOption(k, 0)),                          \
        ListRow(count, TaxOption(k, 1)), ListRow(type, TaxOption(k, 2))

// For level 2 the macro gives members 8 (rate), 9, 10 and 11 (options). The rate is held in
// hundredths, so 1900 appears as 19.00 and the limit 10000 as 100.00.
const ControlRow kControls[] = {
    TAX_ROW(0, IDC_TAX_RATE_N, IDC_TAX_FLAG_N, IDC_TAX_COUNT_N, IDC_TAX_TYPE_N),
    TAX_ROW(1, IDC_TAX_RATE_1, IDC_TAX_FLAG_1, IDC_TAX_COUNT_1, IDC_TAX_TYPE_1),
    TAX_ROW(2, IDC_TAX_RATE_2, IDC_TAX_FLAG_2, IDC_TAX_COUNT_2, IDC_TAX_TYPE_2),
    TAX_ROW(3, IDC_TAX_RATE_3, IDC_TAX_FLAG_3, IDC_TAX_COUNT_3, IDC_TAX_TYPE_3),
    TAX_ROW(4, IDC_TAX_RATE_4, IDC_TAX_FLAG_4, IDC_TAX_COUNT_4, IDC_TAX_TYPE_4),
    TAX_ROW(5, IDC_TAX_RATE_5, IDC_TAX_FLAG_5, IDC_TAX_COUNT_5, IDC_TAX_TYPE_5),
    TAX_ROW(6, IDC_TAX_RATE_6, IDC_TAX_FLAG_6, IDC_TAX_COUNT_6, IDC_TAX_TYPE_6),
    TextRow(IDC_TAX_PASSWORD, TAX_PASSWORD, kTaxPasswordLen).KeepsTyped(),
    RadioRow(TAX_PRINT_SIDE, kSides).KeepsTyped(),
};

#undef TAX_ROW

} // namespace

CTaxLevelsDlg::CTaxLevelsDlg(CWnd* parent) : CParamSetDlg(IDD_PARAM_TAX, kControls, parent) {}

BOOL CTaxLevelsDlg::OnInitDialog()
{
    // The radio buttons are set after this call, since no load checks one of them.
    CParamSetDlg::OnInitDialog();
    // The print side starts "on both sides"; later loads leave the choice.
    ::CheckRadioButton(m_hWnd, IDC_TAX_BOTH_SIDES, IDC_TAX_LEFT_SIDE, IDC_TAX_BOTH_SIDES);
    return TRUE;
}

bool RegisterTaxLevelsModule() { return RegisterTaxLevelsSet(&CreateParamSetEditor<CTaxLevelsDlg>); }
