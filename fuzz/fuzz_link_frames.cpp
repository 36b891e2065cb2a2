// Feeds arbitrary line bytes to the frame parser and to one station of the
// host, as the worker sees them: after each frame the host writes, one piece
// of the input is what the line holds, and a read of n bytes takes them only
// when n bytes are there (else it times out, as a read does after 400 ms).
// The station reassembles answers to requests of a length the input picks.
//
// Checked: the parser never claims more bytes than it was given; every
// frame the host writes is whole and addressed to the station; the answer
// never grows beyond 1500 bytes, and one taken is as long as it announced
// (plus at most the rest of its last segment); and once the line falls silent, every
// poll still writes exactly one frame (nothing waits on the line for ever).
//
// Input: two bytes of request length, then pieces {u16 length, bytes}.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "linklib/Frame.h"
#include "linklib/LinkLine.h"
#include "linklib/LinkStation.h"

using namespace linklib;

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

constexpr uint8_t kStation = 2;

class CFuzzLine : public ILinkLine {
public:
    int OpenPort(int, int) override { return 0; }
    void ClosePort() override {}
    int ModemDial(const char*) override { return 1; }
    void StoreConnectType(int) override {}

    int WriteFrame(const uint8_t* bytes, uint16_t count) override
    {
        // The host's own frame must be whole and consistent.
        ParsedFrame f;
        Require(count <= kMaxFrameSize);
        Require(ParseFrame(bytes, count, f) == FrameStatus::Ok && f.size == count);
        Require(f.dest == kStation && f.src == kHostAddress);
        ++written;
        // Both queues are purged before a frame goes out; then the line
        // holds the next piece.
        rx.clear();
        if (next < pieces.size())
            rx.insert(rx.end(), pieces[next].begin(), pieces[next].end());
        ++next;
        return 0;
    }
    int ReadBytes(uint8_t* buffer, uint16_t count) override
    {
        if (rx.size() < count)
            return 1;
        for (uint16_t i = 0; i < count; ++i) {
            buffer[i] = rx.front();
            rx.pop_front();
        }
        return 0;
    }
    void SetBreakPending(bool) override {}
    void SleepMs(unsigned) override {}

    std::vector<std::vector<uint8_t>> pieces;
    size_t next = 0;
    std::deque<uint8_t> rx;
    unsigned long written = 0;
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

    CFuzzLine line;
    for (size_t pos = 2; pos + 2 <= size;) {
        size_t n = std::min<size_t>((data[pos] | (data[pos + 1] << 8)) % 600, size - pos - 2);
        line.pieces.emplace_back(data + pos + 2, data + pos + 2 + n);
        pos += 2 + n;
    }

    CLinkStation station(kStation);
    std::vector<uint8_t> request(requestLength, 0x5A);
    request[0] = uint8_t(requestLength);
    request[1] = uint8_t(requestLength >> 8);
    uint8_t frame[kMaxFrameSize];
    uint8_t lastPolled = 0;
    uint8_t answer[kMessageSize];
    uint32_t sequence = 0;
    station.QueueRequest(request.data(), request.size(), sequence);

    const size_t polls = line.pieces.size() + 16;
    for (size_t i = 0; i < polls; ++i) {
        const unsigned long before = line.written;
        station.Poll(line, lastPolled, frame);
        // One frame out per poll, whatever came in.
        Require(line.written == before + 1);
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
