/*
 * Runs a dialog whose tabs each show a child dialog, all working on one record. Loads go to every
 * page that has a window, while validation and stores reach only the page of the selected tab.
 * Leaving a tab therefore stores before the selection moves, and entering one reloads all pages,
 * which lets a page show what another has just changed. The page list holds plain pointers and
 * owns nothing.
 */
#include "params/win/TabbedRecordDlg.h"

#include "framework/win/DataExchange.h"

void CParamSetPage::LoadPage(CRecord* record)
{
    m_pRecord = record;
    LoadRows();
}

CTabbedRecordDlg::CTabbedRecordDlg(UINT templateId, int tabControl, POINT pagePosition, CWnd* parent,
                                   const ParamControlRow* rows, int count)
    : CParamSetDlg(templateId, rows, count, parent), m_tabControl(tabControl), m_position(pagePosition)
{
}

void CTabbedRecordDlg::AddPage(UINT textId, IRecordPage& page) { m_pages.push_back({textId, &page}); }

IRecordPage* CTabbedRecordDlg::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)].page : nullptr;
}

int CTabbedRecordDlg::GetActivePage() const { return m_tab.m_hWnd ? m_tab.GetCurSel() : -1; }

IRecordPage* CTabbedRecordDlg::ShownPage() const
{
    IRecordPage* page = GetPage(GetActivePage());
    // GetPage turns the -1 of a missing tab control or selection into null, and a page whose
    // window could not be created counts as not shown.
    return page && page->PageDialog().m_hWnd ? page : nullptr;
}

BOOL CTabbedRecordDlg::OnInitDialog()
{
    CParamSetDlg::OnInitDialog();
    m_tab.m_hWnd = ::GetDlgItem(m_hWnd, m_tabControl);
    if (!m_tab.m_hWnd)
        return TRUE;
    int index = 0;
    for (const Page& p : m_pages)
        m_tab.InsertItem(index++, AfxLoadString(p.textId));
    for (const Page& p : m_pages) {
        CDialog& page = p.page->PageDialog();
        // A page that fails to create keeps its tab but is skipped; the later steps test for its
        // window before using it.
        if (!page.Create(page.GetTemplateId(), &m_tab))
            continue;
        ::SetWindowPos(page.m_hWnd, nullptr, m_position.x, m_position.y, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::ShowWindow(page.m_hWnd, SW_HIDE);
    }
    if (!m_pages.empty() && m_pages[0].page->PageDialog().m_hWnd)
        ::ShowWindow(m_pages[0].page->PageDialog().m_hWnd, SW_SHOWNA);
    m_tab.SetCurSel(0);
    return TRUE;
}

void CTabbedRecordDlg::DoDataExchange(CDataExchange* dx)
{
    CParamSetDlg::DoDataExchange(dx);
    // The shown page's own exchange; a refusal has shown its message there.
    // Hidden pages take no part: they hold what was loaded.
    IRecordPage* page = ShownPage();
    // The page is asked only while the dialog's own exchange has not failed. Its refusal is passed
    // up through m_bFail, so the whole exchange counts as refused.
    if (!dx->m_bFail && page && !page->PageDialog().UpdateData(dx->m_bSaveAndValidate))
        dx->m_bFail = true;
}

void CTabbedRecordDlg::LoadRecord()
{
    CParamSetDlg::LoadRecord();
    for (const Page& p : m_pages)
        if (m_pRecord && p.page->PageDialog().m_hWnd)
            p.page->LoadPage(m_pRecord);
}

int CTabbedRecordDlg::StoreRecord()
{
    // Own rows and shown page write into the same copy, so both sets of changes belong to one
    // store.
    return StoreWith([this](CRecord* copy) {
        FillRows(copy);
        if (IRecordPage* page = ShownPage())
            page->StorePage(copy);
    });
}

void CTabbedRecordDlg::OnTabChanged()
{
    for (const Page& p : m_pages)
        if (p.page->PageDialog().m_hWnd)
            ::ShowWindow(p.page->PageDialog().m_hWnd, SW_HIDE);
    // Reloading happens while all pages are hidden, so the new page appears with its values
    // already in place.
    LoadRecord();
    if (IRecordPage* page = ShownPage())
        ::ShowWindow(page->PageDialog().m_hWnd, SW_SHOWNA);
}

BOOL CTabbedRecordDlg::OnNotify(UINT id, NMHDR* hdr, LRESULT* result)
{
    if (static_cast<int>(id) != m_tabControl || !hdr)
        return CParamSetDlg::OnNotify(id, hdr, result);
    if (hdr->code == TCN_SELCHANGING) {
        // TCN_SELCHANGING arrives before the selection moves, so ShownPage still finds the page
        // being left. The store's result is not used.
        StoreRecord();   // the page still shown is the one being left
        *result = FALSE;   // the change always goes ahead
        return TRUE;
    }
    if (hdr->code == TCN_SELCHANGE) {
        OnTabChanged();
        return TRUE;
    }
    return CParamSetDlg::OnNotify(id, hdr, result);
}
