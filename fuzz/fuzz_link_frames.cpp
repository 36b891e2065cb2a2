// Feeds arbitrary line bytes to the frame parser and to one station of the
// host behind the real line discipline, as the worker sees them: after each
// frame the host writes, one piece of the input comes back in two parts at
// times the piece chooses (on a virtual clock), so a read finds its bytes,
// finds part of them, or times out after 400 ms. The station reassembles
// answers to requests of a length the input picks.
//
// Checked: the parser never claims more bytes than it was given; every
// frame the host writes is whole and addressed to the station; the answer
// never grows beyond 1500 bytes, and one taken is as long as it announced
// (plus at most the rest of its last segment); and once the line falls silent, every
// poll still writes exactly one frame (nothing waits on the line for ever).
//
// Input: two bytes of request length, then pieces {u16 length, first part's
// delay, rest's further delay (2 ms units), bytes in the first part, output
// stall (2 ms units), bytes}.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

#include "linklib/Frame.h"
#include "linklib/LineDiscipline.h"
#include "linklib/LinkLine.h"
#include "linklib/LinkStation.h"

#include "fuzz/FuzzRequire.h"

using namespace linklib;

namespace {

constexpr uint8_t kStation = 2;

// A serial port on a virtual clock behind the real line discipline. After
// each write, the next piece of the input comes back in two parts at times
// the piece chooses, and the write itself may stall in the output queue; a
// reply may thus arrive late, in parts, or after the next purge.
class CFuzzPort : public ICommPort {
public:
    struct Piece {
        std::vector<uint8_t> bytes;
        uint32_t firstAtUs = 0, restAtUs = 0;  // after the write
        size_t split = 0;                      // bytes in the first part
        uint32_t stallUs = 0;                  // output queue drains after this
    };

    uint32_t Open(int) override { return 0; }
    void Close() override {}
    bool IsOpen() const override { return true; }
    uint32_t ReadSettings(CommSettings&) override { return 0; }
    uint32_t WriteSettings(const CommSettings&) override { return 0; }
    uint32_t SetWriteTimeout(uint32_t, uint32_t) override { return 0; }
    void PurgeRx() override
    {
        Arrive();
        rx.clear();
    }
    void PurgeTx() override { drainedAtUs = nowUs; }
    void SetBreak(bool) override {}
    bool RaiseDtr() override { return false; }
    bool Write(const uint8_t* bytes, size_t count) override
    {
        // The host's own frame must be whole and consistent.
        ParsedFrame f;
        Require(count <= kMaxFrameSize);
        Require(ParseFrame(bytes, count, f) == FrameStatus::Ok && f.size == count);
        Require(f.dest == kStation && f.src == kHostAddress);
        ++written;
        drainedAtUs = nowUs;
        if (next < pieces.size()) {
            const Piece& p = pieces[next];
            drainedAtUs = nowUs + p.stallUs;
            for (size_t i = 0; i < p.bytes.size(); ++i)
                arrivals.push_back({nowUs + (i < p.split ? p.firstAtUs : p.restAtUs), p.bytes[i]});
        }
        ++next;
        return true;
    }
    bool Read(uint8_t* bytes, size_t count) override
    {
        Arrive();
        // The discipline reads only what it has seen waiting.
        Require(count <= rx.size());
        for (size_t i = 0; i < count; ++i) {
            bytes[i] = rx.front();
            rx.pop_front();
        }
        return true;
    }
    size_t InQueue() override
    {
        Arrive();
        return rx.size();
    }
    size_t OutQueue() override { return nowUs < drainedAtUs ? 1 : 0; }
    uint32_t Ticks() override
    {
        ++calls;
        nowUs += 10;  // polling takes time too
        return static_cast<uint32_t>(nowUs / 1000);
    }
    void Sleep(unsigned ms) override { nowUs += uint64_t(ms) * 1000; }

