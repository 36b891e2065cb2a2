// Helpers of the GUI tests: common controls, message boxes answered by the
// test, typing into controls with window messages, and running a modal
// dialog with a function that drives it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/win/Afx.h"
#include "resources/SharedIds.h"

namespace guitest {

inline void InitControls()
{
    static bool done = false;
    if (done)
        return;
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_TAB_CLASSES | ICC_PROGRESS_CLASS |
                                                ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    AfxInstallTextServices();   // texts and comparison as the program's start-up sets them
    done = true;
}

inline std::string Text(HWND h)
{
    char buf[512] = "";
    GetWindowTextA(h, buf, sizeof buf);
    return buf;
}

inline void Type(HWND h, const std::string& keys)
{
    for (char c : keys)
        SendMessageA(h, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
}

inline void SelectAll(HWND edit) { SendMessageA(edit, EM_SETSEL, 0, -1); }

// The text of a list view's cell.
inline std::string ListCell(HWND list, int row, int col)
{
    char buf[256] = "";
    LVITEMA item = {};
    item.iSubItem = col;
    item.pszText = buf;
    item.cchTextMax = sizeof buf;
    SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return buf;
}

// Replaces the whole text by typing.
inline void Retype(HWND edit, const std::string& keys)
{
    SelectAll(edit);
    SendMessageA(edit, WM_CHAR, '\b', 1);
    Type(edit, keys);
}

// The notification a control's parent gets (reflected to the control).
inline void Notify(HWND control, UINT code)
{
    SendMessageA(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
                 reinterpret_cast<LPARAM>(control));
}

inline void Click(CDialog& dlg, int id)
{
    HWND button = GetDlgItem(dlg.m_hWnd, id);
    SendMessageA(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// Runs fn on every dialog that initialises while the object lives.
class InitHook {
public:
    explicit InitHook(std::function<void(CDialog*)> fn) { m_old = CDialog::SetInitHook(std::move(fn)); }
    ~InitHook() { CDialog::SetInitHook(std::move(m_old)); }

private:
    CDialog::InitHook m_old;
};

// Records message boxes and answers them with IDOK (or a set answer).
class MessageBoxes {
public:
    struct Box {
        std::string text, caption;
        UINT type;
    };
    explicit MessageBoxes(int answer = IDOK)
    {
        m_old = AfxSetMessageBoxHook([this, answer](HWND, const char* text, const char* caption, UINT type) {
            boxes.push_back({text ? text : "", caption ? caption : "", type});
            return answer;
        });
    }
    ~MessageBoxes() { AfxSetMessageBoxHook(std::move(m_old)); }
    std::vector<Box> boxes;

private:
    MessageBoxHook m_old;
};

// A table's window: records the keys the record dialogs report.
class KeyWindow : public CWnd {
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_CASMIRA_SELECTKEY)
            keys.push_back(static_cast<uint32_t>(wParam));
        return CWnd::WindowProc(msg, wParam, lParam);
    }
    std::vector<uint32_t> keys;
};

inline void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Saves what a window's client area shows on the screen as a 24-bit BMP, when the
// environment names a folder in CASMIRA_SCREENSHOT_DIR (Windows path);
// returns false otherwise. The pictures are test artefacts.
inline bool SaveWindowBitmap(HWND wnd, const std::string& name)
{
    const char* dir = getenv("CASMIRA_SCREENSHOT_DIR");
    if (!dir || !*dir || !wnd)
        return false;
    // The client area: without a window manager the frame has no caption.
    RECT r;
    GetClientRect(wnd, &r);
    MapWindowPoints(wnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0)
        return false;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    const DWORD stride = ((w * 3 + 3) / 4) * 4;
    const DWORD size = stride * h;
    BITMAPFILEHEADER fh = {};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof fh + sizeof bi.bmiHeader;
    fh.bfSize = fh.bfOffBits + size;
    bool ok = false;
    std::string path = std::string(dir) + "\\" + name;
    if (FILE* f = fopen(path.c_str(), "wb")) {
        ok = fwrite(&fh, sizeof fh, 1, f) == 1 && fwrite(&bi.bmiHeader, sizeof bi.bmiHeader, 1, f) == 1 &&
             fwrite(bits, size, 1, f) == 1;
        fclose(f);
    }
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return ok;
}

}  // namespace guitest
