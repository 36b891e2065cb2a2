/*
 * Shows one PLU in a dialog and passes its values back to the record, driven by a table that ties
 * each control to a member. Plain rows need no code of their own; what is written out here is the
 * device's HALO limit, the refusal of a Promotion that is too large, and the mass change over a
 * range. Both storing and the mass change go through the validating data exchange first.
 */
#include "tables/Plu/win/PluDlg.h"

#include <new>

#include "framework/win/DataExchange.h"
#include "records/EditedTable.h"
#include "resources/Plu.h"
#include "tables/Plu/PluTable.h"

namespace {

const RadioChoice kSaleTypes[] = {
    {IDC_PLU_SALE_FORBIDDEN, 0}, {IDC_PLU_SALE_PRESET, 1}, {IDC_PLU_SALE_OPEN, 2}, {IDC_PLU_SALE_PRESET_OPEN, 3},
};
const RadioChoice kRegistrations[] = {{IDC_PLU_POSITIVE_SALE, 0}, {IDC_PLU_NEGATIVE_SALE, 1}};

// Prices and stock: four decimals kept, three shown. The HALO's maximum is
// the dialog's. The link-table checks are shown, never changed (the
// template disables them).
const ControlRow kRows[] = {
    NumberRow(IDC_PLU_ID, PLU_ID, 0, 999999, 6).Key(),
    NumberRow(IDC_PLU_BARCODE, PLU_BARCODE, 0, 1000000000000000000, 18),
    TextCutRow(IDC_PLU_NAME, PLU_TEXT, kPluTextLen).LimitTyping(),
    NumberRow(IDC_PLU_PRICE1, PLU_PRICE1, 0, 9999999999, 10, 3).Scale(10),
    NumberRow(IDC_PLU_PRICE2, PLU_PRICE2, 0, 9999999999, 10, 3).Scale(10),
    NumberRow(IDC_PLU_STOCK, PLU_STOCK, -999999999, 999999999, 9, 3).Scale(10),
    ComboRow(IDC_PLU_PROMOTION, PLU_PROMOTION, 0, 255),
    ComboRow(IDC_PLU_DPT, PLU_DPT, 1, 64),
    ComboRow(IDC_PLU_VAT, PLU_VAT, 0, 6),
    ComboRow(IDC_PLU_SALE_UNIT, PLU_SALE_UNIT, 0, 15),
    ComboRow(IDC_PLU_HALO, PLU_HALO, 1, 8),
    ComboRow(IDC_PLU_EXT_PRINTER, PLU_EXT_PRINTER, 0, 7),
    RadioRow(PLU_SALE_TYPE, kSaleTypes),
    RadioRow(PLU_REGISTRATION, kRegistrations),
    CheckRow(IDC_PLU_RETURNABLE, PLU_RETURNABLE),
    CheckRow(IDC_PLU_PRINT_STOCK, PLU_PRINT_STOCK),
    CheckRow(IDC_PLU_FRACTIONAL, PLU_FRACTIONAL),
    CheckRow(IDC_PLU_NEGATIVE_STOCK, PLU_NEGATIVE_STOCK),
    CheckRow(IDC_PLU_SCALES, PLU_SCALES),
    CheckRow(IDC_PLU_ASK_MESSAGE, PLU_ASK_MESSAGE),
    CheckRow(IDC_PLU_FORBID_SUR_DISC, PLU_FORBID_SUR_DISC),
    CheckRow(IDC_PLU_CHECK_LINK_PLU, PLU_CHECK_LINK_PLU),
    CheckRow(IDC_PLU_CHECK_LINK_TEXT, PLU_CHECK_LINK_TEXT),
    CheckRow(IDC_PLU_HAPPY_HOUR1, PLU_HAPPY_HOUR1),
    CheckRow(IDC_PLU_HAPPY_HOUR2, PLU_HAPPY_HOUR1 + 1),
    CheckRow(IDC_PLU_HAPPY_HOUR3, PLU_HAPPY_HOUR1 + 2),
    CheckRow(IDC_PLU_HAPPY_HOUR4, PLU_HAPPY_HOUR1 + 3),
};

// The order is the index used with m_combos. Promotion must stay first, because DoDataExchange
// reads it as m_combos[0].
const int kComboIds[] = {IDC_PLU_PROMOTION, IDC_PLU_DPT,  IDC_PLU_VAT,
                         IDC_PLU_SALE_UNIT, IDC_PLU_HALO, IDC_PLU_EXT_PRINTER};

}  // namespace

