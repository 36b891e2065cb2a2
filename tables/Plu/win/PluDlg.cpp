#include "tables/Plu/win/PluDlg.h"

#include <new>

#include "framework/win/DataExchange.h"
#include "records/EditedTable.h"
#include "resources/Plu.h"
#include "tables/Plu/PluTable.h"

namespace {

struct ScaledControl {
    int control;
    PluMember member;
    int64_t min, max;
    uint8_t digits;
};
const ScaledControl kScaled[3] = {
    {IDC_PLU_PRICE1, PLU_PRICE1, 0, 9999999999, 10},
    {IDC_PLU_PRICE2, PLU_PRICE2, 0, 9999999999, 10},
    {IDC_PLU_STOCK, PLU_STOCK, -999999999, 999999999, 9},
};

struct ComboControl {
    int control;
    PluMember member;
    int min, max;   // max 0: the dialog's HALO maximum
};
const ComboControl kCombos[6] = {
    {IDC_PLU_PROMOTION, PLU_PROMOTION, 0, 255},
    {IDC_PLU_DPT, PLU_DPT, 1, 64},
    {IDC_PLU_VAT, PLU_VAT, 0, 6},
    {IDC_PLU_SALE_UNIT, PLU_SALE_UNIT, 0, 15},
    {IDC_PLU_HALO, PLU_HALO, 1, 0},
    {IDC_PLU_EXT_PRINTER, PLU_EXT_PRINTER, 0, 7},
};

struct CheckControl {
    int control;
    PluMember member;
};
// The link-table checks are shown, never changed (the template disables them).
const CheckControl kChecks[13] = {
    {IDC_PLU_RETURNABLE, PLU_RETURNABLE},
    {IDC_PLU_PRINT_STOCK, PLU_PRINT_STOCK},
    {IDC_PLU_FRACTIONAL, PLU_FRACTIONAL},
    {IDC_PLU_NEGATIVE_STOCK, PLU_NEGATIVE_STOCK},
    {IDC_PLU_SCALES, PLU_SCALES},
    {IDC_PLU_ASK_MESSAGE, PLU_ASK_MESSAGE},
    {IDC_PLU_FORBID_SUR_DISC, PLU_FORBID_SUR_DISC},
    {IDC_PLU_CHECK_LINK_PLU, PLU_CHECK_LINK_PLU},
    {IDC_PLU_CHECK_LINK_TEXT, PLU_CHECK_LINK_TEXT},
    {IDC_PLU_HAPPY_HOUR1, PluMember(PLU_HAPPY_HOUR1)},
    {IDC_PLU_HAPPY_HOUR2, PluMember(PLU_HAPPY_HOUR1 + 1)},
    {IDC_PLU_HAPPY_HOUR3, PluMember(PLU_HAPPY_HOUR1 + 2)},
    {IDC_PLU_HAPPY_HOUR4, PluMember(PLU_HAPPY_HOUR1 + 3)},
};

uint8_t DigitsOf(int64_t n)
{
    uint8_t d = 1;
    for (; n >= 10; n /= 10)
        ++d;
    return d;
}

}  // namespace

CPluDlg::CPluDlg(int haloMax, CWnd* parent) : CRecordNavDlg(IDD_PLU, parent), m_nHaloMax(haloMax) {}

BOOL CPluDlg::OnInitDialog()
{
    CRecordNavDlg::OnInitDialog();
    for (int i = 0; i < 6; ++i) {
        const ComboControl& c = kCombos[i];
        const int max = c.max ? c.max : m_nHaloMax;
        CNumComboBox& combo = m_combos[i];
        combo.SubclassDlgItem(c.control, this);
        combo.ResetContent();
        for (int n = c.min; n <= max; ++n)
            combo.AddString(std::to_string(n).c_str());
        combo.SetRange(c.min, max, DigitsOf(max), 0);
    }
    ::SendDlgItemMessageA(m_hWnd, IDC_PLU_NAME, EM_LIMITTEXT, kPluTextLen, 0);
    m_id.SubclassDlgItem(IDC_PLU_ID, this);
    m_id.SetRange(0, 999999, 6, 0, 1);
    m_barcode.SubclassDlgItem(IDC_PLU_BARCODE, this);
    m_barcode.SetRange(0, 1000000000000000000, 18, 0, 1);
    for (int i = 0; i < 3; ++i) {
        m_scaled[i].SubclassDlgItem(kScaled[i].control, this);
        m_scaled[i].SetRange(kScaled[i].min, kScaled[i].max, kScaled[i].digits, 3, 1);
    }
    return TRUE;
}

