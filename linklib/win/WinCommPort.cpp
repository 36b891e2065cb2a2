/*
 * Runs a Windows serial port with blocking Win32 calls. Input can come in ahead of its reader:
 * WaitForInput moves bytes from the driver into m_ahead, Read drains that buffer before asking the
 * driver, and InQueue counts both places. WaitForInput and Read also stamp m_lastInput, from which
 * Rest works out how much of a pause has already passed. ReadSettings must succeed before
 * WriteSettings, which edits the DCB it kept. Calls returning uint32_t give 0 for success,
 * otherwise a Windows error code.
 */
#include "linklib/win/WinCommPort.h"

#include <mmsystem.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace linklib {

namespace {

// With a limit of 20 ms in force, a wait of 22 ms keeps it; waits of 26 ms or 19 ms set the port
// again.
constexpr DWORD kReadLimitSlackMs = 5;

LONGLONG Counter()
{
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    return c.QuadPart;
}

LONGLONG CounterFrequency()
{
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f.QuadPart;
}

// The system's own delay, in 100 ns units where Sleep has whole
// milliseconds; nullptr where it is not found.
using DelayFunction = LONG(NTAPI*)(BOOLEAN alertable, PLARGE_INTEGER interval);

DelayFunction Delay()
{
    // Looked up once, on first use; a null result is kept too, and Rest then falls back to Sleep.
    static const DelayFunction delay = [] {
        HMODULE ntdll = GetModuleHandleA("ntdll.dll");
        FARPROC f = ntdll ? GetProcAddress(ntdll, "NtDelayExecution") : nullptr;
        return reinterpret_cast<DelayFunction>(reinterpret_cast<void*>(f));
    }();
    return delay;
}

}  // namespace

CWinCommPort::~CWinCommPort() { Close(); }

uint32_t CWinCommPort::Open(int port)
{
    Close();
    char name[32];
    // The device prefix is needed for COM10 and above, which a plain name does not open.
    std::snprintf(name, sizeof name, "\\\\.\\COM%d", port);
    // Share mode 0 gives this handle sole use of the port; without the overlapped flag, reads and
    // writes block until done or timed out.
    HANDLE h = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        // Zero would read as success, so a failure that left no error code gets a substitute.
        return error ? error : ERROR_OPEN_FAILED;
    }
    m_handle = h;
    return 0;
}

void CWinCommPort::Close()
{
    m_ahead.clear();
    // Forgotten with the handle: a remembered limit would make SetReadLimit skip setting the
    // timeouts of the next port opened.
    m_readLimit = 0;
    m_lastInput = 0;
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
    // Starting from the DCB last read or written keeps the fields CommSettings does not carry,
    // such as the handshake lines.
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
    // Kept only once the port has accepted it, so a refused change leaves m_dcb as it was.
    m_dcb = dcb;
    return 0;
}

uint32_t CWinCommPort::SetWriteTimeout(uint32_t perByteMs, uint32_t constantMs)
{
    COMMTIMEOUTS timeouts = {};
    // Fetched first so that the read timeouts survive the change. A write may take perByteMs times
    // its byte count plus constantMs: 2 and 50 allow 70 ms for 10 bytes.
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

void CWinCommPort::PurgeRx()
{
    // Bytes already taken from the driver are stale input too, and PurgeComm cannot reach them.
    m_ahead.clear();
    PurgeComm(m_handle, PURGE_RXCLEAR);
}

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
    // A write that times out still reports success, with fewer bytes written.
    return written == count;
}

bool CWinCommPort::Read(uint8_t* bytes, size_t count)
{
    size_t done = std::min(count, m_ahead.size());
    if (done > 0) {
        std::memcpy(bytes, m_ahead.data(), done);
        m_ahead.erase(m_ahead.begin(), m_ahead.begin() + static_cast<ptrdiff_t>(done));
    }
    while (done < count) {
        DWORD got = 0;
        // A read that times out succeeds with 0 bytes, which ends the loop. The limit last set by
        // SetReadLimit applies to each ReadFile here, and bytes copied before a failure are no
        // longer in m_ahead.
        if (!ReadFile(m_handle, bytes + done, static_cast<DWORD>(count - done), &got, nullptr) ||
            got == 0)
            return false;
        done += got;
        m_lastInput = Counter();
    }
    return true;
}

