// The serial line of Portavo: opening and configuring the port, the Hayes
// modem dialogue, and the line discipline of every frame (purges, break or
// pause, 400 ms write-drain and read limits). The operating system's port
// sits behind ICommPort, so this logic runs natively against a fake port and
// clock; the Windows port is linklib/win/WinCommPort.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "linklib/LinkLine.h"

namespace linklib {

// The settings this library touches; everything else stays as the driver
// reported it.
struct CommSettings {
    uint32_t baud = 0;
    uint8_t byteSize = 8;
    uint8_t parity = 0;    // 0 none
    uint8_t stopBits = 0;  // 0 one stop bit
    bool outX = false;     // XON/XOFF on output
    bool inX = false;      // XON/XOFF on input
    bool null = false;     // discard NUL bytes
    bool errorChar = false;  // replace bytes with parity errors
};

class ICommPort {
public:
    virtual ~ICommPort() = default;
    // "\\.\COM<port>", read/write, exclusive, existing device, not overlapped:
    // 0 or the system error code.
    virtual uint32_t Open(int port) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual uint32_t ReadSettings(CommSettings& settings) = 0;   // 0 or error
    virtual uint32_t WriteSettings(const CommSettings& settings) = 0;
    // Bounds every write call to perByteMs per byte plus constantMs, so that
    // a line whose handshake never comes cannot hold a write for ever; the
    // other time-outs stay as the driver has them (a port's WaitForInput
    // may set the read ones). 0 or an error code.
    virtual uint32_t SetWriteTimeout(uint32_t perByteMs, uint32_t constantMs) = 0;
    virtual void PurgeRx() = 0;
    virtual void PurgeTx() = 0;
    virtual void SetBreak(bool on) = 0;
    virtual bool RaiseDtr() = 0;
    virtual bool Write(const uint8_t* bytes, size_t count) = 0;  // one write call
    virtual bool Read(uint8_t* bytes, size_t count) = 0;         // exactly count
    virtual size_t InQueue() = 0;   // bytes waiting to be read
    // Waits for input while fewer than count bytes are queued. A port that
    // can block until bytes arrive waits for them up to limitMs and returns
    // as soon as count are queued; one that cannot just sleeps stepMs (the
    // default). What arrives stays queued for Read and counts in InQueue.
    virtual void WaitForInput(size_t count, unsigned stepMs, unsigned limitMs)
    {
        (void)count;
        (void)limitMs;
        Sleep(stepMs);
    }
    virtual size_t OutQueue() = 0;  // bytes not yet sent
    virtual uint32_t Ticks() = 0;   // millisecond counter (wraps)
    virtual void Sleep(unsigned ms) = 0;
    // Lets the line rest ms since the last byte came in: a port that knows
    // when that was waits only what is left of it; the default sleeps ms.
    virtual void Rest(unsigned ms) { Sleep(ms); }
    // Timer resolution of 1 ms for the life of the open line (no-op where
    // there is nothing to ask).
    virtual void BeginFineTimer() {}
    virtual void EndFineTimer() {}
};

// Times of the line discipline and the modem dialogue, in milliseconds.
constexpr uint32_t kLineLimitMs = 400;
// A write call may take the frame's time on the line (rounded up to whole
// milliseconds per byte) plus this much before it counts as failed.
constexpr uint32_t kWriteSlackMs = kLineLimitMs;
// Milliseconds per byte at a rate: 10 bits a byte, rounded up.
constexpr uint32_t WriteMsPerByte(uint32_t baud) { return (10000 + baud - 1) / baud; }
constexpr unsigned kBreakMs = 10;
constexpr unsigned kPauseAfterBreakMs = 7;
constexpr unsigned kPauseAfterBreakModemMs = 800;
constexpr unsigned kFramePauseMs = 1;
constexpr unsigned kModemSettleMs = 1000;
constexpr uint32_t kDialLimitMs = 60000;
constexpr unsigned kEscapeGuardMs = 1000;
constexpr unsigned kEscapeWaitMs = 2000;

// The dial command "ATDT<number>" LF CR is built in a buffer of this size;
// a longer number is refused without dialling.
constexpr size_t kDialCommandSize = 64;

class CLineDiscipline : public ILinkLine {
public:
    explicit CLineDiscipline(ICommPort& port) : m_port(port) {}
    ~CLineDiscipline() override;

    int OpenPort(int port, int baud) override;
    void ClosePort() override;
    int ModemDial(const char* number) override;
    void StoreConnectType(int type) override { m_connectType.store(type); }

    int WriteFrame(const uint8_t* bytes, uint16_t count) override;
    int ReadBytes(uint8_t* buffer, uint16_t count) override;
    void SetBreakPending(bool pending) override { m_breakPending.store(pending); }
    // The poll pause. When the next frame needs no break, its own short
    // pause is taken with it in one rest of the line since the last byte
    // came in (a wait ends late by the system's wake-up time, paid once
    // instead of twice, and the time spent on the reply counts as rest);
    // WriteFrame then pauses no more. The purges come after the whole rest.
    void SleepMs(unsigned ms) override;

    void PrepareLine();

    bool BreakPending() const { return m_breakPending.load(); }
    bool ModemConnected() const { return m_modemConnected.load(); }
    int ConnectType() const { return m_connectType.load(); }

private:
    bool WriteText(const char* text);
    unsigned Step(size_t bytesToGo, uint32_t elapsed) const;
    uint32_t Elapsed(uint32_t start) { return m_port.Ticks() - start; }

    ICommPort& m_port;
    bool m_fineTimer = false;
    uint32_t m_baud = 0;
    std::atomic<bool> m_modemConnected{false};
    std::atomic<int> m_connectType{0};
    std::atomic<bool> m_breakPending{true};  // the first frame of a run starts with a break
    bool m_framePauseTaken = false;  // worker: the poll pause included the frame pause
};

}  // namespace linklib
