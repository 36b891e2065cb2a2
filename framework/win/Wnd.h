// CWnd: a window. As a plain value it is a non-owning view of an HWND
// (GetDlgItem, FromHandle). Derived wrappers (dialogs, subclassed controls,
// created bars) register themselves, receive their messages through the
// virtual WindowProc, and destroy only windows they created.
//
// Notifications: a parent's default WM_COMMAND / WM_NOTIFY handling first
// REFLECTS the notification to the child control's registered wrapper
// (OnChildNotify); when that does not handle it, it goes to the parent's
// OnCommand(id, code) / OnNotify(id, NMHDR*, result).
#pragma once

#include <windows.h>

#include "framework/CString.h"
#include "framework/win/App.h"

class CMenu;

class CWnd {
public:
    CWnd() = default;
    explicit CWnd(HWND hwnd) : m_hWnd(hwnd) {}
    virtual ~CWnd();
    // Copies are views: they never own nor receive messages.
    CWnd(const CWnd& other) : m_hWnd(other.m_hWnd) {}
    CWnd& operator=(const CWnd& other) { m_hWnd = other.m_hWnd; return *this; }

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The registered wrapper of a window, or null.
    static CWnd* FromHandlePermanent(HWND hwnd);

    // Subclassing: route hwnd's messages to this object's WindowProc.
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    // Creates a window of a class; this object owns it and gets its messages.
    BOOL CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style,
                  const RECT& rect, CWnd* parent, UINT id);
    BOOL DestroyWindow();

    // Message processing. Override WindowProc with a switch on the message
    // and call the base for the rest.
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(UINT id, UINT code) { return FALSE; }
    virtual BOOL OnNotify(UINT id, NMHDR* hdr, LRESULT* result) { return FALSE; }
    // A reflected notification from the parent: TRUE when handled here.
    virtual BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) { return FALSE; }
    virtual BOOL PreTranslateMessage(MSG* msg) { return FALSE; }
    virtual void PostNcDestroy() {}

    // Thin wrappers of the Win32 calls on m_hWnd.
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void SetWindowText(const char* text);
    CString GetWindowText() const;
    void GetWindowText(CString& text) const { text = GetWindowText(); }
    int GetWindowTextLength() const;
    CWnd GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    void SetDlgItemText(int id, const char* text);
    CString GetDlgItemText(int id) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int cmd);
    BOOL IsWindowVisible() const;
    BOOL IsWindow() const;
    BOOL IsIconic() const;
    void GetWindowRect(RECT* rect) const;
    void GetClientRect(RECT* rect) const;
    void ScreenToClient(RECT* rect) const;
    void ClientToScreen(RECT* rect) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const RECT& rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(HWND after, int x, int y, int cx, int cy, UINT flags);
    CWnd SetFocus();
    CWnd GetParent() const;
    void Invalidate(BOOL erase = TRUE);
    void UpdateWindow();
    HICON SetIcon(HICON icon, BOOL big);
    HMENU GetMenu() const;
    BOOL SetMenu(HMENU menu);
    void DrawMenuBar();
    HMENU GetSystemMenu(BOOL revert) const;
    LONG_PTR GetStyle() const;
    BOOL KillTimer(UINT_PTR id);
    UINT_PTR SetTimer(UINT_PTR id, UINT ms);

    // Message boxes owned by this window, through the replaceable hook.
    int MessageBox(const char* text, const char* caption = nullptr, UINT type = MB_OK);

    // Modal state: a window disabled while another runs over it. Nested
    // calls count; the window is enabled again by the last end when it was
    // enabled at the first begin.
    void BeginModalState();
    void EndModalState();
    bool InModalState() const { return m_modalDepth > 0; }

protected:
    // Registration of a wrapper for hwnd (dialogs, subclassed, created).
    void Register(HWND hwnd);
    void Unregister();
    // Reflects WM_COMMAND/WM_NOTIFY to the child's wrapper, then splits them.
    BOOL HandleCommandAndNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);

    static LRESULT CALLBACK StaticWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    WNDPROC m_oldProc = nullptr;   // set when subclassed
    bool m_owned = false;          // created by this object: destroyed with it
    bool m_registered = false;
    int m_modalDepth = 0;
    bool m_enabledBeforeModal = true;
};

// Dispatches the pending messages of this thread for at most maxMs
// milliseconds (through the pre-translation of the modeless dialogs).
void AfxPumpMessages(DWORD maxMs = 500);
// Pre-translation over the registered modeless dialogs (IsDialogMessage).
BOOL AfxPreTranslateMessage(MSG* msg);
