// A parameter set's dialog with pages: a plain dialog with a tab control
// (not a property sheet) whose pages are child dialogs, each from its own
// template, kept as members of the dialog.
//
// A page is a class with its control rows (CParamSetPage) or with its own
// code for what rows cannot say (CRecordPage). Where one template serves
// several tabs with differences, each tab is its own page object made with
// its own rows (the rows are copied into the page).
//
// The derived dialog adds its pages in its constructor (AddPage: the tab's
// text as a string id and the page) and may carry controls of its own
// outside the tab control as rows. Then:
//  - OnInitDialog inserts the tabs in order, creates every page as a child
//    of the tab control at the fixed position (in the tab control's client
//    area, pixels) without resizing or activating it, shows page 0 and
//    selects tab 0;
//  - a store (leaving a tab, Close, the table's save and transmit) runs
//    the data exchange of the dialog's own controls and of the shown page
//    only, and writes only those into the record: a page the user cannot
//    see is never rewritten, and a hidden page's input refuses nothing;
//  - leaving a tab goes ahead even when the shown page's input was
//    refused; that page's inputs are then lost when the pages reload;
//  - entering a tab hides every page, reloads every page from the record
//    and shows the page of the selected tab.
#pragma once

#include <vector>

#include "framework/win/TabCtrl.h"
#include "params/win/ParamSetDlg.h"

// A page of a tabbed record dialog.
class IRecordPage {
public:
    virtual ~IRecordPage() = default;
    virtual CDialog& PageDialog() = 0;
    // The record's members into the page's controls.
    virtual void LoadPage(CRecord* record) = 0;
    // The page's control values into the record's copy (after the page's
    // data exchange has taken them).
    virtual void StorePage(CRecord* copy) = 0;
};

// A page over control rows. Its template is a child dialog (WS_CHILD |
// DS_CONTROL, not visible).
class CParamSetPage : public CParamSetDlg, public IRecordPage {
public:
    using CParamSetDlg::CParamSetDlg;
    CDialog& PageDialog() override { return *this; }
    void LoadPage(CRecord* record) override;
    void StorePage(CRecord* copy) override { FillRows(copy); }
};

// A page with controls of its own: derive, exchange the control variables
// in DoDataExchange and write LoadPage/StorePage.
class CRecordPage : public CDialog, public IRecordPage {
public:
    using CDialog::CDialog;
    CDialog& PageDialog() override { return *this; }
};

class CTabbedRecordDlg : public CParamSetDlg {
public:
    // rows/count: the dialog's own controls outside the pages (none: null, 0).
    CTabbedRecordDlg(UINT templateId, int tabControl, POINT pagePosition, CWnd* parent = nullptr,
                     const ParamControlRow* rows = nullptr, int count = 0);

    void LoadRecord() override;
    int StoreRecord() override;

    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    IRecordPage* GetPage(int index) const;
    // The page of the selected tab (-1 before the dialog exists).
    int GetActivePage() const;
    CTabCtrl& GetTabCtrl() { return m_tab; }

protected:
    // In the derived constructor, in tab order; the page outlives the dialog's window.
    void AddPage(UINT textId, IRecordPage& page);

    BOOL OnInitDialog() override;
    // The dialog's own rows, then the shown page's exchange.
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnNotify(UINT id, NMHDR* hdr, LRESULT* result) override;
    // Hides every page, reloads them and shows the selected tab's page.
    void OnTabChanged();

private:
    struct Page {
        UINT textId;
        IRecordPage* page;
    };
    // The shown page with a window, or null.
    IRecordPage* ShownPage() const;

    int m_tabControl;
    POINT m_position;
    std::vector<Page> m_pages;
    CTabCtrl m_tab;
};
