/*
 * Edits one promotion, with two controls driven by rows and three decimal numbers handled as
 * texts. Loading keeps each number both as a value and as the text shown; the exchange checks a
 * text only if it was changed, and storing compares the texts again to choose between the kept
 * value and the typed one.
 */
#include "tables/Promo/win/PromoDlg.h"

#include <new>

#include "framework/win/DataExchange.h"
#include "records/MemberValue.h"
#include "resources/Promo.h"
#include "tables/Promo/PromoTable.h"

namespace {

const RadioChoice kTypes[] = {{IDC_PRM_PERCENTUAL, 0}, {IDC_PRM_BY_VALUE, 1}};

const ControlRow kRows[] = {
    ByteRow(IDC_PRM_ID, PRM_ID, 1, 255).Key(),
    RadioRow(PRM_TYPE, kTypes).NoneStores(255),
};

// The number texts: control, member, decimals shown (-1: an amount's two).
struct NumberText {
    int control;
    uint16_t member;
    // A negative entry also marks the member as an amount when its text is checked.
    int8_t shown;
};
const NumberText kNumbers[3] = {
    {IDC_PRM_QUALIFYING, PRM_QUALIFYING, 4},
    {IDC_PRM_QUANTITY, PRM_QUANTITY, 4},
    {IDC_PRM_VALUE, PRM_VALUE, -1},
};

}  // namespace

CPromoDlg::CPromoDlg(CWnd* parent)
    : CRecordNavDlg(IDD_PROMO, kRows, static_cast<int>(sizeof kRows / sizeof kRows[0]), parent)
{
}

void CPromoDlg::LoadRecord()
{
    // The texts are made ready before the base class loads the record, so they already belong to
    // the new record when it runs.
    if (CMemberRecord* record = m_pRecord ? m_pRecord->AsMemberRecord() : nullptr) {
        for (int i = 0; i < 3; ++i) {
            m_loaded[i] = record->Number(kNumbers[i].member);
            m_loadedTexts[i] = FormatFixed(m_loaded[i], kNumbers[i].shown);
            m_texts[i] = CString(m_loadedTexts[i].c_str());
        }
    }
    CRecordNavDlg::LoadRecord();
}

void CPromoDlg::DoDataExchange(CDataExchange* dx)
{
    CRecordNavDlg::DoDataExchange(dx);
    for (int i = 0; i < 3 && !dx->m_bFail; ++i) {
        DDX_Text(dx, kNumbers[i].control, m_texts[i]);
        const std::string text = m_texts[i].GetString();
        const MemberType type = kNumbers[i].shown < 0 ? MT_AMOUNT : MT_QUANTITY;
        if (dx->m_bSaveAndValidate && !dx->m_bFail && text != m_loadedTexts[i] && !IsValidNumberText(type, text)) {
            ShowStoreRefusal(RefuseMember(m_pRecord, kNumbers[i].member));
            ::SetFocus(::GetDlgItem(m_hWnd, kNumbers[i].control));
            dx->m_bFail = true;
        }
    }
}

int CPromoDlg::StoreRecord()
{
    return StoreWith([this](CRecord* copy) {
        FillRows(copy);
        CMemberRecord* record = copy->AsMemberRecord();
        for (int i = 0; i < 3; ++i) {
            const std::string text = m_texts[i].GetString();
            // A value of 12301 is shown as 1.23. Left untouched it is stored as 12301 again,
            // whereas parsing the text would give 12300; typing 1.24 stores 12400.
            record->SetNumber(kNumbers[i].member, text == m_loadedTexts[i] ? m_loaded[i] : ParseFixed(text, 4));
        }
    });
}

IRecordEditor* CreatePromoEditor(void* parentWindow, int templateId)
{
    auto* dlg = new (std::nothrow) CPromoDlg(CWnd::FromHandlePermanent(static_cast<HWND>(parentWindow)));
    if (dlg && !dlg->Create(static_cast<UINT>(templateId))) {
        delete dlg;
        return nullptr;
    }
    return dlg;
}

bool RegisterPromoModule() { return RegisterPromoTables(&CreatePromoEditor); }
