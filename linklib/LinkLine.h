// The two narrow interfaces between Portavo's portable core and its platform:
// the serial line (port, modem and raw frame I/O with the line discipline)
// and the run-time (worker thread and the caller's waits).
#pragma once

#include <cstdint>
#include <functional>

namespace linklib {

class ILinkLine {
public:
    virtual ~ILinkLine() = default;

    // Caller's thread, while the worker is not polling anything that matters.
    // OpenPort: 0, or a nonzero system error code (87 for a refused baud rate).
    virtual int OpenPort(int port, int baud) = 0;
    virtual void ClosePort() = 0;  // hangs up a dialled modem first
    // 0 connected, 1 no connection, 2 port not open.
    virtual int ModemDial(const char* number) = 0;
    virtual void StoreConnectType(int type) = 0;

    // Worker thread.
    // Purges both queues, breaks or pauses, writes, waits up to 400 ms for the
    // output to drain: 0 written, 1 failed.
    virtual int WriteFrame(const uint8_t* bytes, uint16_t count) = 0;
    // Reads exactly count bytes when they arrive within 400 ms: 0; else 1,
    // nothing read, and a break is armed for the next frame.
    virtual int ReadBytes(uint8_t* buffer, uint16_t count) = 0;
    virtual void SetBreakPending(bool pending) = 0;
    // The pause before the next frame (the poll pause).
    virtual void SleepMs(unsigned ms) = 0;
};

class CLinkLibrary;

class ILinkRuntime {
public:
    virtual ~ILinkRuntime() = default;

    // Starts the worker, which calls library.PollPass() until StopWorker;
    // false when it cannot be started.
    virtual bool StartWorker(CLinkLibrary& library) = 0;
    // Asks the worker to stop after its current pass and waits until it has.
    virtual void StopWorker() = 0;

    // Caller's thread: waits until condition() holds, dispatching the
    // thread's window messages meanwhile. True when the condition was seen
    // true less than limitMs after the start; false when the time ran out.
    virtual bool WaitUntil(const std::function<bool()>& condition, uint32_t limitMs) = 0;

    // Worker thread: a station's state changed (a request sent, an answer
    // complete); wakes a caller's wait.
    virtual void Signal() = 0;
};

}  // namespace linklib
