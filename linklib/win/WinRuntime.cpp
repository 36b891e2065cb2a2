#include "linklib/win/WinRuntime.h"

#include "linklib/LinkLibrary.h"

namespace linklib {

CWinRuntime::CWinRuntime() { m_signal = CreateEventA(nullptr, FALSE, FALSE, nullptr); }

CWinRuntime::~CWinRuntime()
{
    StopWorker();
    if (m_signal)
        CloseHandle(m_signal);
}

void CWinRuntime::CloseEvents()
{
    if (m_stop)
        CloseHandle(m_stop);
    if (m_stopped)
        CloseHandle(m_stopped);
    m_stop = m_stopped = nullptr;
}

void CWinRuntime::ReleaseThread()
{
    CloseHandle(m_thread);
    m_thread = nullptr;
    CloseEvents();
    m_library = nullptr;
}

bool CWinRuntime::StartWorker(CLinkLibrary& library)
{
    if (m_thread) {
        // A worker that StopWorker could not wait for: gone by now?
        if (WaitForSingleObject(m_stopped, 0) != WAIT_OBJECT_0)
            return false;
        WaitForSingleObject(m_thread, m_stopWaitMs);
        ReleaseThread();
    }
    m_library = &library;
    m_stop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    m_stopped = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!m_stop || !m_stopped) {
        CloseEvents();
        return false;
    }
    // The worker holds a reference to the module its code lives in, so that
    // the library is not unloaded under it; it drops the reference as it ends.
    m_module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                       reinterpret_cast<LPCSTR>(reinterpret_cast<void*>(&LinkThreadProc)),
                       &m_module);
    m_thread = CreateThread(nullptr, 1024, LinkThreadProc, this, CREATE_SUSPENDED, nullptr);
    if (!m_thread) {
        if (m_module)
            FreeLibrary(m_module);
        m_module = nullptr;
        CloseEvents();
        return false;
    }
    SetThreadPriority(m_thread, THREAD_PRIORITY_NORMAL);
    ResumeThread(m_thread);
    return true;
}

DWORD WINAPI CWinRuntime::LinkThreadProc(LPVOID param)
{
    auto* self = static_cast<CWinRuntime*>(param);
    for (;;) {
        size_t polled = self->m_library->PollPass();
        // After each pass: stop? With no station, wait a little for it
        // instead of spinning through empty passes.
        if (WaitForSingleObject(self->m_stop, polled ? 0 : kIdlePassMs) == WAIT_OBJECT_0)
            break;
    }
    HMODULE module = self->m_module;
    SetEvent(self->m_stopped);  // from here on nothing of self is touched
    if (module)
        FreeLibraryAndExitThread(module, 0);
    return 0;
}

void CWinRuntime::StopWorker()
{
    if (!m_thread)
        return;
    SetEvent(m_stop);
    if (WaitForSingleObject(m_stopped, m_stopWaitMs) != WAIT_OBJECT_0) {
        // A write or read held in the driver: cancel it, and the pass ends.
        CancelSynchronousIo(m_thread);
        if (WaitForSingleObject(m_stopped, m_stopWaitMs) != WAIT_OBJECT_0) {
            // Still in its pass: it stops on its own when the pass is over.
            // Its thread and events stay until then; StartWorker clears them.
            return;
        }
    }
    // Then it ends, dropping its module reference.
    WaitForSingleObject(m_thread, m_stopWaitMs);
    ReleaseThread();
}

void CWinRuntime::Signal()
{
    if (m_signal)
        SetEvent(m_signal);
}

bool CWinRuntime::WaitUntil(const std::function<bool()>& condition, uint32_t limitMs)
{
    const DWORD start = GetTickCount();
    bool quit = false;
    WPARAM quitCode = 0;
    bool result = false;
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // Kept for the caller's own loop, posted again below.
                quit = true;
                quitCode = msg.wParam;
                continue;
            }
            DispatchMessageA(&msg);
        }
        DWORD elapsed = GetTickCount() - start;
        if (condition()) {
            result = elapsed < limitMs;
            break;
        }
        if (elapsed >= limitMs)
            break;
        DWORD left = limitMs - elapsed;
        if (m_signal)
            MsgWaitForMultipleObjects(1, &m_signal, FALSE, left, QS_ALLINPUT);
        else
            MsgWaitForMultipleObjects(0, nullptr, FALSE, left < 1 ? left : 1, QS_ALLINPUT);
    }
    if (quit)
        PostQuitMessage(static_cast<int>(quitCode));
    return result;
}

}  // namespace linklib
