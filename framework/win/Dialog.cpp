/*
 * Creates dialogs from templates and runs them, modal in DoModal's own message loop or modeless
 * through a shared list that PreTranslateModeless walks. Messages enter at StaticDialogProc, which
 * finds the object in DWLP_USER and calls the virtual WindowProc; whatever ends in DefWindowProc
 * raises a flag that hands the message back to the system. EndDialog only records the result and
 * hides the window: DoModal destroys a modal one after its loop, while a modeless one stays until
 * it is destroyed elsewhere. WM_NCDESTROY cuts the tie between window and object.
 */
#include "framework/win/Dialog.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/win/DataExchange.h"
#include "framework/win/DlgInitFill.h"
#include "framework/win/ModalScope.h"

namespace {
std::vector<CDialog*>& Modeless()
{
    static std::vector<CDialog*> list;
    return list;
}

CDialog::InitHook& TheInitHook()
{
    static CDialog::InitHook hook;
    return hook;
}

void ForgetModeless(CDialog* dlg)
{
    auto& list = Modeless();
    list.erase(std::remove(list.begin(), list.end(), dlg), list.end());
}
}  // namespace

CDialog::CDialog(UINT templateId, CWnd* parent) : m_pParentWnd(parent), m_templateId(templateId) {}

CDialog::~CDialog()
{
    ForgetModeless(this);
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        HWND h = m_hWnd;
        // Cleared before DestroyWindow, so the messages it sends find no object and are left to
        // the system instead of reaching a half-destroyed dialog. PostNcDestroy is therefore not
        // called on this path.
        SetWindowLongPtrA(h, DWLP_USER, 0);
        Unregister();
        m_hWnd = nullptr;
        ::DestroyWindow(h);
    }
}

// Returns the hook it replaces, so that the caller can put it back.
CDialog::InitHook CDialog::SetInitHook(InitHook hook)
{
    InitHook old = std::move(TheInitHook());
    TheInitHook() = std::move(hook);
    return old;
}

// The explicit parent wins, even if it has no window; otherwise the main window is used, unless it
// is this dialog or has no window yet.
HWND CDialog::ParentHandle() const
{
    if (m_pParentWnd)
        return m_pParentWnd->m_hWnd;
    CWnd* main = AfxGetMainWnd();
    if (main && main != this && main->IsWindow())
        return main->m_hWnd;
    return nullptr;
}

namespace {
// A dialog that could not be made for want of its template.
void NoteIfTemplateMissing(UINT templateId)
{
    if (!FindResourceA(AfxGetResourceHandle(), MAKEINTRESOURCEA(templateId), RT_DIALOG))
        AfxNoteMissingResource();
}
}  // namespace

// A zero id or null parent keeps what the constructor was given. Fails if the dialog already has a
// window.
BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    if (templateId)
        m_templateId = templateId;
    if (parent)
        m_pParentWnd = parent;
    if (m_hWnd)
        return FALSE;
    m_modal = false;
    HWND h = CreateDialogParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_templateId), ParentHandle(),
                                &CDialog::StaticDialogProc, reinterpret_cast<LPARAM>(this));
    if (!h) {
        NoteIfTemplateMissing(m_templateId);
        return FALSE;
    }
    // Listed only after creation succeeds, so during its own WM_INITDIALOG the dialog is not yet
    // in the list.
    Modeless().push_back(this);
    return TRUE;
}

// Returns EndDialog's result, or -1 if a window already exists, creation fails or the loop stops
// without an answer. The window is gone by then, so callers read the members that OnOK's
// UpdateData filled.
INT_PTR CDialog::DoModal()
{
    if (m_hWnd)
        return -1;
    HWND parent = ParentHandle();
    m_modal = true;
    m_endModal = false;
    m_modalResult = -1;
    {
        // Every other window of the program waits for the answer, from the
        // dialog's first message on. The loop of the program's own top
        // window (the main window, or a dialog with no owner while there is
        // none) is the program's, not a question.
        CWnd* main = AfxGetMainWnd();
        std::unique_ptr<CModalScope> scope;
        if (main != this && (main || parent))
            scope = std::make_unique<CModalScope>();
        HWND h = CreateDialogParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_templateId), parent,
                                    &CDialog::StaticDialogProc, reinterpret_cast<LPARAM>(this));
        if (!h) {
            m_modal = false;
            NoteIfTemplateMissing(m_templateId);
            return -1;
        }
        // OnInitDialog may already have called EndDialog; then the dialog is not shown and the
        // loop below does not start.
        if (!m_endModal) {
            ::ShowWindow(h, SW_SHOWNORMAL);
            ::UpdateWindow(h);
        }
        while (!m_endModal && ::IsWindow(h)) {
            MSG msg;
            BOOL got = GetMessageA(&msg, nullptr, 0, 0);
            if (got == 0) {
                // This loop has swallowed WM_QUIT, so it is posted again for the loop outside,
                // with the same exit code.
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            if (got < 0)
                break;
            if (!AfxPreTranslateMessage(&msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
        // Hidden first, so that the window given back the focus is the
        // owner, enabled again.
        if (::IsWindow(h))
            ::ShowWindow(h, SW_HIDE);
        // Released before the parent is tested, because a parent still disabled would fail
        // IsWindowEnabled and not be activated.
        scope.reset();
        if (parent && ::IsWindow(parent) && ::IsWindowEnabled(parent))
            ::SetActiveWindow(parent);
        if (::IsWindow(h))
            ::DestroyWindow(h);
    }
    m_modal = false;
    return m_modalResult;
}

void CDialog::EndDialog(int result)
{
    // Stored even without a window, so GetModalResult can still report it.
    m_modalResult = result;
    if (!m_hWnd)
        return;
    if (m_modal) {
        m_endModal = true;
        ::ShowWindow(m_hWnd, SW_HIDE);
        ::PostMessageA(m_hWnd, WM_NULL, 0, 0);   // wakes the modal loop
    } else {
        ::ShowWindow(m_hWnd, SW_HIDE);
    }
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // A refused field keeps the dialog open, with the focus where Fail put it.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return dx.m_bFail ? FALSE : TRUE;
}

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    if (!m_hWnd || !msg->hwnd)
        return FALSE;
    if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd))
        return FALSE;
    // IsDialogMessage also translates and dispatches what it accepts, so after TRUE the caller
    // must not dispatch the message again.
    return ::IsDialogMessageA(m_hWnd, msg);
}

