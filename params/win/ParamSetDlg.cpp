#include "params/win/ParamSetDlg.h"

#include <commctrl.h>

#include "framework/win/DataExchange.h"
#include "records/MemberTable.h"

CParamSetDlg::CParamSetDlg(UINT templateId, const ParamControlRow* rows, int count, CWnd* parent)
    : CRecordDlg(templateId, parent), m_rows(rows, rows + (count > 0 ? count : 0))
{
    m_integers.assign(m_rows.size(), 0);
    m_texts.assign(m_rows.size(), CString());
    m_numbers.resize(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].kind == ParamControl::Number)
            m_numbers[i].reset(new CNumEdit());
}

BOOL CParamSetDlg::OnInitDialog()
{
    CRecordDlg::OnInitDialog();   // the first exchange subclasses the numeric fields
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const ParamControlRow& row = m_rows[i];
        switch (row.kind) {
        case ParamControl::Number:
            m_numbers[i]->SetRange(row.min, row.max, row.digits, row.decimals, 1);
            break;
        case ParamControl::Integer:
            if (row.spin)
                ::SendDlgItemMessageA(m_hWnd, row.spin, UDM_SETRANGE32, static_cast<WPARAM>(row.min),
                                   static_cast<LPARAM>(row.max));
            break;
        case ParamControl::Text:
            ::SendDlgItemMessageA(m_hWnd, row.control, EM_LIMITTEXT, static_cast<WPARAM>(row.max), 0);
            break;
        default:
            break;
        }
    }
    return TRUE;
}

void CParamSetDlg::DoDataExchange(CDataExchange* dx)
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const ParamControlRow& row = m_rows[i];
        switch (row.kind) {
        case ParamControl::Number:
            DDX_Control(dx, row.control, *m_numbers[i]);
            if (dx->m_bSaveAndValidate)   // Close by Enter does not leave the field
                m_numbers[i]->OnKillFocus();
            break;
        case ParamControl::Integer:
            DDX_Text(dx, row.control, m_integers[i]);
            if (dx->m_bSaveAndValidate && !dx->m_bFail)
                DDV_MinMaxLongLong(dx, m_integers[i], row.min, row.max);
            break;
        case ParamControl::Text:
            DDX_Text(dx, row.control, m_texts[i]);
            if (dx->m_bSaveAndValidate && !dx->m_bFail)
                DDV_MaxChars(dx, m_texts[i], static_cast<int>(row.max));
            break;
        default:
            break;
        }
        if (dx->m_bFail)
            return;
    }
}

void CParamSetDlg::LoadRows()
{
    CMemberRecord* record = m_pRecord ? m_pRecord->AsMemberRecord() : nullptr;
    if (!record || !m_hWnd)
        return;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const ParamControlRow& row = m_rows[i];
        if (row.kind == ParamControl::Integer)
            m_integers[i] = record->Number(row.member);
        else if (row.kind == ParamControl::Text)
            m_texts[i] = CString(record->Text(row.member));
    }
    UpdateData(FALSE);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const ParamControlRow& row = m_rows[i];
        const int64_t value = record->Number(row.member);
        switch (row.kind) {
        case ParamControl::Check:
            ::SendDlgItemMessageA(m_hWnd, row.control, BM_SETCHECK, static_cast<WPARAM>(value >= 0 && value <= 2 ? value : 0), 0);
            break;
        case ParamControl::List: {
            // A value the list cannot show leaves nothing selected (said
            // outright: Wine keeps the old selection for an index past the end).
            const LRESULT count = ::SendDlgItemMessageA(m_hWnd, row.control, CB_GETCOUNT, 0, 0);
            const WPARAM index = value >= 0 && value < count ? static_cast<WPARAM>(value) : static_cast<WPARAM>(-1);
            ::SendDlgItemMessageA(m_hWnd, row.control, CB_SETCURSEL, index, 0);
            break;
        }
        case ParamControl::Number:
            m_numbers[i]->SetValue(value);
            break;
        default:
            break;
        }
    }
}

void CParamSetDlg::FillRows(CRecord* copy) const
{
    CMemberRecord* record = copy ? copy->AsMemberRecord() : nullptr;
    if (!record)
        return;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const ParamControlRow& row = m_rows[i];
        switch (row.kind) {
        case ParamControl::Check:
            record->SetNumber(row.member, ::SendDlgItemMessageA(m_hWnd, row.control, BM_GETCHECK, 0, 0));
            break;
        case ParamControl::List: {
            const LRESULT sel = ::SendDlgItemMessageA(m_hWnd, row.control, CB_GETCURSEL, 0, 0);
            if (sel != CB_ERR)   // nothing selected: the member keeps its value
                record->SetNumber(row.member, sel);
            break;
        }
        case ParamControl::Number:
            record->SetNumber(row.member, m_numbers[i]->GetValue());
            break;
        case ParamControl::Integer:
            record->SetNumber(row.member, m_integers[i]);
            break;
        case ParamControl::Text:
            record->SetText(row.member, m_texts[i].GetString());
            break;
        }
    }
}

void CParamSetDlg::LoadRecord() { LoadRows(); }

int CParamSetDlg::StoreRecord()
{
    return StoreWith([this](CRecord* copy) { FillRows(copy); });
}

LRESULT CParamSetDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CLOSE) {
        OnClose();
        return 0;
    }
    return CRecordDlg::WindowProc(msg, wParam, lParam);
}
