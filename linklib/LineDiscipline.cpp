#include "linklib/LineDiscipline.h"

#include <cstdio>
#include <cstring>

namespace linklib {

namespace {

const char kInitCommand[] = "ATE0V0X0\n\r";
const char kHangUpCommand[] = "ATH0\n\r";
const char kEscape[] = "+++";

}  // namespace

CLineDiscipline::~CLineDiscipline()
{
    if (m_fineTimer)
        m_port.EndFineTimer();
}

int CLineDiscipline::OpenPort(int port, int baud)
{
    uint32_t error = m_port.Open(port);
    if (error != 0)
        return static_cast<int>(error);
    CommSettings settings;
    error = m_port.ReadSettings(settings);
    if (error != 0) {
        m_port.Close();
        return static_cast<int>(error);
    }
    if (baud != 9600 && baud != 19200 && baud != 38400) {
        m_port.Close();
        return 87;
    }
    settings.baud = static_cast<uint32_t>(baud);
    m_baud = settings.baud;
    settings.byteSize = 8;
    settings.parity = 0;
    settings.stopBits = 0;
    // A binary link: no software flow control, no NUL stripping, no
    // replacement of bytes; handshake lines stay as the driver has them.
    settings.outX = false;
    settings.inX = false;
    settings.null = false;
    settings.errorChar = false;
    error = m_port.WriteSettings(settings);
    if (error == 0)
        error = m_port.SetWriteTimeout(WriteMsPerByte(settings.baud), kWriteSlackMs);
    if (error != 0) {
        m_port.Close();
        return static_cast<int>(error);
    }
    m_framePauseTaken = false;
    if (!m_fineTimer) {
        m_port.BeginFineTimer();
        m_fineTimer = true;
    }
    return 0;
}

void CLineDiscipline::ClosePort()
{
    if (m_modemConnected.load() && m_port.IsOpen()) {
        m_port.Sleep(kEscapeGuardMs);
        WriteText(kEscape);
        m_port.Sleep(kEscapeWaitMs);
        WriteText(kHangUpCommand);
    }
    if (m_port.IsOpen())
        m_port.Close();
    m_modemConnected.store(false);
    if (m_fineTimer) {
        m_port.EndFineTimer();
        m_fineTimer = false;
    }
}

bool CLineDiscipline::WriteText(const char* text)
{
    return m_port.Write(reinterpret_cast<const uint8_t*>(text), std::strlen(text));
}

int CLineDiscipline::ModemDial(const char* number)
{
    if (!m_port.IsOpen())
        return 2;
    char command[kDialCommandSize];
    int n = std::snprintf(command, sizeof command, "ATDT%s\n\r", number ? number : "");
    if (n < 0 || static_cast<size_t>(n) >= sizeof command)
        return 1;  // a number that does not fit is not dialled

    m_port.PurgeRx();
    m_port.RaiseDtr();  // fails on some ports (and pseudo-terminals); the dial goes on
    WriteText(kInitCommand);
    m_port.Sleep(kModemSettleMs);
    // Drop whatever the modem said meanwhile.
    uint8_t scratch[64];
    for (size_t waiting = m_port.InQueue(); waiting > 0; waiting = m_port.InQueue()) {
        size_t take = waiting < sizeof scratch ? waiting : sizeof scratch;
        if (!m_port.Read(scratch, take))
            break;
    }
    m_port.PurgeRx();

    WriteText(command);
    uint32_t start = m_port.Ticks();
    for (;;) {
        bool waiting = m_port.InQueue() > 0;
        if (waiting && Elapsed(start) < kDialLimitMs) {
            uint8_t answer = 0;
            bool read = m_port.Read(&answer, 1);
            m_port.PurgeRx();
            if (read && (answer == '1' || answer == '0')) {
                m_modemConnected.store(true);
                m_port.Sleep(kModemSettleMs);
                return 0;
            }
            return 1;
        }
        if (Elapsed(start) >= kDialLimitMs)
            break;
        m_port.Sleep(1);
    }
    WriteText(kHangUpCommand);
    return 1;
}

void CLineDiscipline::SleepMs(unsigned ms)
{
    if (!m_breakPending.load() && !m_framePauseTaken) {
        m_port.Rest(ms + kFramePauseMs);
        m_framePauseTaken = true;
    } else {
        m_port.Sleep(ms);
    }
}

void CLineDiscipline::PrepareLine()
{
    m_port.PurgeRx();
    m_port.PurgeTx();
    if (m_breakPending.load()) {
        m_port.SetBreak(true);
        m_port.Sleep(kBreakMs);
        m_port.SetBreak(false);
        bool modem = m_modemConnected.load() || m_connectType.load() != 0;
        m_port.Sleep(modem ? kPauseAfterBreakModemMs : kPauseAfterBreakMs);
    } else if (!m_framePauseTaken) {
        m_port.Sleep(kFramePauseMs);
    }
    m_framePauseTaken = false;
    m_breakPending.store(false);
}

unsigned CLineDiscipline::Step(size_t bytesToGo, uint32_t elapsed) const
{
    // The bytes still to cross the line need their time at the line's speed
    // (ten bit times each); waiting that long at once saves polls that could
    // not succeed. Never past the limit, never less than 1 ms.
    uint32_t step = 1;
    if (m_baud > 0 && bytesToGo > 0) {
        uint64_t ms = static_cast<uint64_t>(bytesToGo) * 10000u / m_baud;
        if (ms > step)
            step = static_cast<uint32_t>(ms < kLineLimitMs ? ms : kLineLimitMs);
    }
    uint32_t left = kLineLimitMs - elapsed;
    return step < left ? step : left;
}

int CLineDiscipline::WriteFrame(const uint8_t* bytes, uint16_t count)
{
    PrepareLine();
    if (!m_port.Write(bytes, count)) {
        m_port.PurgeTx();
        return 1;
    }
    uint32_t start = m_port.Ticks();
    size_t last = static_cast<size_t>(-1);
    for (;;) {
        size_t queued = m_port.OutQueue();
        uint32_t elapsed = Elapsed(start);
        if (queued == 0 && elapsed < kLineLimitMs)
            return 0;
        if (elapsed >= kLineLimitMs)
            break;
        // While the queue moves, wait the line time of what is left; when it
        // stalls, poll every millisecond.
        m_port.Sleep(Step(queued < last ? queued : 0, elapsed));
        last = queued;
    }
    m_port.PurgeTx();
    return 1;
}

int CLineDiscipline::ReadBytes(uint8_t* buffer, uint16_t count)
{
    uint32_t start = m_port.Ticks();
    size_t last = 0;
    for (;;) {
        size_t queued = m_port.InQueue();
        uint32_t elapsed = Elapsed(start);
        if (queued >= count && elapsed < kLineLimitMs)
            return m_port.Read(buffer, count) ? 0 : (m_breakPending.store(true), 1);
        if (elapsed >= kLineLimitMs)
            break;
        // A port that can block waits for the bytes until the limit. Else:
        // until bytes come the far end's turn-around is unknown, and when they
        // stop coming they may resume at any moment: poll every millisecond.
        // While they come, the rest needs its line time.
        m_port.WaitForInput(count, Step(queued > last ? count - queued : 0, elapsed),
                            kLineLimitMs - elapsed);
        last = queued;
    }
    // Nothing is read: what did arrive is purged before the next frame.
    m_breakPending.store(true);
    return 1;
}

}  // namespace linklib
