// The worker thread and the caller's waits of Portavo on Win32.
//
// The stop and stopped events are unnamed: they belong to this process, so
// no other program can stop its worker. The worker's thread handle is closed
// once the worker has stopped; StopWorker waits for that a bounded time. While it runs, the worker keeps the module
// that holds its code loaded (a FreeLibrary with the line still created
// leaves the library in place until ReleaseComm). A caller's wait blocks in
// MsgWaitForMultipleObjects on the worker's signal event and on the thread's
// message queue, so it dispatches window messages without spinning.
#pragma once

#include <windows.h>

#include "linklib/LinkLine.h"

namespace linklib {

// Pause of the worker between passes while it has no station.
constexpr DWORD kIdlePassMs = 5;
// How long StopWorker waits for the worker to end its pass, twice: every
// write and read of a pass is bounded, so a pass ends within this time
// unless the driver holds a call; after the first wait that call is
// cancelled. ReleaseComm never waits longer than the two together.
constexpr DWORD kStopWaitMs = 5000;

class CWinRuntime : public ILinkRuntime {
public:
    CWinRuntime();
    ~CWinRuntime() override;
    CWinRuntime(const CWinRuntime&) = delete;
    CWinRuntime& operator=(const CWinRuntime&) = delete;

    bool StartWorker(CLinkLibrary& library) override;
    void StopWorker() override;
    bool WaitUntil(const std::function<bool()>& condition, uint32_t limitMs) override;
    void Signal() override;

    bool WorkerRunning() const { return m_thread != nullptr; }
    // Test hook: how long each of StopWorker's two waits lasts.
    void SetStopWaitLimit(DWORD ms) { m_stopWaitMs = ms; }

private:
    static DWORD WINAPI LinkThreadProc(LPVOID self);
    void CloseEvents();
    void ReleaseThread();  // the worker has stopped: close its handle and events

    CLinkLibrary* m_library = nullptr;
    HANDLE m_stop = nullptr;     // set by StopWorker: asks the worker to stop
    HANDLE m_stopped = nullptr;  // set by the worker when it has stopped
    HANDLE m_signal = nullptr;   // auto-reset: the worker changed a station's state
    HANDLE m_thread = nullptr;
    HMODULE m_module = nullptr;  // the worker's reference to its own module
    DWORD m_stopWaitMs = kStopWaitMs;
};

}  // namespace linklib
