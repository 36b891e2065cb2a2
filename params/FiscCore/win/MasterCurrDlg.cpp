/*
 * Describes the master currency dialog as one table of rows over the same record the fiscal core
 * dialog edits. The constructor passes the table to the base and does nothing more.
 */
#include "params/FiscCore/win/FiscCoreDlg.h"

#include "params/FiscCore/FiscCoreSet.h"
#include "resources/ParamFiscCore.h"

namespace {

constexpr RadioChoice kTaxSystems[] = {{IDC_FCP_TAX_EUROPEAN, 0}, {IDC_FCP_TAX_AMERICAN, 1}};
// Value 2 exists for the master currency alone; the secondary currency's page offers 0 and 1.
constexpr RadioChoice kTextPositions[] = {{IDC_FCP_TEXT_BEHIND, 0}, {IDC_FCP_TEXT_IN_FRONT, 1}, {IDC_FCP_TEXT_NONE, 2}};
// Needed although the buttons are hidden: the kept byte returns to the record through the button
// it selected.
constexpr RadioChoice kPrintSides[] = {{IDC_FCP_SIDE_BOTH, 0}, {IDC_FCP_SIDE_LEFT, 1}};

// The password (masked) and the print side are hidden and disabled: they
// write back what they were loaded with.
const ControlRow kMasterRows[] = {
    ListRow(IDC_FCP_PRICE_DECIMALS, FCP_PRICE_DECIMALS),   ListRow(IDC_FCP_PRICE_ROUNDING, FCP_PRICE_ROUNDING),
    ListRow(IDC_FCP_TAX_DECIMALS, FCP_TAX_DECIMALS),       ListRow(IDC_FCP_TAX_ROUNDING, FCP_TAX_ROUNDING),
    ListRow(IDC_FCP_TOTAL_DECIMALS, FCP_TOTAL_DECIMALS),   ListRow(IDC_FCP_TOTAL_ROUNDING, FCP_TOTAL_ROUNDING),
    ListRow(IDC_FCP_DISPLAY_DECIMALS, FCP_DISPLAY_DECIMALS),
    CheckRow(IDC_FCP_NEGATIVE_DRAWER, FCP_NEGATIVE_DRAWER),
    RadioRow(FCP_TAX_SYSTEM, kTaxSystems),
    RadioRow(FCP_TEXT_POSITION, kTextPositions),
    TextRow(IDC_FCP_CURRENCY_TEXT, FCP_CURRENCY_TEXT, kFiscCoreTextLen),
    TextRow(IDC_FCP_PASSWORD, FCP_PASSWORD, kFiscCorePasswordLen),
    RadioRow(FCP_PRINT_SIDE, kPrintSides),
};

} // namespace

// The template number given here is the one CreateFiscCoreEditor tests for.
CMasterCurrDlg::CMasterCurrDlg(CWnd* parent) : CParamSetDlg(IDD_FCP_MASTER_CURRENCY, kMasterRows, parent) {}
