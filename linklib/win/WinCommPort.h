// The serial port of Portavo on Win32: a COM port opened by "\\.\COM<n>",
// polled through its queue counters. A wait for input blocks in ReadFile
// under a total read time-out; the bytes it takes wait in a buffer of the
// port's own until Read hands them out, and count as queued meanwhile.
#pragma once

#include <windows.h>

#include <vector>

#include "linklib/LineDiscipline.h"

namespace linklib {

class CWinCommPort : public ICommPort {
public:
    CWinCommPort() = default;
    ~CWinCommPort() override;
    CWinCommPort(const CWinCommPort&) = delete;
    CWinCommPort& operator=(const CWinCommPort&) = delete;

    uint32_t Open(int port) override;
    void Close() override;
    bool IsOpen() const override { return m_handle != INVALID_HANDLE_VALUE; }
    uint32_t ReadSettings(CommSettings& settings) override;
    uint32_t WriteSettings(const CommSettings& settings) override;
    uint32_t SetWriteTimeout(uint32_t perByteMs, uint32_t constantMs) override;
    void PurgeRx() override;
    void PurgeTx() override;
    void SetBreak(bool on) override;
    bool RaiseDtr() override;
    bool Write(const uint8_t* bytes, size_t count) override;
    bool Read(uint8_t* bytes, size_t count) override;
    size_t InQueue() override;
    void WaitForInput(size_t count, unsigned stepMs, unsigned limitMs) override;
    size_t OutQueue() override;
    uint32_t Ticks() override;
    void Sleep(unsigned ms) override;
    void Rest(unsigned ms) override;
    void BeginFineTimer() override;
    void EndFineTimer() override;

    HANDLE Handle() const { return m_handle; }

private:
    bool Status(COMSTAT& status);
    // A read returns when all its bytes are in, or after ms at the most:
    // true once the port's read time-outs say so.
    bool SetReadLimit(DWORD ms);

    HANDLE m_handle = INVALID_HANDLE_VALUE;
    DCB m_dcb = {};  // as the driver reported it; only our fields are changed
    DWORD m_readLimit = 0;       // the read limit set on the port; 0 none yet
    std::vector<uint8_t> m_ahead;  // taken from the driver, not yet read
    LONGLONG m_lastInput = 0;      // performance counter when bytes last came in; 0 none
};

}  // namespace linklib
