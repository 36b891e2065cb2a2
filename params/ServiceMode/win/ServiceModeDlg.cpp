/*
 * Builds the service mode dialog from one table that ties each control to a member and its kind,
 * so loading and storing need no code of their own here. CParamSetDlg moves the values by these
 * rows; this class only adds a pass over the list controls once the window is up, widening
 * drop-downs that are narrower than their longest item. The registration call at the end hands the
 * set a factory for this dialog, which links the portable part to the Windows one.
 */
#include "params/ServiceMode/win/ServiceModeDlg.h"

#include "params/ServiceMode/ServiceModeSet.h"
#include "resources/ParamServiceMode.h"

namespace {

constexpr ParamControl L = ParamControl::List;
constexpr ParamControl C = ParamControl::Check;

// The lists take their items from the template's initialisation data. The
// direct key step is a whole number up to 560; the "fast bill" number is
// kept in tenths (10-1000) and shown from 1.0 to 100.0.
const ParamControlRow kControls[] = {
    {IDC_SMP_APP_MODE, SMP_APP_MODE, L},
    {IDC_SMP_DATE_SETTING, SMP_DATE_SETTING, C},
    {IDC_SMP_TIME_SETTING, SMP_TIME_SETTING, C},
    {IDC_SMP_UPPER_LOGO, SMP_UPPER_LOGO, C},
    {IDC_SMP_BOTTOM_LOGO, SMP_BOTTOM_LOGO, C},
    {IDC_SMP_DECIMAL_POINT, SMP_DECIMAL_POINT, C},
    {IDC_SMP_DIRECT_KEY_STEP, SMP_DIRECT_KEY_STEP, ParamControl::Number, 0, 560, 3, 0},
    {IDC_SMP_FAST_BILL, SMP_FAST_BILL, ParamControl::Number, 10, 1000, 4, 1},
    {IDC_SMP_KEY_BEEP, SMP_KEY_BEEP, C},
    {IDC_SMP_OPEN_DRAWER, SMP_OPEN_DRAWER, L},
    {IDC_SMP_PO_RA_INFO, SMP_PO_RA_INFO, L},
    {IDC_SMP_PRICE_LEVELS, SMP_PRICE_LEVELS, L},
    {IDC_SMP_CREDIT_REFUND, SMP_CREDIT_REFUND, L},
    {IDC_SMP_PLU_SUR_DISC, SMP_PLU_SUR_DISC, L},
    {IDC_SMP_JOURNAL_PRINT, SMP_JOURNAL_PRINT, C},
    {IDC_SMP_REG_PRINTING, SMP_REG_PRINTING, L},
    {IDC_SMP_TRAINING_PRINTING, SMP_TRAINING_PRINTING, L},
    {IDC_SMP_SERVICE_PRINTING, SMP_SERVICE_PRINTING, L},
    {IDC_SMP_SWITCH_OFF_REG, SMP_SWITCH_OFF_REG, L},
    {IDC_SMP_SWITCH_OFF_TRAINING, SMP_SWITCH_OFF_TRAINING, L},
    {IDC_SMP_INVOICE, SMP_INVOICE, L},
    {IDC_SMP_BILL_DUPLICATE, SMP_BILL_DUPLICATE, L},
    {IDC_SMP_Z_REG, SMP_Z_REG, L},
    {IDC_SMP_Z_TRAINING, SMP_Z_TRAINING, L},
    {IDC_SMP_BILL_ITEMS, SMP_BILL_ITEMS, L},
    {IDC_SMP_REPORT_PRINTING, SMP_REPORT_PRINTING, L},
    {IDC_SMP_FONT_HEIGHT, SMP_FONT_HEIGHT, L},
    {IDC_SMP_PO_RA_PRINTING, SMP_PO_RA_PRINTING, L},
    {IDC_SMP_CASHIER_REPORT, SMP_CASHIER_REPORT, C},
    {IDC_SMP_AUTO_LOG_OFF, SMP_AUTO_LOG_OFF, C},
};

// Widens a list's drop-down so its longest item can be read whole.
void FitDroppedWidth(HWND combo)
{
    // Covers an empty list (0) and a failed query (-1), so no device context is taken when there
    // is nothing to measure. A missing control gives a null handle, for which SendMessage returns
    // 0, and ends here too.
    const LRESULT count = ::SendMessageA(combo, CB_GETCOUNT, 0, 0);
    if (count <= 0)
        return;
    HDC dc = ::GetDC(combo);
    // A fresh device context carries the system font, so the combo's own font is selected to make
    // the measured widths match what the list draws. The old object goes back before the release,
    // because the font belongs to the control.
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(combo, WM_GETFONT, 0, 0)));
    int widest = 0;
    for (LRESULT i = 0; i < count; ++i) {
        char text[256] = "";
        // CB_GETLBTEXT takes no buffer size, so the length is asked for first. At most 255
        // characters fit in text with the closing zero; longer items, empty ones and errors are
        // left out of the measurement.
        const LRESULT len = ::SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        if (len <= 0 || len >= LRESULT(sizeof text))
            continue;
        ::SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        SIZE size = {};
        if (::GetTextExtentPoint32A(dc, text, static_cast<int>(len), &size) && size.cx > widest)
            widest = size.cx;
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(combo, dc);
    // Room for the item's margins and a vertical scroll bar.
    widest += 2 * ::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXVSCROLL) + 4;
    RECT r;
    ::GetWindowRect(combo, &r);
    // The rectangle is in screen coordinates, so only the difference of its sides matters. With a
    // longest text of 200 pixels, an edge of 2 and a scroll bar of 17, widest is 200 + 4 + 17 + 4
    // = 225: a combo 180 wide gets 225, one 250 wide is left alone.
    if (widest > r.right - r.left)
        ::SendMessageA(combo, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(widest), 0);
}

} // namespace

CServiceModeDlg::CServiceModeDlg(CWnd* parent) : CParamSetDlg(IDD_PARAM_SERVICE_MODE, kControls, parent) {}

BOOL CServiceModeDlg::OnInitDialog()
{
    // Runs before the measuring, which reads the items present in each list and leaves an empty
    // one unchanged.
    CParamSetDlg::OnInitDialog();
    for (const ControlRow& row : m_controls.Rows())
        if (row.kind == ParamControl::List)
            FitDroppedWidth(::GetDlgItem(m_hWnd, row.control));
    return TRUE;
}

bool RegisterServiceModeModule() { return RegisterServiceModeSet(&CreateParamSetEditor<CServiceModeDlg>); }