void CPluDlg::DoDataExchange(CDataExchange* dx)
{
    // A longer name (set from outside the keyboard) is cut by the record.
    DDX_Text(dx, IDC_PLU_NAME, m_strName);
    for (int i = 0; i < 13; ++i)
        DDX_Check(dx, kChecks[i].control, m_checks[i]);
    DDX_Radio(dx, IDC_PLU_SALE_FORBIDDEN, m_nSaleType);
    DDX_Radio(dx, IDC_PLU_POSITIVE_SALE, m_nRegistration);
}

void CPluDlg::LoadRecord()
{
    auto* r = dynamic_cast<CPluRecord*>(m_pRecord);
    if (!r)
        return;
    m_id.SetValue(r->GetKey());
    m_barcode.SetValue(static_cast<int64_t>(r->GetBarcode()));
    m_strName = r->GetText().c_str();
    for (int i = 0; i < 3; ++i)
        m_scaled[i].SetValue(m_shown[i].Show(r->Number(kScaled[i].member)));
    for (int i = 0; i < 6; ++i)
        m_combos[i].SetValue(r->GetByte(kCombos[i].member));
    m_nSaleType = r->GetByte(PLU_SALE_TYPE);
    m_nRegistration = r->GetByte(PLU_REGISTRATION);
    for (int i = 0; i < 13; ++i)
        m_checks[i] = r->GetByte(kChecks[i].member) ? 1 : 0;
    CRecordNavDlg::LoadRecord();
}

bool CPluDlg::CheckPromotion()
{
    if (m_combos[0].GetValue() <= 255)
        return true;
    ShowStoreRefusal(RefuseMember(m_pRecord, PLU_PROMOTION));
    return false;
}

void CPluDlg::Fill(CPluRecord* copy) const
{
    copy->SetKey(static_cast<uint32_t>(m_id.GetValue()));
    copy->SetBarcode(static_cast<uint64_t>(m_barcode.GetValue()));
    copy->SetText(m_strName.str());
    for (int i = 0; i < 3; ++i) {
        const int64_t shown = m_scaled[i].GetValue();
        if (m_shown[i].Edited(shown))
            copy->SetNumber(kScaled[i].member, m_shown[i].Keep(shown));
    }
    for (int i = 0; i < 6; ++i)
        copy->SetByte(kCombos[i].member, static_cast<uint8_t>(m_combos[i].GetValue()));
    copy->SetByte(PLU_SALE_TYPE, static_cast<uint8_t>(m_nSaleType));
    copy->SetByte(PLU_REGISTRATION, static_cast<uint8_t>(m_nRegistration));
    for (int i = 0; i < 13; ++i)
        copy->SetByte(kChecks[i].member, m_checks[i] ? 1 : 0);
}

int CPluDlg::StoreRecord()
{
    if (!UpdateData(TRUE) || !CheckPromotion())
        return 0;
    return StoreWith([this](CRecord* copy) {
        if (auto* plu = dynamic_cast<CPluRecord*>(copy))
            Fill(plu);
    });
}

void CPluDlg::OnRangeSet()
{
    auto* shown = dynamic_cast<CPluRecord*>(m_pRecord);
    if (!shown || !UpdateData(TRUE) || !CheckPromotion())
        return;
    CPluRecord templ(shown->GetOwner());
    templ.CopyImageFrom(*shown);
    Fill(&templ);
    // A barcode belongs to one article: a nonzero one is never copied over
    // a range.
    auto* table = dynamic_cast<CEditedTable*>(shown->GetOwner());
    CFieldAttrList* attrs = table ? table->GetFieldAttrList() : nullptr;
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
    if (dlg && !dlg->Create(static_cast<UINT>(templateId))) {
        delete dlg;
        return nullptr;
    }
    return dlg;
}

bool RegisterPluModule() { return RegisterPluTables(&CreatePluEditor); }
