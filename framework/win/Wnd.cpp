/*
 * Ties C++ objects to windows: a window property holds the pointer to its wrapper, and
 * StaticWindowProc uses it to route each message to the virtual WindowProc. SubclassWindow sets up
 * both the property and the procedure, and CreateEx uses it for windows it makes. Messages a
 * wrapper does not handle go on through DefWindowProc to the procedure that was there before.
 * WM_NCDESTROY, UnsubclassWindow or the destructor end the tie. The pump at the end offers each
 * message for pre-translation before dispatching it.
 */
#include "framework/win/Wnd.h"

#include <commctrl.h>

#include <vector>

#include "framework/win/Dialog.h"

namespace {
const char kWndProp[] = "CasmiraWnd";
}

// An owned window is destroyed, a merely subclassed one gets its procedure back and lives on, and
// otherwise only the property is removed. A plain view has nothing registered, so its end does not
// touch the window.
CWnd::~CWnd()
{
    if (m_owned && m_hWnd && ::IsWindow(m_hWnd)) {
        HWND h = m_hWnd;
        // Done before the window is destroyed: the derived part of this object is already gone,
        // and messages sent meanwhile must not find it.
        Unregister();
        ::DestroyWindow(h);
    } else if (m_oldProc && m_hWnd && ::IsWindow(m_hWnd)) {
        UnsubclassWindow();
    } else {
        Unregister();
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    return static_cast<CWnd*>(GetPropA(hwnd, kWndProp));
}

void CWnd::Register(HWND hwnd)
{
    m_hWnd = hwnd;
    SetPropA(hwnd, kWndProp, this);
    m_registered = true;
}

void CWnd::Unregister()
{
    // The comparison with this keeps an object from removing a property that now names another
    // wrapper.
    if (m_registered && m_hWnd && ::IsWindow(m_hWnd) && GetPropA(m_hWnd, kWndProp) == this)
        RemovePropA(m_hWnd, kWndProp);
    m_registered = false;
}

BOOL CWnd::SubclassWindow(HWND hwnd)
{
    // One wrapper per window and one subclassed window per object: a second m_oldProc would
    // overwrite the first, and the way back would be lost.
    if (!hwnd || m_oldProc || FromHandlePermanent(hwnd))
        return FALSE;
    // The property must be there before the procedure changes, since StaticWindowProc finds the
    // object through it.
    Register(hwnd);
    m_oldProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::StaticWindowProc)));
    return m_oldProc != nullptr;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    if (!parent)
        return FALSE;
    // A missing control gives a null handle, which SubclassWindow refuses with FALSE.
    return SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)));
}

HWND CWnd::UnsubclassWindow()
{
    HWND h = m_hWnd;
    if (h && m_oldProc) {
        SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_oldProc));
        m_oldProc = nullptr;
    }
    // Needs m_hWnd to find the property, so the handle is cleared only afterwards.
    Unregister();
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id)
{
    // The rectangle's corners become position and size: {10, 20, 110, 70} gives a 100 by 50 window
    // at (10, 20). For a child window the menu argument carries the control id; without WS_CHILD,
    // id is ignored.
    HWND h = CreateWindowExA(exStyle, className, title, style, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top,
                             parent ? parent->m_hWnd : nullptr,
                             (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)) : nullptr,
                             AfxGetInstanceHandle(), nullptr);
    if (!h)
        return FALSE;
    // Messages sent during creation, such as WM_CREATE, have already passed by now and never reach
    // this object's WindowProc.
    m_owned = true;
    // The class procedure stays; this object sees the window's messages.
    return SubclassWindow(h);
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    // Kept in a local because StaticWindowProc sets m_hWnd to null on WM_NCDESTROY, while the call
    // below is still running.
    HWND h = m_hWnd;
    BOOL ok = ::DestroyWindow(h);
    if (ok && !::IsWindow(h)) {
        m_oldProc = nullptr;
        m_owned = false;
        m_registered = false;
        m_hWnd = nullptr;
    }
    return ok;
}

