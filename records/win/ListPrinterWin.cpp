/*
 * Runs one print job: PrintListOnPrinter gets a device context from the print dialog or an
 * installed hook, opens the document and its first page, lets PrintRecordList draw through
 * CGdiPrintSurface, and ends the job. It owns the device context from the dialog's answer on and
 * deletes it on each later path, while CGdiPrintSurface merely borrows it.
 */
#include "records/win/ListPrinterWin.h"

#include <commdlg.h>

#include "framework/win/ModalScope.h"

#include "records/ListedTable.h"
#include "records/RecordUi.h"

namespace {

PrintDialogHook& Hook()
{
    static PrintDialogHook hook;
    return hook;
}

PrintDialogAnswer RunPrintDialog(HWND owner)
{
    CModalScope scope;
    // The hook's answer replaces the whole dialog, including the device context, which
    // PrintListOnPrinter then deletes like a real one.
    if (Hook())
        return Hook()(owner);
    PRINTDLGA pd = {};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = owner;
    pd.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE;
    PrintDialogAnswer answer;
    if (PrintDlgA(&pd)) {
        answer.kind = PrintDialogAnswer::Printer;
        answer.dc = pd.hDC;
    } else {
        // Cancel leaves no error; a dialog that found no printer does.
        answer.kind = CommDlgExtendedError() == 0 ? PrintDialogAnswer::Cancel : PrintDialogAnswer::NoPrinter;
    }
    // PrintDlgA leaves these memory blocks to its caller, so they are freed whichever answer was
    // given.
    if (pd.hDevMode)
        GlobalFree(pd.hDevMode);
    if (pd.hDevNames)
        GlobalFree(pd.hDevNames);
    return answer;
}

}  // namespace

PrintDialogHook SetPrintDialogHook(PrintDialogHook hook)
{
    PrintDialogHook old = std::move(Hook());
    Hook() = std::move(hook);
    return old;
}

PrintArea GetPrintArea(HDC dc)
{
    PrintArea area;
    area.dpiX = GetDeviceCaps(dc, LOGPIXELSX);
    area.dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    // HORZRES and VERTRES are in pixels, so they need the resolution beside them: 4800 pixels at
    // 600 per inch are 8 inches.
    area.width = GetDeviceCaps(dc, HORZRES);
    area.height = GetDeviceCaps(dc, VERTRES);
    return area;
}

CGdiPrintSurface::CGdiPrintSurface(HDC dc, bool paging) : m_dc(dc), m_paging(paging)
{
    Prepare();
}

void CGdiPrintSurface::Prepare()
{
    // A new page of some drivers starts from the defaults again.
    SetBkMode(m_dc, TRANSPARENT);
    SetTextColor(m_dc, RGB(0, 0, 0));
    // TA_NOUPDATECP makes TextOutA use the given x and y, so the current position that Line moves
    // has no effect on text.
    SetTextAlign(m_dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    SelectObject(m_dc, GetStockObject(BLACK_PEN));
}

int CGdiPrintSurface::TextWidth(const std::string& text)
{
    SIZE size = {};
    GetTextExtentPoint32A(m_dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

void CGdiPrintSurface::Text(int x, int y, const std::string& text)
{
    if (!text.empty())
        TextOutA(m_dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

void CGdiPrintSurface::Line(int x1, int y1, int x2, int y2)
{
    // LineTo leaves out the end point: a line from x = 10 to x = 20 covers pixels 10 to 19.
    MoveToEx(m_dc, x1, y1, nullptr);
    LineTo(m_dc, x2, y2);
}

void CGdiPrintSurface::StartPage()
{
    if (!m_paging)
        return;
    ::StartPage(m_dc);
    Prepare();
}

void CGdiPrintSurface::EndPage()
{
    if (m_paging)
        ::EndPage(m_dc);
}

ResultCode PrintListOnPrinter(CListedTable* table, uint32_t first, uint32_t last, bool selected)
{
    if (!table)
        return RC_NOT_SUPPORTED;
    PrintDialogAnswer answer = RunPrintDialog(static_cast<HWND>(GetRecordUi().GetMainWindow()));
    if (answer.kind == PrintDialogAnswer::Cancel)
        return RC_OK;
    if (answer.kind == PrintDialogAnswer::NoPrinter || !answer.dc)
        return RC_PRINTER;
    HDC dc = answer.dc;
    const std::string name = table->GetPathName();
    DOCINFOA doc = {};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = name.c_str();
    if (StartDocA(dc, &doc) <= 0) {
        DeleteDC(dc);
        return RC_PRINTER_INIT;
    }
    // The first page is started here and not through the surface, whose StartPage drops the
    // result. The surface is built afterwards, so its Prepare applies to the open page.
    if (::StartPage(dc) <= 0) {
        AbortDoc(dc);
        DeleteDC(dc);
        return RC_PRINTER_PAGE;
    }
    CGdiPrintSurface surface(dc, true);
    PrintRecordList(*table, first, last, selected, surface, GetPrintArea(dc));
    EndDoc(dc);
    DeleteDC(dc);
    return RC_OK;
}
