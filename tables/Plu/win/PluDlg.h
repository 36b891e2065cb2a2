// The PLU table's dialog (template 214): one PLU at a time, with the
// navigation buttons and the mass change ("Range set"), on control rows.
//
// Prices and stock are kept with four decimals and shown with three; a
// field the user did not change keeps the record's value.
#pragma once

#include "records/win/RecordDlg.h"

class CPluDlg : public CRecordNavDlg {
public:
    // haloMax: the greatest HALO the register model takes.
    CPluDlg(int haloMax, CWnd* parent = nullptr);

    // Range set: the dialog's values as a template for a key range.
    void OnRangeSet();

    // The combos by index (public for the tests): Promotion, DPT, VAT
    // level, Sale unit, HALO, Ext. printer.
    struct Combos {
        const CControlRows* rows;
        CNumComboBox& operator[](int index) const;
    };
    const Combos m_combos{&m_controls};
    int m_nRangeResult = 0;

protected:
    // The rows' exchange, then the Promotion check.
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(UINT id, UINT code) override;
};

// The editor of TT_PLU: the dialog made from templateId (modeless, hidden).
IRecordEditor* CreatePluEditor(void* parentWindow, int templateId);

// The module's one registration call: TT_PLU with its dialog and
// TT_PLU_REPORT.
bool RegisterPluModule();