bool CWinCommPort::SetReadLimit(DWORD ms)
{
    // A limit set a little shorter serves as well (the caller waits again
    // for the rest of its time) and saves setting the port for every wait.
    if (m_readLimit != 0 && m_readLimit <= ms && ms - m_readLimit <= kReadLimitSlackMs)
        return true;
    COMMTIMEOUTS timeouts = {};
    if (!GetCommTimeouts(m_handle, &timeouts))
        return false;
    // No interval limit and no part per byte: all the bytes asked for, or
    // what came by the limit.
    timeouts.ReadIntervalTimeout = 0;
    timeouts.ReadTotalTimeoutMultiplier = 0;
    timeouts.ReadTotalTimeoutConstant = ms;
    if (!SetCommTimeouts(m_handle, &timeouts))
        return false;
    m_readLimit = ms;
    return true;
}

void CWinCommPort::WaitForInput(size_t count, unsigned stepMs, unsigned limitMs)
{
    if (m_ahead.size() >= count)
        return;
    // A limit of 0 must not reach the port: with all read timeouts zero, ReadFile would wait
    // without end.
    if (limitMs == 0 || !SetReadLimit(limitMs)) {
        ::Sleep(stepMs);
        return;
    }
    // Only the bytes still missing are taken: the rest stays in the driver.
    const size_t held = m_ahead.size();
    // Makes room for the read; the size is cut back afterwards to what came. With 2 bytes held and
    // 5 wanted, 3 are asked for, and if 1 arrives m_ahead ends with 3.
    m_ahead.resize(count);
    const DWORD start = GetTickCount();
    DWORD got = 0;
    BOOL read = ReadFile(m_handle, m_ahead.data() + held, static_cast<DWORD>(count - held), &got,
                         nullptr);
    m_ahead.resize(held + (read ? got : 0));
    if (read && got > 0)
        m_lastInput = Counter();
    // A port that refuses the read, or returns empty before the limit, is
    // not asked again at once.
    if (!read || (got == 0 && GetTickCount() - start < limitMs))
        ::Sleep(stepMs);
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
    // If the status call fails, only the bytes held here are counted.
    return m_ahead.size() + (Status(status) ? status.cbInQue : 0);
}

size_t CWinCommPort::OutQueue()
{
    COMSTAT status;
    return Status(status) ? status.cbOutQue : 0;
}

uint32_t CWinCommPort::Ticks() { return GetTickCount(); }

void CWinCommPort::Sleep(unsigned ms) { ::Sleep(ms); }

void CWinCommPort::Rest(unsigned ms)
{
    static const LONGLONG frequency = CounterFrequency();
    DelayFunction delay = Delay();
    if (m_lastInput == 0 || !delay || frequency <= 0) {
        ::Sleep(ms);
        return;
    }
    // Counter ticks still to wait since the last input. At 10,000,000 ticks a second, a 1 ms rest
    // is 10,000 ticks; if 4,000 have passed, 6,000 are left.
    const LONGLONG left = frequency * ms / 1000 - (Counter() - m_lastInput);
    if (left <= 0)
        return;
    LARGE_INTEGER interval;
    // Converted to 100 ns units and rounded up, so the rest is not cut short; the negative sign
    // marks a relative time.
    interval.QuadPart = -((left * 10000000 + frequency - 1) / frequency);  // relative
    delay(FALSE, &interval);
}

// Raises the system timer resolution to 1 ms, which Sleep depends on; each call needs a matching
// EndFineTimer with the same period.
void CWinCommPort::BeginFineTimer() { timeBeginPeriod(1); }

void CWinCommPort::EndFineTimer() { timeEndPeriod(1); }

}  // namespace linklib
