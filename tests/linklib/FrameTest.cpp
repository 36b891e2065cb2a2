/*
 * Checks the checksum, the frame builders and the parser on plain byte buffers, with no port or
 * station involved. Frames are built and compared with known bytes or taken apart again, then
 * damaged or cut short to see which status the parser gives. Later checks in a test read the
 * buffer that an earlier step filled, so their order matters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "linklib/Crc16.h"
#include "linklib/Frame.h"

using namespace linklib;

namespace {

std::vector<uint8_t> Bytes(const uint8_t* p, size_t n) { return std::vector<uint8_t>(p, p + n); }

}  // namespace

TEST(Crc16, CheckValueAndContinuation)
{
    const char* text = "123456789";
    const uint8_t* p = reinterpret_cast<const uint8_t*>(text);
    EXPECT_EQ(0x31C3, Crc16(p, 9));
    // Going on from the checksum of the first 4 bytes over the other 5 must equal one pass over
    // all 9.
    EXPECT_EQ(0x31C3, Crc16Update(Crc16(p, 4), p + 4, 5));
    EXPECT_EQ(0, Crc16(p, 0));
}

TEST(Frame, HostFramesMatchKnownBytes)
{
    uint8_t buf[kMaxFrameSize];
    ASSERT_EQ(5u, BuildUFrame(buf, 5, kHostAddress, kSNRM));
    EXPECT_EQ((std::vector<uint8_t>{0x05, 0x01, 0x93, 0x1B, 0x6B}), Bytes(buf, 5));
    ASSERT_EQ(5u, BuildSFrame(buf, 5, kHostAddress, kRR, 3));
    EXPECT_EQ((std::vector<uint8_t>{0x05, 0x01, 0x71, 0x77, 0xB6}), Bytes(buf, 5));
}

TEST(Frame, ControlBytes)
{
    struct Case { uint8_t control; FrameClass kind; } cases[] = {
        {0x00, FrameClass::I}, {0xFE, FrameClass::I}, {0x01, FrameClass::S},
        {0x0D, FrameClass::S}, {0x93, FrameClass::U}, {0x73, FrameClass::U},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.kind, ClassifyControl(c.control)) << "control " << int(c.control);
    // The receive number comes first: 3 << 5 is 0x60, the poll bit is 0x10 and 7 << 1 is 0x0E,
    // together 0x7E.
    EXPECT_EQ(0x7Eu, MakeIControl(3, 7));
    EXPECT_EQ(0x02u, MakeIControl(8, 9, false));  // numbers modulo 8
    EXPECT_EQ(0x35u, MakeSControl(1, kRNR));
    EXPECT_EQ(5u, ControlNS(MakeIControl(2, 5)));
    EXPECT_EQ(2u, ControlNR(MakeIControl(2, 5)));
    EXPECT_EQ(kSREJ, ControlSType(MakeSControl(0, kSREJ)));
}

TEST(Frame, IFrameRoundTrip)
{
    std::vector<uint8_t> data(250);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 7);
    uint8_t buf[kMaxFrameSize];
    // BuildIFrame takes the send number 4 before the receive number 6, the reverse of
    // MakeIControl.
    size_t n = BuildIFrame(buf, 0x01, 9, 4, 6, data.data(), data.size(), false);
    ASSERT_EQ(256u, n);
    // The length byte is the data length plus one; 4 header bytes, 250 data bytes and 2 checksum
    // bytes make 256.
    EXPECT_EQ(251, buf[3]);
    EXPECT_EQ(256u, FrameSizeFromHeader(buf, 4));
    uint16_t crc = Crc16(buf, 254);
    EXPECT_EQ(crc & 0xFF, buf[254]);  // low byte first
    EXPECT_EQ(crc >> 8, buf[255]);

    ParsedFrame f;
    ASSERT_EQ(FrameStatus::Ok, ParseFrame(buf, n, f));
    EXPECT_EQ(FrameClass::I, f.kind);
    EXPECT_EQ(1, f.dest);
    EXPECT_EQ(9, f.src);
    EXPECT_EQ(4u, ControlNS(f.control));
    EXPECT_EQ(6u, ControlNR(f.control));
    ASSERT_EQ(250u, f.length);
    EXPECT_EQ(0, std::memcmp(f.data, data.data(), 250));
    EXPECT_EQ(256u, f.size);

    // Every shorter prefix is incomplete, never a whole frame.
    for (size_t k = 0; k < n; ++k)
        EXPECT_EQ(FrameStatus::Incomplete, ParseFrame(buf, k, f)) << k;
}

TEST(Frame, BadFrames)
{
    uint8_t buf[kMaxFrameSize] = {};
    uint8_t one = 0x42;
    EXPECT_EQ(0u, BuildIFrame(buf, 1, 2, 0, 0, &one, 0));
    std::vector<uint8_t> big(251, 1);
    EXPECT_EQ(0u, BuildIFrame(buf, 1, 2, 0, 0, big.data(), big.size()));

    ParsedFrame f;
    // Data of 1 to 250 bytes gives length bytes 2 to 251; these four lie just outside or at the
    // extremes.
    for (uint8_t lengthByte : {0, 1, 252, 255}) {
        uint8_t frame[8] = {0x01, 0x02, 0x00, lengthByte, 0, 0, 0, 0};
        EXPECT_EQ(0u, FrameSizeFromHeader(frame, 4)) << int(lengthByte);
        EXPECT_EQ(FrameStatus::BadLength, ParseFrame(frame, sizeof frame, f)) << int(lengthByte);
    }

    size_t n = BuildIFrame(buf, 1, 2, 0, 0, &one, 1);
    ASSERT_EQ(7u, n);
    buf[4] ^= 0x01;
    EXPECT_EQ(FrameStatus::BadCrc, ParseFrame(buf, n, f));

    BuildUFrame(buf, 1, 2, kUA);
    // Byte 3 is the low checksum byte here, as a U frame has no length byte.
    buf[3] ^= 0x80;
    EXPECT_EQ(FrameStatus::BadCrc, ParseFrame(buf, 5, f));
}