    std::vector<Piece> pieces;
    size_t next = 0;
    unsigned long written = 0;
    unsigned long calls = 0;  // clock readings: the discipline's busy polls

private:
    struct Arrival {
        uint64_t atUs;
        uint8_t byte;
    };
    void Arrive()
    {
        // Arrivals are in write order; a later one may be due earlier.
        for (auto it = arrivals.begin(); it != arrivals.end();) {
            if (it->atUs <= nowUs) {
                rx.push_back(it->byte);
                it = arrivals.erase(it);
            } else {
                ++it;
            }
        }
    }

    uint64_t nowUs = 0;
    uint64_t drainedAtUs = 0;
    std::deque<Arrival> arrivals;
    std::deque<uint8_t> rx;
};

void ParseAll(const uint8_t* data, size_t size)
{
    size_t pos = 0;
    while (pos < size) {
        ParsedFrame f;
        FrameStatus status = ParseFrame(data + pos, size - pos, f);
        if (status == FrameStatus::Ok) {
            Require(f.size >= kShortFrameSize && f.size <= size - pos);
            if (f.kind == FrameClass::I) {
                Require(f.length >= 1 && f.length <= kMaxSegment);
                Require(f.data == data + pos + kIFrameHeaderSize);
            }
            pos += f.size;
        } else {
            size_t need = FrameSizeFromHeader(data + pos, size - pos);
            Require(need <= kMaxFrameSize);
            ++pos;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ParseAll(data, size);
    if (size < 2)
        return 0;
    const size_t requestLength = 8 + (size_t(data[0]) | (size_t(data[1]) << 8)) % (kMessageSize - 7);

    CFuzzPort port;
    for (size_t pos = 2; pos + 6 <= size;) {
        CFuzzPort::Piece p;
        const size_t n = std::min<size_t>((data[pos] | (data[pos + 1] << 8)) % 600, size - pos - 6);
        p.firstAtUs = uint32_t(data[pos + 2]) * 2000;  // up to 510 ms
        p.restAtUs = p.firstAtUs + uint32_t(data[pos + 3]) * 2000;
        p.split = data[pos + 4];
        p.stallUs = uint32_t(data[pos + 5]) * 2000;
        p.bytes.assign(data + pos + 6, data + pos + 6 + n);
        port.pieces.push_back(std::move(p));
        pos += 6 + n;
    }
    CLineDiscipline line(port);
    Require(line.OpenPort(1, 19200) == 0);

    CLinkStation station(kStation);
    std::vector<uint8_t> request(requestLength, 0x5A);
    request[0] = uint8_t(requestLength);
    request[1] = uint8_t(requestLength >> 8);
    uint8_t frame[kMaxFrameSize];
    uint8_t lastPolled = 0;
    uint8_t answer[kMessageSize];
    uint32_t sequence = 0;
    station.QueueRequest(request.data(), request.size(), sequence);

    const size_t polls = port.pieces.size() + 16;
    for (size_t i = 0; i < polls; ++i) {
        const unsigned long before = port.written;
        const unsigned long callsBefore = port.calls;
        station.Poll(line, lastPolled, frame);
        // One frame out per poll, whatever came in, and the poll's waits
        // end: a write drains or fails, a read completes or times out.
        Require(port.written == before + 1);
        Require(port.calls - callsBefore < 400000);
        Require(station.ReceivedLength() <= kMessageSize);
        Require(station.SentOffset() <= requestLength);
        if (station.HasAnswerFor(sequence)) {
            size_t length = 0;
            Require(station.TakeAnswer(answer, length));
            Require(length >= 4 && length <= kMessageSize);
            const uint32_t announced = uint32_t(answer[0]) | (uint32_t(answer[1]) << 8) |
                                       (uint32_t(answer[2]) << 16) | (uint32_t(answer[3]) << 24);
            // At least as long as announced, and complete with the segment
            // that brought the last announced byte.
            Require(announced <= kMessageSize && length >= announced);
            Require(length < std::max<uint32_t>(announced, 4) + kMaxSegment);
            Require(!station.IsAnswerComplete());
        }
        if (!station.IsSendPending() && !station.IsAnswerComplete() && i % 3 == 0)
            station.QueueRequest(request.data(), request.size(), sequence);
    }
    return 0;
}
