// Printing of record lists on a Windows printer: the print dialog, the
// document and its pages around the layout of records/ListPrint.h.
//
// The print dialog offers no selection choice and no page range, leaves
// copies and collation to the driver and hides "print to file". Cancel
// prints nothing and says nothing; a dialog that cannot run because there
// is no printer answers 10006 ("Printer error!"), as does a printer whose
// device context cannot be made. Tests answer the dialog through a hook.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "records/ListPrint.h"

class CListedTable;

// The print dialog's answer: a printer's device context (the printing
// deletes it), Cancel, or no printer.
struct PrintDialogAnswer {
    enum Kind { Printer, Cancel, NoPrinter } kind = Cancel;
    HDC dc = nullptr;
};
using PrintDialogHook = std::function<PrintDialogAnswer(HWND owner)>;
// Returns the previous hook; null runs the real dialog.
PrintDialogHook SetPrintDialogHook(PrintDialogHook hook);

// The printer's resolution and printable area.
PrintArea GetPrintArea(HDC dc);

// A device context as a print surface: the device's font, black text on
// a transparent background, one-pixel pens. paging false: the page calls
// do nothing (a metafile holds one page).
class CGdiPrintSurface : public IPrintSurface {
public:
    CGdiPrintSurface(HDC dc, bool paging);
    int TextWidth(const std::string& text) override;
    void Text(int x, int y, const std::string& text) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void StartPage() override;
    void EndPage() override;

private:
    void Prepare();
    HDC m_dc;
    bool m_paging;
};

// The list tables' printing (SetListPrinter): 0 printed or cancelled;
// 10006 no printer, 10007 the document, 10008 its first page could not be
// started.
ResultCode PrintListOnPrinter(CListedTable* table, uint32_t first, uint32_t last, bool selected);