// The index must be 0 to 5, and each id must belong to a combo row, as the result is dereferenced
// directly.
CNumComboBox& CPluDlg::Combos::operator[](int index) const
{
    return *rows->NumCombo(kComboIds[index]);
}

CPluDlg::CPluDlg(int haloMax, CWnd* parent)
    : CRecordNavDlg(IDD_PLU, kRows, static_cast<int>(sizeof kRows / sizeof kRows[0]), parent)
{
    // The row table is shared and says 8, so the device's limit is set on this dialog's controls.
    // It is fixed when the dialog is made and does not follow a later change of device.
    m_controls.SetMax(IDC_PLU_HALO, haloMax);
}

void CPluDlg::DoDataExchange(CDataExchange* dx)
{
    // The rows go first. If one has already failed, the Promotion check is skipped and the user
    // sees a single refusal. 255 passes and 256 is refused.
    CRecordNavDlg::DoDataExchange(dx);
    // The Promotion typed past its list: the store's refusal for it.
    if (dx->m_bSaveAndValidate && !dx->m_bFail && m_combos[0].GetValue() > 255) {
        ShowStoreRefusal(RefuseMember(m_pRecord, PLU_PROMOTION));
        dx->m_bFail = true;
    }
}

void CPluDlg::OnRangeSet()
{
    auto* shown = dynamic_cast<CPluRecord*>(m_pRecord);
    if (!shown || !UpdateData(TRUE))
        return;
    // Works on a copy, so the record on show is not altered by preparing the range. The whole
    // image is copied before the rows are filled in, which gives members without a control, such
    // as the sale counters, their current values.
    CPluRecord templ(shown->GetOwner());
    templ.CopyImageFrom(*shown);
    FillRows(&templ);
    // A barcode belongs to one article: a nonzero one is never copied over
    // a range.
    auto* table = dynamic_cast<CEditedTable*>(shown->GetOwner());
    CFieldAttrList* attrs = table ? table->GetFieldAttrList() : nullptr;
    // Set on every run, not just for a nonzero barcode, so a lock left by an earlier range is
    // lifted when the barcode is 0.
    if (CFieldAttrDesc* barcode = attrs ? attrs->FindByMemberId(PLU_BARCODE) : nullptr)
        barcode->ForceMassChange(templ.GetBarcode() ? ATTR_LOCKED_OFF : ATTR_OFF);
    m_nRangeResult = SetAttributesForRangeCmd(&templ, true);
}

BOOL CPluDlg::OnCommand(UINT id, UINT code)
{
    if (id == IDC_PLU_RANGE_SET && code == BN_CLICKED) {
        OnRangeSet();
        return TRUE;
    }
    return CRecordNavDlg::OnCommand(id, code);
}

IRecordEditor* CreatePluEditor(void* parentWindow, int templateId)
{
    HWND parentHandle = static_cast<HWND>(parentWindow);
    auto* dlg = new (std::nothrow) CPluDlg(PluHaloMax(), CWnd::FromHandlePermanent(parentHandle));
    // A dialog whose window could not be created is deleted here, so the caller gets either a
    // usable editor or null.
    if (dlg && !dlg->Create(static_cast<UINT>(templateId))) {
        delete dlg;
        return nullptr;
    }
    return dlg;
}

bool RegisterPluModule() { return RegisterPluTables(&CreatePluEditor); }
