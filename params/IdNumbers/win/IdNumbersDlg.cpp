/*
 * Binds dialog items to record members through tables of rows given to the base dialog, and
 * supplies both dialogs' factories at registration. The reregister dialog adds only a starting
 * choice of print side.
 */
#include "params/IdNumbers/win/IdNumbersDlg.h"

#include "params/IdNumbers/IdNumbersSet.h"
#include "resources/ParamIdNumbers.h"

namespace {

// Each number's text and print position (items from the template's
// initialisation data).
#define IDN_ROW(k, text, position)                                                                       \
    TextRow(text, IDN_TEXT_1 + (k), kIdNumberLen), ListRow(position, IDN_POSITION_1 + (k))

// Each IDN_ROW expands to two rows, so the table has 18; number k, counted from 0, pairs text
// member k with position member 9 + k.
const ControlRow kNumberControls[] = {
    IDN_ROW(0, IDC_IDN_TEXT_1, IDC_IDN_POS_1), IDN_ROW(1, IDC_IDN_TEXT_2, IDC_IDN_POS_2),
    IDN_ROW(2, IDC_IDN_TEXT_3, IDC_IDN_POS_3), IDN_ROW(3, IDC_IDN_TEXT_4, IDC_IDN_POS_4),
    IDN_ROW(4, IDC_IDN_TEXT_5, IDC_IDN_POS_5), IDN_ROW(5, IDC_IDN_TEXT_6, IDC_IDN_POS_6),
    IDN_ROW(6, IDC_IDN_TEXT_7, IDC_IDN_POS_7), IDN_ROW(7, IDC_IDN_TEXT_8, IDC_IDN_POS_8),
    IDN_ROW(8, IDC_IDN_TEXT_9, IDC_IDN_POS_9),
};

#undef IDN_ROW

const RadioChoice kSides[] = {{IDC_DIC_BOTH_SIDES, 0}, {IDC_DIC_LEFT_SIDE, 1}};

// KeepsTyped marks the two inputs that a load must leave alone; number 2 lacks it and follows the
// record.
const ControlRow kReregisterControls[] = {
    TextRow(IDC_DIC_NUMBER_2, DIC_NUMBER_2, kIdNumberLen),
    TextRow(IDC_DIC_PASSWORD, DIC_PASSWORD, kIdNumberLen).KeepsTyped(),
    RadioRow(DIC_PRINT_SIDE, kSides).KeepsTyped(),
};

} // namespace

CIdNumbersDlg::CIdNumbersDlg(CWnd* parent) : CParamSetDlg(IDD_PARAM_ID_NUMBERS, kNumberControls, parent) {}

CIdReregisterDlg::CIdReregisterDlg(CWnd* parent)
    : CParamSetDlg(IDD_PARAM_ID_REREGISTER, kReregisterControls, parent)
{
}

BOOL CIdReregisterDlg::OnInitDialog()
{
    // The base call comes first, so the button checked below is the one the dialog starts with.
    CParamSetDlg::OnInitDialog();
    // The print side starts "on both sides"; later loads leave the choice.
    ::CheckRadioButton(m_hWnd, IDC_DIC_BOTH_SIDES, IDC_DIC_LEFT_SIDE, IDC_DIC_BOTH_SIDES);
    return TRUE;
}

bool RegisterIdNumbersModule()
{
    return RegisterIdNumbersSets(&CreateParamSetEditor<CIdNumbersDlg>, &CreateParamSetEditor<CIdReregisterDlg>);
}
