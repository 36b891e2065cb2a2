// The PLU table's dialog (template 214): one PLU at a time, with the
// navigation buttons and the mass change ("Range set").
//
// Prices and stock are kept with four decimals and shown with three; a
// field the user did not change keeps the record's value (ScaledField).
#pragma once

#include "records/RecordStore.h"
#include "records/win/NumEdit.h"
#include "records/win/RecordDlg.h"

class CPluRecord;

class CPluDlg : public CRecordNavDlg {
public:
    // haloMax: the greatest HALO the register model takes.
    CPluDlg(int haloMax, CWnd* parent = nullptr);

    int StoreRecord() override;
    // Range set: the dialog's values as a template for a key range.
    void OnRangeSet();

    // The fields (public for the tests).
    CNumEdit m_id, m_barcode;
    CNumEdit m_scaled[3];        // Price 1, Price 2, Amount on stock
    CNumComboBox m_combos[6];    // Promotion, DPT, VAT level, Sale unit, HALO, Ext. printer
    int m_nRangeResult = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void LoadRecord() override;
    BOOL OnCommand(UINT id, UINT code) override;

private:
    // The Promotion above 255: the store's refusal for it; false.
    bool CheckPromotion();
    void Fill(CPluRecord* copy) const;

    int m_nHaloMax;
    ScaledField m_shown[3];
    CString m_strName;
    int m_checks[13] = {};
    int m_nSaleType = 0;
    int m_nRegistration = 0;
};

// The editor of TT_PLU: the dialog made from templateId (modeless, hidden).
IRecordEditor* CreatePluEditor(void* parentWindow, int templateId);

// The module's one registration call: TT_PLU with its dialog and
// TT_PLU_REPORT.
bool RegisterPluModule();