LRESULT CALLBACK CWnd::StaticWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = FromHandlePermanent(hwnd);
    if (!wnd || !wnd->m_oldProc)
        return ::DefWindowProcA(hwnd, msg, wParam, lParam);
    // The last message a window gets. It does not go to the virtual WindowProc: the old procedure
    // cleans up first, then the tie is undone. Cleanup in derived classes belongs in
    // PostNcDestroy.
    if (msg == WM_NCDESTROY) {
        WNDPROC old = wnd->m_oldProc;
        LRESULT r = CallWindowProcA(old, hwnd, msg, wParam, lParam);
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
        RemovePropA(hwnd, kWndProp);
        wnd->m_oldProc = nullptr;
        wnd->m_registered = false;
        wnd->m_owned = false;
        wnd->m_hWnd = nullptr;
        // Comes last because an override may delete the object; after it only the local r is used.
        wnd->PostNcDestroy();
        return r;
    }
    return wnd->WindowProc(msg, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (m_oldProc)
        return CallWindowProcA(m_oldProc, m_hWnd, msg, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, msg, wParam, lParam);
}

BOOL CWnd::HandleCommandAndNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    *result = 0;
    if (msg == WM_COMMAND) {
        HWND child = reinterpret_cast<HWND>(lParam);
        // Null for menu and accelerator commands, which have no control to reflect to and go
        // straight to OnCommand.
        if (child) {
            CWnd* ctl = FromHandlePermanent(child);
            if (ctl && ctl != this && ctl->OnChildNotify(msg, wParam, lParam, result))
                return TRUE;
        }
        // The low word is the id and the high word the code: 0x03000064 is id 100 with code 0x0300
        // (EN_CHANGE). OnCommand has no result parameter, so the result stays 0.
        return OnCommand(LOWORD(wParam), HIWORD(wParam));
    }
    if (msg == WM_NOTIFY) {
        NMHDR* hdr = reinterpret_cast<NMHDR*>(lParam);
        if (!hdr)
            return FALSE;
        CWnd* ctl = FromHandlePermanent(hdr->hwndFrom);
        if (ctl && ctl != this && ctl->OnChildNotify(msg, wParam, lParam, result))
            return TRUE;
        return OnNotify(static_cast<UINT>(hdr->idFrom), hdr, result);
    }
    return FALSE;
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND || msg == WM_NOTIFY) {
        LRESULT r;
        // When nobody handled it, the message goes on to the previous procedure like the rest.
        if (HandleCommandAndNotify(msg, wParam, lParam, &r))
            return r;
    }
    return DefWindowProc(msg, wParam, lParam);
}

LRESULT CWnd::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageA(m_hWnd, msg, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageA(m_hWnd, msg, wParam, lParam);
}

void CWnd::SetWindowText(const char* text) { ::SetWindowTextA(m_hWnd, text ? text : ""); }

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }

CString CWnd::GetWindowText() const
{
    int n = ::GetWindowTextLengthA(m_hWnd);
    if (n <= 0)
        return CString();
    CString text;
    // One more than the length, for the terminator: a text of 5 characters asks for 6 and got is
    // 5. The reported length can exceed the real one, so the text is cut to what was copied.
    int got = ::GetWindowTextA(m_hWnd, text.GetBufferSetLength(n + 1), n + 1);
    text.ReleaseBuffer(got > 0 ? got : 0);
    return text;
}