BOOL CDialog::PreTranslateModeless(MSG* msg)
{
    // Copy: a dialog may be destroyed by the message it handles.
    std::vector<CDialog*> list = Modeless();
    for (CDialog* dlg : list) {
        if (dlg->m_hWnd && ::IsWindow(dlg->m_hWnd) && ::IsDialogMessageA(dlg->m_hWnd, msg))
            return TRUE;
    }
    return FALSE;
}

LRESULT CDialog::DefWindowProc(UINT, WPARAM, LPARAM)
{
    // The flag belongs to the StaticDialogProc call in progress; the 0 returned here is then
    // ignored.
    if (m_pUnhandled)
        *m_pUnhandled = true;
    return 0;
}

LRESULT CDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG: {
        BOOL r = OnInitDialog();
        if (TheInitHook())
            TheInitHook()(this);
        // FALSE tells the system that OnInitDialog has set the focus itself.
        return r;
    }
    case WM_COMMAND: {
        LRESULT r;
        if (HandleCommandAndNotify(msg, wParam, lParam, &r))
            return r;
        UINT id = LOWORD(wParam);
        UINT code = HIWORD(wParam);
        // Reached only if no handler took the command. Besides clicks it accepts commands without
        // a control (lParam 0), such as a menu's.
        if (code == BN_CLICKED || lParam == 0) {
            if (id == IDOK) {
                OnOK();
                return 0;
            }
            if (id == IDCANCEL) {
                OnCancel();
                return 0;
            }
        }
        break;
    }
    case WM_NOTIFY: {
        LRESULT r;
        if (HandleCommandAndNotify(msg, wParam, lParam, &r))
            return r;
        break;
    }
    default:
        break;
    }
    return DefWindowProc(msg, wParam, lParam);
}

INT_PTR CALLBACK CDialog::StaticDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    CDialog* dlg;
    if (msg == WM_INITDIALOG) {
        dlg = reinterpret_cast<CDialog*>(lParam);
        SetWindowLongPtrA(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(dlg));
        dlg->Register(hwnd);
        // The fixed combo and list items, before any OnInitDialog can use
        // them; from the module the template came from. A damaged block
        // leaves the items before its fault.
        FillDialogFromInitData(hwnd, AfxGetResourceHandle(), dlg->m_templateId);
    } else {
        dlg = reinterpret_cast<CDialog*>(GetWindowLongPtrA(hwnd, DWLP_USER));
    }
    // Messages sent before WM_INITDIALOG, such as WM_SETFONT, arrive while DWLP_USER is still 0
    // and go to the system.
    if (!dlg)
        return FALSE;

    bool unhandled = false;
    // Handling a message can send another to the same dialog. Each nested call has its own flag
    // and restores the outer one, so the pointer never outlives the local it points to.
    bool* saved = dlg->m_pUnhandled;
    dlg->m_pUnhandled = &unhandled;
    LRESULT r = dlg->WindowProc(msg, wParam, lParam);
    // The object may be gone now (a dialog that deletes itself): touch it
    // only while the window still points at it.
    bool alive = ::IsWindow(hwnd) && GetWindowLongPtrA(hwnd, DWLP_USER) == reinterpret_cast<LONG_PTR>(dlg);
    if (alive)
        dlg->m_pUnhandled = saved;

    // The window's last message. PostNcDestroy runs at the end because it may delete the object;
    // nothing after it touches dlg.
    if (msg == WM_NCDESTROY) {
        if (GetWindowLongPtrA(hwnd, DWLP_USER) == reinterpret_cast<LONG_PTR>(dlg)) {
            SetWindowLongPtrA(hwnd, DWLP_USER, 0);
            dlg->m_pUnhandled = saved;
            dlg->Unregister();
            dlg->m_hWnd = nullptr;
            ForgetModeless(dlg);
            dlg->PostNcDestroy();
        }
        return FALSE;
    }
    if (unhandled)
        return FALSE;
    // For these messages the system takes the dialog procedure's return value as the result. For
    // others the result goes into DWLP_MSGRESULT, and TRUE only says the message was handled.
    switch (msg) {
    case WM_INITDIALOG:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
        return static_cast<INT_PTR>(r);
    default:
        if (alive)
            SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, r);
        return TRUE;
    }
}
