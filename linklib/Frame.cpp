#include "linklib/Frame.h"

#include <cstring>

#include "linklib/Crc16.h"

namespace linklib {

namespace {

size_t PutCrc(uint8_t* out, size_t n)
{
    uint16_t crc = Crc16(out, n);
    out[n] = static_cast<uint8_t>(crc & 0xFF);
    out[n + 1] = static_cast<uint8_t>(crc >> 8);
    return n + 2;
}

// Reads two bytes past covered, so callers first make sure that those have arrived.
bool CrcMatches(const uint8_t* buf, size_t covered)
{
    uint16_t crc = Crc16(buf, covered);
    return buf[covered] == (crc & 0xFF) && buf[covered + 1] == (crc >> 8);
}

}  // namespace

FrameClass ClassifyControl(uint8_t control)
{
    if ((control & 0x01) == 0)
        return FrameClass::I;
    return (control & 0x02) ? FrameClass::U : FrameClass::S;
}

uint8_t MakeIControl(unsigned nr, unsigned ns, bool pollFinal)
{
    // Masking lets callers pass running counters: nr 3, ns 5 with poll gives 0x60 | 0x10 | 0x0A =
    // 0x7A.
    return static_cast<uint8_t>(((nr & 7) << 5) | (pollFinal ? kPollFinal : 0) | ((ns & 7) << 1));
}

uint8_t MakeSControl(unsigned nr, uint8_t type, bool pollFinal)
{
    return static_cast<uint8_t>(((nr & 7) << 5) | (pollFinal ? kPollFinal : 0) | ((type & 3) << 2) |
                                0x01);
}

size_t BuildUFrame(uint8_t* out, uint8_t dest, uint8_t src, uint8_t control)
{
    out[0] = dest;
    out[1] = src;
    out[2] = control;
    return PutCrc(out, 3);
}

size_t BuildSFrame(uint8_t* out, uint8_t dest, uint8_t src, uint8_t type, unsigned nr,
                   bool pollFinal)
{
    return BuildUFrame(out, dest, src, MakeSControl(nr, type, pollFinal));
}

size_t BuildIFrame(uint8_t* out, uint8_t dest, uint8_t src, unsigned ns, unsigned nr,
                   const uint8_t* data, size_t length, bool pollFinal)
{
    // The upper limit also keeps length + 1 within the single length byte.
    if (length == 0 || length > kMaxSegment)
        return 0;
    out[0] = dest;
    out[1] = src;
    out[2] = MakeIControl(nr, ns, pollFinal);
    out[3] = static_cast<uint8_t>(length + 1);
    std::memcpy(out + 4, data, length);
    return PutCrc(out, 4 + length);
}

size_t FrameSizeFromHeader(const uint8_t* header, size_t available)
{
    if (available < 3)
        return kShortFrameSize;  // not yet known; at least this much
    if (ClassifyControl(header[2]) != FrameClass::I)
        return kShortFrameSize;
    if (available < 4)
        return kShortFrameSize;
    uint8_t lengthByte = header[3];
    if (lengthByte < 2 || lengthByte > kMaxSegment + 1)
        return 0;
    // Length byte 2 means one data byte and a 7-byte frame; 251 gives 256.
    return static_cast<size_t>(lengthByte - 1) + 6;
}

FrameStatus ParseFrame(const uint8_t* buf, size_t n, ParsedFrame& out)
{
    out = ParsedFrame{};
    if (n < 3)
        return FrameStatus::Incomplete;
    out.dest = buf[0];
    out.src = buf[1];
    out.control = buf[2];
    out.kind = ClassifyControl(buf[2]);
    if (out.kind != FrameClass::I) {
        if (n < kShortFrameSize)
            return FrameStatus::Incomplete;
        out.size = kShortFrameSize;
        return CrcMatches(buf, 3) ? FrameStatus::Ok : FrameStatus::BadCrc;
    }
    if (n < kIFrameHeaderSize)
        return FrameStatus::Incomplete;
    // Four bytes are present here, so this is the real size, not the provisional minimum.
    size_t size = FrameSizeFromHeader(buf, n);
    if (size == 0)
        return FrameStatus::BadLength;
    if (n < size)
        return FrameStatus::Incomplete;
    // Set before the CRC check, so a BadCrc result still carries size, length and data.
    out.size = size;
    out.length = size - 6;
    out.data = buf + 4;
    return CrcMatches(buf, size - 2) ? FrameStatus::Ok : FrameStatus::BadCrc;
}

}  // namespace linklib
