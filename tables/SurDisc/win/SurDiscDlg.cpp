/*
 * Edits one surcharge or discount at a time, with control rows linking the fields to record
 * members. The application, by value or by percentage, decides the ranges of the value and limit
 * fields. Those ranges are therefore set again before each load of a record and whenever one of
 * the two application buttons is clicked.
 */
#include "tables/SurDisc/win/SurDiscDlg.h"

#include <new>

#include "records/MemberTable.h"
#include "resources/SurDisc.h"
#include "tables/SurDisc/SurDiscTable.h"

namespace {

const RadioChoice kKinds[] = {{IDC_SUR_DISC_SURCHARGE, 0}, {IDC_SUR_DISC_DISCOUNT, 1}};
const RadioChoice kTypes[] = {{IDC_SUR_DISC_BY_VALUE, 0}, {IDC_SUR_DISC_PERCENTUAL, 1}};

// The value is kept with four decimals and shown with two.
const ControlRow kRows[] = {
    NumberRow(IDC_SUR_DISC_ID, SD_ID, 1, 255, 3).Key(),
    TextRow(IDC_SUR_DISC_NAME, SD_TEXT, kSurDiscTextLen),
    NumberRow(IDC_SUR_DISC_VALUE, SD_VALUE, 0, 99999999999, 11, 2).Scale(100),
    NumberRow(IDC_SUR_DISC_LIMIT, SD_LIMIT, 0, 100, 3),
    CheckRow(IDC_SUR_DISC_SINGLE_ITEM, SD_SINGLE_ITEM),
    CheckRow(IDC_SUR_DISC_SUBTOTAL, SD_SUBTOTAL),
    RadioRow(SD_KIND, kKinds),
    RadioRow(SD_TYPE, kTypes),
};

}  // namespace

CSurDiscDlg::CSurDiscDlg(CWnd* parent)
    : CRecordNavDlg(IDD_SUR_DISC, kRows, static_cast<int>(sizeof kRows / sizeof kRows[0]), parent)
{
}

// The value's bounds count hundredths, as the field has two decimals: 10000 is 100.00 percent in 5
// digits, while by value 99999999999 is 999999999.99 in 11. The limit runs to 100 for a percentage
// and to 11 by value. If either control is missing, neither range changes.
void CSurDiscDlg::SetRanges(bool percentual)
{
    CNumEdit* value = m_controls.NumEdit(IDC_SUR_DISC_VALUE);
    CNumEdit* limit = m_controls.NumEdit(IDC_SUR_DISC_LIMIT);
    if (!value || !limit)
        return;
    value->SetRange(0, percentual ? 10000 : 99999999999, percentual ? 5 : 11, 2, 1);
    limit->SetRange(0, percentual ? 100 : 11, 3, 0, 1);
}

void CSurDiscDlg::LoadRecord()
{
    // Before the rows: a limit is shown within its own application's range
    // and what the load shows is what the keep rule compares with.
    CMemberRecord* shown = m_pRecord ? m_pRecord->AsMemberRecord() : nullptr;
    if (shown)
        SetRanges(shown->Number(SD_TYPE) != 0);
    CRecordNavDlg::LoadRecord();
}

void CSurDiscDlg::OnValueTypeChanged()
{
    CNumEdit* value = m_controls.NumEdit(IDC_SUR_DISC_VALUE);
    CNumEdit* limit = m_controls.NumEdit(IDC_SUR_DISC_LIMIT);
    if (!value || !limit)
        return;
    // Both numbers are read before the ranges change and set again afterwards, so they are held to
    // the new bounds. A value of 250.00 reads as 25000, which is past the 10000 of a percentage.
    const int64_t shownValue = value->GetValue();
    const int64_t shownLimit = limit->GetValue();
    SetRanges(IsDlgButtonChecked(IDC_SUR_DISC_PERCENTUAL) == BST_CHECKED);
    // A value past the new range shows empty.
    value->SetValue(shownValue);
    limit->SetValue(shownLimit);
}

BOOL CSurDiscDlg::OnCommand(UINT id, UINT code)
{
    // A click on either application button ends here; other commands go on to the base dialog.
    if ((id == IDC_SUR_DISC_BY_VALUE || id == IDC_SUR_DISC_PERCENTUAL) && code == BN_CLICKED) {
        OnValueTypeChanged();
        return TRUE;
    }
    return CRecordNavDlg::OnCommand(id, code);
}

IRecordEditor* CreateSurDiscEditor(void* parentWindow, int templateId)
{
    auto* dlg = new (std::nothrow) CSurDiscDlg(CWnd::FromHandlePermanent(static_cast<HWND>(parentWindow)));
    // A dialog whose window cannot be created is deleted here, so the caller gets null, as it does
    // when the allocation fails.
    if (dlg && !dlg->Create(static_cast<UINT>(templateId))) {
        delete dlg;
        return nullptr;
    }
    return dlg;
}

bool RegisterSurDiscModule() { return RegisterSurDiscTables(&CreateSurDiscEditor); }