CWnd CWnd::GetDlgItem(int id) const { return CWnd(::GetDlgItem(m_hWnd, id)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
void CWnd::SetDlgItemText(int id, const char* text) { ::SetDlgItemTextA(m_hWnd, id, text ? text : ""); }
// A missing control gives a view of a null handle, whose text is "".
CString CWnd::GetDlgItemText(int id) const { return GetDlgItem(id).GetWindowText(); }
void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) { ::SetDlgItemInt(m_hWnd, id, value, isSigned); }
void CWnd::CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
UINT CWnd::IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsWindow() const { return m_hWnd && ::IsWindow(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
void CWnd::GetWindowRect(RECT* rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }

void CWnd::ScreenToClient(RECT* rect) const
{
    // A RECT is read as two points, its top left and bottom right corners; the null window stands
    // for the screen.
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rect), 2);
}

void CWnd::ClientToScreen(RECT* rect) const
{
    MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(rect), 2);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(const RECT& r, BOOL repaint)
{
    MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, repaint);
}

BOOL CWnd::SetWindowPos(HWND after, int x, int y, int cx, int cy, UINT flags)
{
    return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, flags);
}

// The returned view is the window that had the focus before; its handle is null when there was
// none.
CWnd CWnd::SetFocus() { return CWnd(::SetFocus(m_hWnd)); }
CWnd CWnd::GetParent() const { return CWnd(::GetParent(m_hWnd)); }
void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

// Returns the icon set before. The window does not take ownership of either, so the caller must
// keep the new one alive while it is in use.
HICON CWnd::SetIcon(HICON icon, BOOL big)
{
    return reinterpret_cast<HICON>(SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL,
                                               reinterpret_cast<LPARAM>(icon)));
}

HMENU CWnd::GetMenu() const { return ::GetMenu(m_hWnd); }
BOOL CWnd::SetMenu(HMENU menu) { return ::SetMenu(m_hWnd, menu); }
void CWnd::DrawMenuBar() { ::DrawMenuBar(m_hWnd); }
HMENU CWnd::GetSystemMenu(BOOL revert) const { return ::GetSystemMenu(m_hWnd, revert); }
LONG_PTR CWnd::GetStyle() const { return GetWindowLongPtrA(m_hWnd, GWL_STYLE); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT ms) { return ::SetTimer(m_hWnd, id, ms, nullptr); }

int CWnd::MessageBox(const char* text, const char* caption, UINT type)
{
    // Without a caption the application's name is used, or an empty one when there is no
    // application object.
    CString cap = caption ? CString(caption) : (AfxGetApp() ? AfxGetApp()->m_strAppName : CString());
    return AfxShowMessageBox(m_hWnd, text, cap, type);
}

void CWnd::BeginModalState()
{
    // Only the outermost call records the state; a nested one would find the window already
    // disabled and record that. After two begins, the first end leaves depth 1 and the window
    // disabled, and the second enables it.
    if (m_modalDepth++ == 0) {
        m_enabledBeforeModal = IsWindowEnabled() != FALSE;
        EnableWindow(FALSE);
    }
}

void CWnd::EndModalState()
{
    // An end without a begin is ignored, so the depth cannot go below zero.
    if (m_modalDepth <= 0)
        return;
    if (--m_modalDepth == 0 && m_enabledBeforeModal)
        EnableWindow(TRUE);
}

// TRUE means the message was consumed and must not be translated or dispatched any more.
BOOL AfxPreTranslateMessage(MSG* msg)
{
    // The window that gets the message, then its parents, may take it.
    for (HWND h = msg->hwnd; h; h = ::GetParent(h)) {
        CWnd* wnd = CWnd::FromHandlePermanent(h);
        if (wnd && wnd->PreTranslateMessage(msg))
            return TRUE;
    }
    return CDialog::PreTranslateModeless(msg);
}

void AfxPumpMessages(DWORD maxMs)
{
    DWORD start = GetTickCount();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // PeekMessage has removed the quit message, so it is posted again for the outer
            // message loop to end on.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (!AfxPreTranslateMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // gives 32 ms. The check follows the dispatch, so at least one pending message is handled
        // even with maxMs 0, and a slow handler can overrun the limit.
        if (GetTickCount() - start >= maxMs)
            return;
    }
}
