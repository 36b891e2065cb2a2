// The serial port of Portavo on Win32: a COM port opened by "\\.\COM<n>",
// polled through its queue counters.
#pragma once

#include <windows.h>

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
    size_t OutQueue() override;
    uint32_t Ticks() override;
    void Sleep(unsigned ms) override;
    void BeginFineTimer() override;
    void EndFineTimer() override;

    HANDLE Handle() const { return m_handle; }

private:
    bool Status(COMSTAT& status);

    HANDLE m_handle = INVALID_HANDLE_VALUE;
    DCB m_dcb = {};  // as the driver reported it; only our fields are changed
};

}  // namespace linklib
