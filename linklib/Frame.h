// Frames of the register link (HDLC-like, normal response mode).
//
// Line order of every frame, no flags and no byte stuffing:
//   destination address, source address, control,
//   [I frames only: length byte = L + 1, then L data bytes, 1 <= L <= 250],
//   CRC-16 over all bytes before it, low byte first.
// S and U frames are 5 bytes, I frames L + 6 bytes (at most 256).
// The host (primary station) has address 0x01; a register has its link address.
//
// Control byte:
//   I frame: N(R) << 5 | P/F 0x10 | N(S) << 1          (bit 0 clear)
//   S frame: N(R) << 5 | P/F 0x10 | type << 2 | 0x01   (bits 0..1 = 01)
//   U frame: bits 0 and 1 set; 0x93 SNRM, 0x53 DISC, 0x73 UA, 0x97 FRMR
// The poll/final bit is set in every frame the host sends and ignored on receipt.
// Both sides of the link use these functions: the builders take the addresses
// in line order, the parser checks nothing but the frame's own consistency.
#pragma once

#include <cstddef>
#include <cstdint>

namespace linklib {

constexpr uint8_t kHostAddress = 0x01;
constexpr uint8_t kPollFinal = 0x10;

constexpr size_t kShortFrameSize = 5;     // S and U frames
constexpr size_t kIFrameHeaderSize = 4;   // addresses, control, length byte
constexpr size_t kMaxSegment = 250;       // data bytes of one I frame
constexpr size_t kMaxFrameSize = kMaxSegment + 6;

// U frame control bytes.
constexpr uint8_t kSNRM = 0x93;
constexpr uint8_t kDISC = 0x53;
constexpr uint8_t kUA = 0x73;
constexpr uint8_t kFRMR = 0x97;

// S frame types (bits 2..3 of the control byte).
constexpr uint8_t kRR = 0;
constexpr uint8_t kRNR = 1;
constexpr uint8_t kREJ = 2;
constexpr uint8_t kSREJ = 3;

enum class FrameClass : uint8_t { I, S, U };

// Frame class from the control byte: bit 0 clear I, bits 0..1 = 01 S, 11 U.
FrameClass ClassifyControl(uint8_t control);

// Control bytes; sequence numbers are taken modulo 8.
uint8_t MakeIControl(unsigned nr, unsigned ns, bool pollFinal = true);
uint8_t MakeSControl(unsigned nr, uint8_t type, bool pollFinal = true);

// Fields of a control byte.
inline unsigned ControlNR(uint8_t control) { return control >> 5; }
inline unsigned ControlNS(uint8_t control) { return (control >> 1) & 7; }
inline uint8_t ControlSType(uint8_t control) { return (control >> 2) & 3; }

// Frame builders: write the frame into out (room for kMaxFrameSize bytes is
// always enough) and return its size in bytes. BuildIFrame returns 0 and
// writes nothing when length is 0 or above kMaxSegment.
size_t BuildUFrame(uint8_t* out, uint8_t dest, uint8_t src, uint8_t control);
size_t BuildSFrame(uint8_t* out, uint8_t dest, uint8_t src, uint8_t type, unsigned nr,
                   bool pollFinal = true);
size_t BuildIFrame(uint8_t* out, uint8_t dest, uint8_t src, unsigned ns, unsigned nr,
                   const uint8_t* data, size_t length, bool pollFinal = true);

// Size of the whole frame that starts with the given bytes, from the first
// four bytes of it (for S and U frames only the control byte matters, so the
// first three will do). 0 when the frame's length byte is outside 2..251
// (no data, or more than 250 data bytes): such a frame cannot be framed.
size_t FrameSizeFromHeader(const uint8_t* header, size_t available);

enum class FrameStatus : uint8_t {
    Ok,          // a whole, consistent frame
    Incomplete,  // more bytes are needed (see FrameSizeFromHeader)
    BadLength,   // I frame length byte outside 2..251
    BadCrc,      // the CRC does not match
};

struct ParsedFrame {
    uint8_t dest = 0;
    uint8_t src = 0;
    uint8_t control = 0;
    FrameClass kind = FrameClass::U;
    const uint8_t* data = nullptr;  // I frames: points into the parsed buffer
    size_t length = 0;              // I frames: number of data bytes
    size_t size = 0;                // bytes the frame occupies
};

// Parses the frame at the start of buf (n bytes available). On Ok, out
// describes it (out.size bytes were used); otherwise out holds what could be
// read (addresses and control once 3 bytes are there).
FrameStatus ParseFrame(const uint8_t* buf, size_t n, ParsedFrame& out);

}  // namespace linklib
