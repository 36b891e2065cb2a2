// Whether every text of a dialog template shows whole in its control:
// each visible label, check box, radio button, group box and push button
// of the dialog (made hidden) is measured in the control's own font, laid
// out as the control lays it out, against the control's client area.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace textfit {

// A text that does not fit: what it needs and what its control has, in pixels.
struct Cut {
    int dialog;
    int control;
    std::wstring text;
    SIZE needed;
    SIZE actual;
    SIZE oneLine;   // the text on one line, for a label that wraps
};

inline std::string Utf8(const std::wstring& s)
{
    int n = WideCharToMultiByte(CP_UTF8, 0, s.c_str(), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, s.c_str(), static_cast<int>(s.size()), out.data(), n, nullptr, nullptr);
    return out;
}

inline std::string Describe(const Cut& c)
{
    return "dialog " + std::to_string(c.dialog) + " control " + std::to_string(c.control) + " \"" + Utf8(c.text) +
           "\" needs " + std::to_string(c.needed.cx) + "x" + std::to_string(c.needed.cy) + ", has " +
           std::to_string(c.actual.cx) + "x" + std::to_string(c.actual.cy) +
           (c.oneLine.cx ? " (on one line " + std::to_string(c.oneLine.cx) + "x" + std::to_string(c.oneLine.cy) + ")"
                         : "");
}

// How a control lays out its text: DrawText flags and the pixels its
// decoration takes from the client area's width. False for a control that
// shows no text of its own (pictures, frames, edits, lists, owner-drawn).
inline bool Layout(HWND control, UINT* format, int* decoration, HDC dc)
{
    wchar_t cls[64] = {};
    GetClassNameW(control, cls, 64);
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
    *decoration = 0;
    if (lstrcmpiW(cls, L"Static") == 0) {
        const DWORD type = style & SS_TYPEMASK;
        if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT)
            *format = (style & SS_CENTERIMAGE) ? DT_SINGLELINE : DT_WORDBREAK | DT_EXPANDTABS;
        else if (type == SS_SIMPLE)
            *format = DT_SINGLELINE;
        else if (type == SS_LEFTNOWORDWRAP)
            *format = DT_EXPANDTABS;
        else
            return false;
        if (style & SS_NOPREFIX)
            *format |= DT_NOPREFIX;
        return true;
    }
    if (lstrcmpiW(cls, L"Button") != 0)
        return false;
    *format = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
    switch (style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
        // The 3-D frame: two pixels each side (and the default button's
        // black line one more).
        *decoration = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? 6 : 4;
        return true;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE: {
        if (style & BS_PUSHLIKE) {
            *decoration = 4;
            return true;
        }
        // The box (12 points and its edge), half a digit's width of gap,
        // and the pixel the text keeps from the gap.
        int digit = 0;
        GetCharWidth32W(dc, L'0', L'0', &digit);
        *decoration = 12 * GetDeviceCaps(dc, LOGPIXELSX) / 96 + 1 + digit / 2 + 1;
        return true;
    }
    case BS_GROUPBOX:
        // The title starts seven pixels in from the frame's left end and
        // must end before its right end.
        *format = DT_SINGLELINE;
        *decoration = 2 * 7 + 1;
        return true;
    default:
        return false;
    }
}

// The texts of a dialog's own controls that do not fit.
inline std::vector<Cut> CutTexts(HWND dlg, int dialog, int* measured = nullptr)
{
    std::vector<Cut> cuts;
    HDC dc = GetDC(dlg);
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!(GetWindowLongPtrW(c, GWL_STYLE) & WS_VISIBLE))
            continue;
        wchar_t text[512] = {};
        if (GetWindowTextW(c, text, 512) == 0)
            continue;
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(c, WM_GETFONT, 0, 0)));
        UINT format = 0;
        int decoration = 0;
        if (Layout(c, &format, &decoration, dc)) {
            RECT client;
            GetClientRect(c, &client);
            const SIZE actual = {client.right, client.bottom};
            RECT r = {0, 0, actual.cx - decoration, 0};
            if (r.right < 1)
                r.right = 1;
            DrawTextW(dc, text, -1, &r, format | DT_CALCRECT);
            const SIZE needed = {r.right - r.left + decoration, r.bottom - r.top};
            if (needed.cx > actual.cx || needed.cy > actual.cy) {
                SIZE oneLine = {};
                if (format & DT_WORDBREAK) {
                    RECT line = {0, 0, 1, 0};
                    DrawTextW(dc, text, -1, &line, (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_CALCRECT);
                    oneLine = {line.right + decoration, line.bottom};
                }
                cuts.push_back({dialog, GetDlgCtrlID(c), text, needed, actual, oneLine});
            }
            if (measured)
                ++*measured;
        }
        SelectObject(dc, old);
    }
    ReleaseDC(dlg, dc);
    return cuts;
}

inline BOOL CALLBACK OnDialogName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param)
{
    if (IS_INTRESOURCE(name))
        reinterpret_cast<std::vector<int>*>(param)->push_back(static_cast<int>(reinterpret_cast<ULONG_PTR>(name)));
    return TRUE;
}

inline INT_PTR CALLBACK PlainProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

// Every dialog template of a module in a language, each made hidden (pages
// as children of a hidden host) and measured.
inline std::vector<Cut> CutTextsOfModule(HMODULE module, WORD language, int* dialogs, int* measured)
{
    std::vector<int> ids;
    EnumResourceNamesW(module, MAKEINTRESOURCEW(5), OnDialogName, reinterpret_cast<LONG_PTR>(&ids));
    HWND host = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1000, 700, nullptr, nullptr, nullptr, nullptr);
    std::vector<Cut> cuts;
    *dialogs = *measured = 0;
    for (int id : ids) {
        HRSRC res = FindResourceExW(module, MAKEINTRESOURCEW(5), MAKEINTRESOURCEW(id), language);
        if (!res)
            continue;
        auto tmpl = static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(module, res)));
        HWND dlg = CreateDialogIndirectParamW(module, tmpl, host, PlainProc, 0);
        if (!dlg) {
            cuts.push_back({id, 0, L"(the template makes no window)", {}, {}, {}});
            continue;
        }
        ++*dialogs;
        for (Cut& c : CutTexts(dlg, id, measured))
            cuts.push_back(c);
        DestroyWindow(dlg);
    }
    DestroyWindow(host);
    return cuts;
}

}  // namespace textfit
