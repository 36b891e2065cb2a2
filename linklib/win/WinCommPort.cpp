#include "linklib/win/WinCommPort.h"

#include <mmsystem.h>

#include <cstdio>

namespace linklib {

CWinCommPort::~CWinCommPort() { Close(); }

uint32_t CWinCommPort::Open(int port)
{
    Close();
    char name[32];
    std::snprintf(name, sizeof name, "\\\\.\\COM%d", port);
    HANDLE h = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        return error ? error : ERROR_OPEN_FAILED;
    }
    m_handle = h;
    return 0;
}

void CWinCommPort::Close()
{
    if (m_handle != INVALID_HANDLE_VALUE) {
        CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
    }
}

uint32_t CWinCommPort::ReadSettings(CommSettings& settings)
{
    m_dcb = DCB{};
    m_dcb.DCBlength = sizeof m_dcb;
    if (!GetCommState(m_handle, &m_dcb)) {
        DWORD error = GetLastError();
        return error ? error : ERROR_GEN_FAILURE;
    }
    settings.baud = m_dcb.BaudRate;
    settings.byteSize = m_dcb.ByteSize;
    settings.parity = m_dcb.Parity;
    settings.stopBits = m_dcb.StopBits;
    settings.outX = m_dcb.fOutX != 0;
    settings.inX = m_dcb.fInX != 0;
    settings.null = m_dcb.fNull != 0;
    settings.errorChar = m_dcb.fErrorChar != 0;
    return 0;
}

uint32_t CWinCommPort::WriteSettings(const CommSettings& settings)
{
    DCB dcb = m_dcb;
    dcb.DCBlength = sizeof dcb;
    dcb.BaudRate = settings.baud;
    dcb.ByteSize = settings.byteSize;
    dcb.Parity = settings.parity;
    dcb.StopBits = settings.stopBits;
    dcb.fOutX = settings.outX;
    dcb.fInX = settings.inX;
    dcb.fNull = settings.null;
    dcb.fErrorChar = settings.errorChar;
    if (!SetCommState(m_handle, &dcb)) {
        DWORD error = GetLastError();
        return error ? error : ERROR_GEN_FAILURE;
    }
    m_dcb = dcb;
    return 0;
}

uint32_t CWinCommPort::SetWriteTimeout(uint32_t perByteMs, uint32_t constantMs)
{
    COMMTIMEOUTS timeouts = {};
    if (!GetCommTimeouts(m_handle, &timeouts)) {
        DWORD error = GetLastError();
        return error ? error : ERROR_GEN_FAILURE;
    }
    timeouts.WriteTotalTimeoutMultiplier = perByteMs;
    timeouts.WriteTotalTimeoutConstant = constantMs;
    if (!SetCommTimeouts(m_handle, &timeouts)) {
        DWORD error = GetLastError();
        return error ? error : ERROR_GEN_FAILURE;
    }
    return 0;
}

void CWinCommPort::PurgeRx() { PurgeComm(m_handle, PURGE_RXCLEAR); }

void CWinCommPort::PurgeTx() { PurgeComm(m_handle, PURGE_TXCLEAR); }

void CWinCommPort::SetBreak(bool on)
{
    if (on)
        SetCommBreak(m_handle);
    else
        ClearCommBreak(m_handle);
}

bool CWinCommPort::RaiseDtr() { return EscapeCommFunction(m_handle, SETDTR) != FALSE; }

bool CWinCommPort::Write(const uint8_t* bytes, size_t count)
{
    DWORD written = 0;
    if (!WriteFile(m_handle, bytes, static_cast<DWORD>(count), &written, nullptr))
        return false;
    return written == count;
}

bool CWinCommPort::Read(uint8_t* bytes, size_t count)
{
    size_t done = 0;
    while (done < count) {
        DWORD got = 0;
        if (!ReadFile(m_handle, bytes + done, static_cast<DWORD>(count - done), &got, nullptr) ||
            got == 0)
            return false;
        done += got;
    }
    return true;
}

bool CWinCommPort::Status(COMSTAT& status)
{
    DWORD errors = 0;
    status = COMSTAT{};
    return ClearCommError(m_handle, &errors, &status) != FALSE;
}

size_t CWinCommPort::InQueue()
{
    COMSTAT status;
    return Status(status) ? status.cbInQue : 0;
}

size_t CWinCommPort::OutQueue()
{
    COMSTAT status;
    return Status(status) ? status.cbOutQue : 0;
}

uint32_t CWinCommPort::Ticks() { return GetTickCount(); }

void CWinCommPort::Sleep(unsigned ms) { ::Sleep(ms); }

void CWinCommPort::BeginFineTimer() { timeBeginPeriod(1); }

void CWinCommPort::EndFineTimer() { timeEndPeriod(1); }

}  // namespace linklib
