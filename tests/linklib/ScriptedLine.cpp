/*
 * Plays the serial line, the secondary stations and the worker in memory, so that link tests run
 * without a port or real waiting. WriteFrame records each frame and passes it to the test's
 * intercept or to the addressed station; the reply waits in rx until ReadBytes fetches it. A
 * station gathers request segments, lets its handler make the answer and sends that back one
 * segment at a time. CSteppedRuntime drives the library by calling PollPass from inside WaitUntil.
 */
#include "ScriptedLine.h"

#include <algorithm>
#include <cstring>

using namespace linklib;

namespace linklib_test {

uint32_t Le32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) |
           (uint32_t(p[3]) << 24);
}

void PutLe32(Bytes& b, size_t at, uint32_t v)
{
    if (b.size() < at + 4)
        b.resize(at + 4);
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (8 * i));
}

Bytes Le32Bytes(uint32_t v)
{
    Bytes b;
    PutLe32(b, 0, v);
    return b;
}

// Lays out a 16-byte header (total size at 0, handle at 8, status at 12, bytes 4 to 7 left zero)
// and the payload. The size includes the header: a 40-byte payload announces 56.
Bytes Answer(uint32_t handle, uint32_t status, const Bytes& payload)
{
    Bytes a(16 + payload.size());
    PutLe32(a, 8, handle);
    PutLe32(a, 12, status);
    if (!payload.empty())
        std::memcpy(a.data() + 16, payload.data(), payload.size());
    PutLe32(a, 0, uint32_t(a.size()));
    return a;
}

void SecondaryStation::QueueAnswer(const Bytes& answer)
{
    // segmentSize must be above 0 or the loop never advances. With 3, a 56-byte answer becomes 18
    // segments of 3 bytes and one of 2.
    for (size_t at = 0; at < answer.size(); at += segmentSize)
        segments.emplace_back(answer.begin() + at,
                              answer.begin() + std::min(answer.size(), at + segmentSize));
}

Bytes SecondaryStation::OnFrame(const ParsedFrame& f)
{
    Bytes reply(kMaxFrameSize);
    if (silent)
        return {};
    if (f.kind == FrameClass::U) {
        if (f.control == kSNRM || f.control == kDISC) {
            // Only the numbering restarts. The partly gathered request and the queued segments
            // stay, so a transfer resumes after a reset.
            vs = vr = 0;
            inFlight = false;
            reply.resize(BuildUFrame(reply.data(), kHostAddress, address, kUA));
            return reply;
        }
        return {};
    }
    unsigned nr = ControlNR(f.control);
    // The front segment is dropped only when the host acknowledges exactly that one; otherwise it
    // stays and goes out again under the same number. This runs before the reply is built, so the
    // next segment can follow at once.
    if (inFlight && nr == ((vs + 1) & 7)) {
        segments.pop_front();
        inFlight = false;
        vs = (vs + 1) & 7;
    }
    bool hostReady = true;
    if (f.kind == FrameClass::I) {
        if (ControlNS(f.control) == vr) {
            request.insert(request.end(), f.data, f.data + f.length);
            vr = (vr + 1) & 7;
            if (request.size() >= 4 && request.size() >= Le32(request.data())) {
                requests.push_back(request);
                Bytes answer = handler ? handler(request) : Answer(0x77, 0, Bytes(40, 0));
                request.clear();
                // An answer also waits when older ones are still delayed, so that it cannot
                // overtake them.
                if (answerDelayPolls > 0 || !delayed.empty())
                    delayed.emplace_back(answerDelayPolls, answer);
                else
                    QueueAnswer(answer);
            }
        }
    } else {
        hostReady = ControlSType(f.control) == kRR;
    }
    // Counts the current frame too: a delay of 1 is released in this same call, a delay of 2 on
    // the next frame.
    for (auto& d : delayed)
        --d.first;
    while (!delayed.empty() && delayed.front().first <= 0) {
        QueueAnswer(delayed.front().second);
        delayed.pop_front();
    }
    if (busy) {
        reply.resize(BuildSFrame(reply.data(), kHostAddress, address, kRNR, vr, false));
    } else if (hostReady && !segments.empty()) {
        const Bytes& s = segments.front();
        reply.resize(BuildIFrame(reply.data(), kHostAddress, address, vs, vr, s.data(), s.size(),
                                 false));
        inFlight = true;
    } else {
        reply.resize(BuildSFrame(reply.data(), kHostAddress, address, kRR, vr, false));
    }
    return reply;
}

int CScriptedLine::OpenPort(int port, int baud)
{
    if (openResult != 0)
        return openResult;
    if (baud != 9600 && baud != 19200 && baud != 38400)
        return 87;
    open = true;
    return 0;
}

SecondaryStation& CScriptedLine::Station(uint8_t address)
{
    SecondaryStation& s = stations[address];
    s.address = address;
    return s;
}

int CScriptedLine::WriteFrame(const uint8_t* bytes, uint16_t count)
{
    rx.clear();  // the purge before every frame
    Bytes frame(bytes, bytes + count);
    // Recorded before any failure or intercept, so tests see failed writes as well. An intercept
    // returning true keeps the frame from the station, whose numbers then stand still.
    written.push_back({frame, breakPending});
    breakPending = false;
    if (failWrites)
        return 1;
    Bytes reply;
    if (intercept && intercept(frame, reply)) {
        rx.insert(rx.end(), reply.begin(), reply.end());
        return 0;
    }
    ParsedFrame f;
    if (ParseFrame(frame.data(), frame.size(), f) != FrameStatus::Ok || f.src != kHostAddress)
        return 0;
    auto it = stations.find(f.dest);
    if (it == stations.end())
        return 0;
    reply = it->second.OnFrame(f);
    rx.insert(rx.end(), reply.begin(), reply.end());
    return 0;
}

int CScriptedLine::ReadBytes(uint8_t* buffer, uint16_t count)
{
    // All or nothing: a short read consumes no bytes, reports failure and arms the break for the
    // next frame.
    if (rx.size() < count) {
        breakPending = true;
        return 1;
    }
    for (uint16_t i = 0; i < count; ++i) {
        buffer[i] = rx.front();
        rx.pop_front();
    }
    return 0;
}

bool CSteppedRuntime::StartWorker(CLinkLibrary& library)
{
    if (failStart)
        return false;
    m_library = &library;
    return true;
}

bool CSteppedRuntime::WaitUntil(const std::function<bool()>& condition, uint32_t limitMs)
{
    // Each round stands for 10 ms: a limit of 30 gives up to 3 poll passes and 4 checks of the
    // condition. Even a limit of 0 checks once.
    const uint32_t rounds = limitMs / 10;
    for (uint32_t i = 0;; ++i) {
        if (duringWait)
            duringWait();
        if (condition())
            return true;
        if (i >= rounds)
            return false;
        if (m_library)
            m_library->PollPass();
    }
}

Rig::Rig()
{
    lib.CreateComm(1, 9600);
}

int Rig::ConnectStation(uint8_t address)
{
    // Registered first, because frames to an unknown address get no reply.
    line.Station(address);
    char t1[20] = "", t2[20] = "";
    int status = -1;
    return lib.Connect(address, t1, t2, &status);
}

const Bytes& Rig::LastRequest(uint8_t address)
{
    // Static, so the returned reference stays valid when there is no request yet.
    static const Bytes none;
    auto& s = line.Station(address);
    return s.requests.empty() ? none : s.requests.back();
}

}  // namespace linklib_test
