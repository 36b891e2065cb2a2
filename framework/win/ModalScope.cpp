#include "framework/win/ModalScope.h"

namespace {

int g_depth = 0;

struct Collect {
    HWND keep;
    std::vector<HWND>* disabled;
};

// The input method's own windows, which the system makes for the thread.
bool IsInputMethodWindow(HWND window)
{
    char name[32] = "";
    ::GetClassNameA(window, name, sizeof name);
    return lstrcmpiA(name, "IME") == 0 || lstrcmpiA(name, "MSCTFIME UI") == 0;
}

// Every window of the program's, shown or hidden for the moment (a record
// dialog without its record): a hidden one shown meanwhile takes no input
// either.
BOOL CALLBACK DisableOne(HWND window, LPARAM param)
{
    auto* c = reinterpret_cast<Collect*>(param);
    if (window == c->keep || !::IsWindowEnabled(window) || IsInputMethodWindow(window))
        return TRUE;
    ::EnableWindow(window, FALSE);
    c->disabled->push_back(window);
    return TRUE;
}

}  // namespace

CModalScope::CModalScope(HWND keep)
{
    ++g_depth;
    m_active = ::GetActiveWindow();
    Collect c{keep, &m_disabled};
    ::EnumThreadWindows(::GetCurrentThreadId(), &DisableOne, reinterpret_cast<LPARAM>(&c));
}

CModalScope::~CModalScope()
{
    // The last disabled first, so that the owner of a window is enabled
    // after it, as the windows were made.
    for (auto it = m_disabled.rbegin(); it != m_disabled.rend(); ++it)
        if (::IsWindow(*it))
            ::EnableWindow(*it, TRUE);
    --g_depth;
    // A question that ended while its owner was still disabled left no
    // window active: the one that was active before takes the keyboard.
    auto takesInput = [](HWND w) { return w && ::IsWindow(w) && ::IsWindowEnabled(w) && ::IsWindowVisible(w); };
    if (!takesInput(::GetActiveWindow()) && takesInput(m_active))
        ::SetActiveWindow(m_active);
}

bool AfxQuestionStands() { return g_depth > 0; }
