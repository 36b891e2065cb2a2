/*
 * Runs the program from start-up to exit and gives the rest of the code its shared services:
 * strings, message boxes and the profile. The application object registers itself when
 * constructed, and AfxWinMain finds it through that pointer, so it must exist before the entry
 * function runs. The registered object, resource module, message box hook and missing-resource
 * count are program-wide. The string and message box helpers build on one another, so a box shown
 * by string id passes through the loader and then the hook.
 */
#include "framework/win/App.h"

#include <commctrl.h>

#include "framework/TextUtil.h"
#include "framework/win/ModalScope.h"
#include "framework/win/Wnd.h"

namespace {

CWinApp* g_app = nullptr;
HINSTANCE g_resource = nullptr;
MessageBoxHook g_messageBoxHook;

CString ModulePath()
{
    char buf[MAX_PATH * 2];
    DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
    // A result equal to the buffer size means the path was cut; an empty path is returned rather
    // than a partial one.
    if (n == 0 || n >= sizeof buf)
        return CString();
    return CString(buf, static_cast<int>(n));
}

CString StringSourceFromResources(unsigned id)
{
    return AfxLoadString(id);
}

int SystemCompareNoCase(const char* a, const char* b)
{
    return lstrcmpiA(a, b);
}

}  // namespace

void AfxInstallTextServices()
{
    SetStringSource(&StringSourceFromResources);
    SetTextCompare(&SystemCompareNoCase);
}

// The newest object becomes the registered one. The module path must be read before the names
// derived from it: "C:\P\Tool.exe" gives "C:\P\Tool.HLP" and "Tool.INI".
CWinApp::CWinApp(const char* appName)
{
    g_app = this;
    m_hInstance = GetModuleHandleA(nullptr);
    m_strModulePath = ModulePath();
    m_strAppName = appName ? CString(appName) : PathTitle(m_strModulePath);
    m_strHelpFilePath = PathReplaceExtension(m_strModulePath, "HLP");
    m_strProfileName = PathTitle(m_strModulePath) + ".INI";
}

CWinApp::~CWinApp()
{
    // Leaves the pointer alone when a later object has taken over.
    if (g_app == this)
        g_app = nullptr;
}

int CWinApp::Run()
{
    MSG msg;
    // GetMessage returns 0 for WM_QUIT and -1 on failure; testing > 0 ends the loop on both.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // The exit code is that of ExitInstance; the one carried by WM_QUIT in msg.wParam is not used.
    return ExitInstance();
}

CString CWinApp::GetProfileString(const char* section, const char* entry, const char* def) const
{
    // The value may be long (telephone numbers, names): grow until it fits.
    for (DWORD size = 256; size <= 65536; size *= 4) {
        CString value;
        DWORD n = GetPrivateProfileStringA(section, entry, def ? def : "", value.GetBuffer(static_cast<int>(size)),
                                           size, m_strProfileName);
        // A cut value comes back with size - 1 characters, so a count this close to the end leads
        // to a larger buffer. At 256, up to 253 characters are accepted; the next try has 1024. If
        // 65536 is still too small, def is returned.
        if (n < size - 2) {
            value.ReleaseBuffer(static_cast<int>(n));
            return value;
        }
    }
    return CString(def);
}

UINT CWinApp::GetProfileInt(const char* section, const char* entry, int def) const
{
    return GetPrivateProfileIntA(section, entry, def, m_strProfileName);
}

BOOL CWinApp::WriteProfileString(const char* section, const char* entry, const char* value) const
{
    return WritePrivateProfileStringA(section, entry, value, m_strProfileName);
}

BOOL CWinApp::WriteProfileInt(const char* section, const char* entry, int value) const
{
    return WriteProfileString(section, entry, FormatString("%d", value));
}

void CWinApp::EnableControlContainer()
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_TAB_CLASSES |
                                                ICC_BAR_CLASSES | ICC_PROGRESS_CLASS | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&icc);
}

CWinApp* AfxGetApp() { return g_app; }

HINSTANCE AfxGetInstanceHandle() { return GetModuleHandleA(nullptr); }

HINSTANCE AfxGetResourceHandle()
{
    // Setting a null module therefore returns to the program's own resources.
    return g_resource ? g_resource : GetModuleHandleA(nullptr);
}

void AfxSetResourceHandle(HINSTANCE module) { g_resource = module; }

CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

namespace {
unsigned g_missingResources = 0;
}  // namespace

unsigned AfxMissingResourceCount() { return g_missingResources; }
void AfxNoteMissingResource() { ++g_missingResources; }

CString AfxLoadString(UINT id)
{
    // A string table block holds counted (not NUL-terminated) texts:
    // read the length first, so a text of any length comes back whole.
    const WCHAR* wide = nullptr;
    // With a buffer length of 0, LoadStringW stores a pointer to the resource text itself in wide,
    // hence the cast. That memory belongs to the module and is neither changed nor freed.
    int wlen = LoadStringW(AfxGetResourceHandle(), id, reinterpret_cast<LPWSTR>(&wide), 0);
    if (wlen <= 0 || !wide) {
        if (id != 0)   // 0 asks for no text at all
            AfxNoteMissingResource();
        return CString();
    }
    // The first call only measures: the byte count in the ANSI code page can differ from wlen. As
    // wlen is explicit, no NUL is counted or written.
    int n = WideCharToMultiByte(CP_ACP, 0, wide, wlen, nullptr, 0, nullptr, nullptr);
    CString text;
    if (n > 0) {
        WideCharToMultiByte(CP_ACP, 0, wide, wlen, text.GetBufferSetLength(n), n, nullptr, nullptr);
    }
    return text;
}

MessageBoxHook AfxSetMessageBoxHook(MessageBoxHook hook)
{
    MessageBoxHook old = std::move(g_messageBoxHook);
    g_messageBoxHook = std::move(hook);
    return old;
}

// The scope object lives until the return, so it covers a hook's answer as well as a real box. A
// hook gets "" for a null text or caption, while MessageBoxA gets the null itself.
int AfxShowMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    // The box's owner may be a dialog: the rest of the program waits too.
    CModalScope scope;
    if (g_messageBoxHook)
        return g_messageBoxHook(owner, text ? text : "", caption ? caption : "", type);
    return MessageBoxA(owner, text, caption, type);
}

// The help id is accepted but not used. Without a main window the box has no owner, and without an
// application object its caption is empty.
int AfxMessageBox(const char* text, UINT type, UINT)
{
    CWnd* main = AfxGetMainWnd();
    HWND owner = main ? main->GetSafeHwnd() : nullptr;
    CString caption = AfxGetApp() ? AfxGetApp()->m_strAppName : CString();
    return AfxShowMessageBox(owner, text, caption, type);
}

int AfxMessageBox(UINT stringId, UINT type, UINT helpId)
{
    return AfxMessageBox(AfxLoadString(stringId), type, helpId);
}

// ExitInstance is called here when InitInstance refuses to start; otherwise the base Run calls it
// after the loop. Without an application object the result is 1.
int AfxWinMain(HINSTANCE)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    if (!app->InitInstance())
        return app->ExitInstance();
    return app->Run();
}
