// Line noise and hostile answers, seeded and repeatable: the link never
// stores or copies beyond its buffers (AddressSanitizer watches the exact-size
// buffers below) and its state stays within bounds.
#include <gtest/gtest.h>

#include <random>

#include "ScriptedLine.h"
#include "linklib/Crc16.h"

using namespace linklib;
using namespace linklib_test;

namespace {

// A reply that is sometimes a well-formed frame with random fields, sometimes
// a damaged one, sometimes plain noise or nothing.
Bytes RandomReply(std::mt19937& rng, uint8_t address)
{
    std::uniform_int_distribution<int> byte(0, 255);
    Bytes out;
    switch (rng() % 5) {
    case 0:  // noise
        out.resize(rng() % 300);
        for (auto& b : out)
            b = uint8_t(byte(rng));
        break;
    case 1:  // nothing
        break;
    case 2: {  // a well-formed S or U frame with random control
        out.resize(5);
        BuildUFrame(out.data(), kHostAddress, address, uint8_t(byte(rng)) | 1);
        break;
    }
    default: {  // an I frame with random numbers, maybe a bad length byte or CRC
        size_t n = 1 + rng() % 250;
        Bytes data(n);
        for (auto& b : data)
            b = uint8_t(byte(rng));
        if (rng() % 3 == 0 && n >= 4) {
            // Looks like the start of an answer with a random announced length.
            uint32_t len = rng() % 2000;
            for (int i = 0; i < 4; ++i)
                data[i] = uint8_t(len >> (8 * i));
        }
        out.resize(kMaxFrameSize);
        out.resize(BuildIFrame(out.data(), kHostAddress, address, rng() % 8, rng() % 8, data.data(),
                               n, false));
        if (rng() % 4 == 0)
            out[3] = uint8_t(byte(rng));
        if (rng() % 4 == 0)
            out.back() ^= 0x5A;
        if (rng() % 4 == 0)
            out.resize(rng() % out.size());
        break;
    }
    }
    return out;
}

}  // namespace

TEST(Noise, StationStateStaysWithinBounds)
{
    std::mt19937 rng(12345);
    CScriptedLine line;
    line.Station(7);
    line.intercept = [&](const Bytes&, Bytes& reply) {
        reply = RandomReply(rng, 7);
        return true;
    };
    CLinkStation station(7);
    uint8_t last = 0;
    std::vector<uint8_t> frame(kMaxFrameSize);
    Bytes request(1500, 0x33);
    PutLe32(request, 0, 1500);
    std::vector<uint8_t> answer(kMessageSize);
    for (int i = 0; i < 20000; ++i) {
        uint32_t seq;
        if (!station.IsSendPending())
            station.QueueRequest(request.data(), request.size() - (i % 1400), seq);
        size_t n;
        if (station.IsAnswerComplete()) {
            ASSERT_TRUE(station.TakeAnswer(answer.data(), n));
        }
        station.Poll(line, last, frame.data());
        ASSERT_LE(station.ReceivedLength(), kMessageSize);
        ASSERT_LE(station.SentOffset(), 1500u);
        ASSERT_LT(station.VS(), 8u);
        ASSERT_LT(station.VR(), 8u);
    }
}

TEST(Noise, HostileAnswersNeverOverrunTheCallersBuffers)
{
    std::mt19937 rng(777);
    Rig r;
    ASSERT_EQ(LINK_OK, r.ConnectStation(2));
    auto hostile = [&](const Bytes&) {
        size_t size = 16 + rng() % 1485;
        Bytes a(size);
        for (auto& b : a)
            b = uint8_t(rng());
        PutLe32(a, 0, uint32_t(size));
        if (rng() % 2)
            PutLe32(a, 12, 0);  // status 0: the payload is read
        if (rng() % 2)
            PutLe32(a, 16, rng() % 400);  // a plausible count
        return a;
    };
    r.line.Station(2).handler = hostile;
    r.line.Station(3).handler = hostile;
    int ok = 0, refused = 0;
    for (int i = 0; i < 400; ++i) {
        int res = LINK_OK;
        std::vector<uint8_t> block(LINK_MESSAGE_SIZE);
        std::vector<uint32_t> list(1 + rng() % 8);
        int h = 1, st = 0, count = int(list.size());
        switch (i % 7) {
        case 0:
            res = r.lib.CreateObject(2, &h, &count, list.data(), &st);
            ASSERT_LE(count, int(list.size()));
            break;
        case 1:
            res = r.lib.FetchHeader(2, &h, &count, reinterpret_cast<HeaderEntry*>(block.data()), &st);
            break;
        case 2:
            res = r.lib.FetchFirst(2, &h, &count, list.data(),
                             reinterpret_cast<LinkRecordBlock*>(block.data()), &st);
            break;
        case 3:
            res = r.lib.GetExecuteResult(2, &h, &count, reinterpret_cast<LinkValue*>(block.data()), &st);
            break;
        case 4:
            res = r.lib.GetParameter(2, 1, reinterpret_cast<LinkValue*>(block.data()), &st);
            break;
        case 5: {
            // Connect adds a station each time: connect and disconnect another.
            std::vector<char> t1(20, 'a'), t2(20, 'b');
            if (r.lib.Connect(3, t1.data(), t2.data(), &st) == LINK_OK)
                r.lib.Disconnect(3, &st);
            break;
        }
        default:
            res = r.lib.GetCount(2, &h, &count, &st);
            break;
        }
        (res == LINK_OK ? ok : refused)++;
    }
    // Both roads were taken: answers accepted and answers refused.
    EXPECT_GT(ok, 50);
    EXPECT_GT(refused, 50);
}
