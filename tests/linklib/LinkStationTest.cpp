// The link state machine of one station against a scripted secondary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "ScriptedLine.h"
#include "linklib/Crc16.h"
#include "linklib/LinkStation.h"

using namespace linklib;
using namespace linklib_test;

namespace {

// Holds what one test needs for one station: the fake line with a scripted secondary at address 5,
// the station under test, and the two things handed to every Poll, the last polled address and the
// frame buffer. Both live here so that they keep their values from one poll to the next.
struct StationRig {
    CScriptedLine line;
    CLinkStation station{5};
    uint8_t lastPolled = 0;
    uint8_t frame[kMaxFrameSize] = {};

    StationRig() { line.Station(5); }
    void Poll(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            station.Poll(line, lastPolled, frame);
    }
    // Needs at least one poll before it, since back() on an empty list is undefined. The reference
    // belongs to the last entry, so copy the bytes if they must outlive another poll.
    const Bytes& LastWritten() const { return line.written.back().bytes; }
    uint8_t LastControl() const { return LastWritten()[2]; }
    // Polls until the station is in normal exchange.
    void SetUp()
    {
        // One poll is enough: it sends SNRM and reads the UA in the same call. A failing ASSERT
        // here only leaves SetUp; the calling test goes on.
        Poll();
        ASSERT_EQ(kRecvUA, station.ReceivedKind());
    }
    uint32_t Queue(const Bytes& request)
    {
        uint32_t seq = 0;
        EXPECT_TRUE(station.QueueRequest(request.data(), request.size(), seq));
        return seq;
    }
};

// Builds a request whose first 4 bytes hold its own size, which the scripted secondary needs to
// know when it has everything: 600 gives 58 02 00 00. The pattern behind them does not repeat at
// 250-byte steps (250 * 13 is 178 modulo 256), so a segment sent from the wrong offset shows up in
// a comparison.
Bytes Request(size_t size)
{
    Bytes r(size);
    for (size_t i = 0; i < size; ++i)
        r[i] = uint8_t(i * 13 + 1);
    PutLe32(r, 0, uint32_t(size));
    return r;
}

Bytes StationIFrame(uint8_t addr, unsigned ns, unsigned nr, const Bytes& data)
{
    // The buffer starts at the largest frame size because the length is known only once
    // BuildIFrame returns it; the second resize cuts off the unused rest.
    Bytes f(kMaxFrameSize);
    f.resize(BuildIFrame(f.data(), kHostAddress, addr, ns, nr, data.data(), data.size(), false));
    return f;
}

Bytes StationSFrame(uint8_t addr, uint8_t type, unsigned nr)
{
    Bytes f(5);
    BuildSFrame(f.data(), kHostAddress, addr, type, nr, false);
    return f;
}

}  // namespace

TEST(LinkStation, NewStationIsSentSnrmAfterABreakThenRR)
{
    StationRig r;
    r.Poll();
    ASSERT_EQ(1u, r.line.written.size());
    // The bytes are spelled out instead of built with BuildUFrame and Crc16, so an error in those
    // helpers cannot hide itself. The order is destination, source, control, then the CRC with its
    // low byte first.
    EXPECT_EQ((Bytes{0x05, 0x01, 0x93, 0x1B, 0x6B}), r.line.written[0].bytes);
    EXPECT_TRUE(r.line.written[0].afterBreak);
    EXPECT_EQ(kRecvUA, r.station.ReceivedKind());
    r.Poll();
    EXPECT_EQ(MakeSControl(0, kRR), r.LastControl());
    EXPECT_FALSE(r.line.written[1].afterBreak);  // same station polled again
    EXPECT_EQ(kRecvRR, r.station.ReceivedKind());
}

TEST(LinkStation, ChangingStationArmsABreak)
{
    CScriptedLine line;
    line.Station(2);
    line.Station(3);
    CLinkStation a(2), b(3);
    uint8_t last = 0, frame[kMaxFrameSize];
    // Cleared by hand so that the break before the first frame has to come from the change of
    // address (0 to 2) and not from the line's starting state. Both stations share `last`, which
    // is how b notices that a was polled before it.
    line.breakPending = false;
    a.Poll(line, last, frame);
    a.Poll(line, last, frame);
    b.Poll(line, last, frame);
    ASSERT_EQ(3u, line.written.size());
    EXPECT_TRUE(line.written[0].afterBreak);
    EXPECT_FALSE(line.written[1].afterBreak);
    EXPECT_TRUE(line.written[2].afterBreak);
}

TEST(LinkStation, RequestGoesOutIn250ByteSegmentsEachAfterItsAcknowledgement)
{
    StationRig r;
    r.SetUp();
    Bytes request = Request(600);
    r.Queue(request);
    std::vector<Bytes> iframes;
    for (int i = 0; i < 20 && r.station.IsSendPending(); ++i) {
        r.Poll();
        const Bytes& w = r.LastWritten();
        if (ClassifyControl(w[2]) == FrameClass::I)
            iframes.push_back(w);
    }
    EXPECT_FALSE(r.station.IsSendPending());
    ASSERT_EQ(3u, iframes.size());
    size_t expectSize[] = {250, 250, 100};
    for (unsigned k = 0; k < 3; ++k) {
        ParsedFrame f;
        // Parsing the recorded bytes also checks the CRC and the length byte of each segment. The
        // numbers run 0, 1, 2 and the data starts at offsets 0, 250 and 500.
        ASSERT_EQ(FrameStatus::Ok, ParseFrame(iframes[k].data(), iframes[k].size(), f));
        EXPECT_EQ(expectSize[k], f.length);
        EXPECT_EQ(k, ControlNS(f.control));
        EXPECT_EQ(0, std::memcmp(f.data, request.data() + 250 * k, f.length));
    }
    ASSERT_EQ(1u, r.line.Station(5).requests.size());
    EXPECT_EQ(request, r.line.Station(5).requests[0]);
}

// A request may carry a password: once it is acknowledged whole, neither
// the station nor the frame buffer it was sent from keeps any of its bytes.
TEST(LinkStation, AcknowledgedRequestLeavesNoCopyBehind)
{
    StationRig r;
    r.SetUp();
    const Bytes request = Request(300);
    r.Queue(request);
    // Checked before sending as well, so that the false expected at the end means the bytes were
    // removed and not that the method reports false regardless.
    EXPECT_TRUE(r.station.HoldsRequestBytes());
    for (int i = 0; i < 20 && r.station.IsSendPending(); ++i)
        r.Poll();
    ASSERT_FALSE(r.station.IsSendPending());
    ASSERT_EQ(1u, r.line.Station(5).requests.size());
    EXPECT_FALSE(r.station.HoldsRequestBytes());
    // No run of the request's bytes in the frame buffer (the last segment
    // went out from it).
    const Bytes tail(request.end() - 16, request.end());
    const Bytes frame(r.frame, r.frame + sizeof r.frame);
    EXPECT_EQ(frame.end(), std::search(frame.begin(), frame.end(), tail.begin(), tail.end()));
}

TEST(LinkStation, SegmentIsNotSentBeforeItsPredecessorIsAcknowledged)
{
    StationRig r;
    r.SetUp();
    r.Queue(Request(600));
    // The station acknowledges nothing: every poll repeats segment 0.
    r.line.intercept = [](const Bytes&, Bytes& reply) {
        // N(R) 0 names segment 0 as the next one expected, so it is a valid frame that
        // acknowledges nothing.
        reply = StationSFrame(5, kRR, 0);
        return true;
    };
    r.Poll(4);
    // Looks at the last four writes only, which leaves out the SNRM from SetUp.
    for (size_t i = r.line.written.size() - 4; i < r.line.written.size(); ++i) {
        const Bytes& w = r.line.written[i].bytes;
        ASSERT_EQ(FrameClass::I, ClassifyControl(w[2]));
        EXPECT_EQ(0u, ControlNS(w[2]));
    }
    EXPECT_EQ(0u, r.station.SentOffset());
}

// Each case lets segment 0 through, spoils the reply to segment 1 and expects the next poll to
// write exactly the same frame again. Damaged frames and time-outs are recorded as different kinds
// but lead to the same repeat.
TEST(LinkStation, BadFramesAndTimeoutsRepeatTheLastFrame)
{
    struct Case {
        const char* what;
        Bytes reply;
    };
    Bytes badCrc = StationSFrame(5, kRR, 0);
    badCrc[4] ^= 1;
    Bytes wrongAddress = StationSFrame(6, kRR, 0);
    Bytes lengthOne = {0x01, 0x05, 0x00, 0x01, 0x00, 0x00};
    // Only 6 bytes are on the line, yet the expected kind is "bad" and not "time-out". The length
    // byte therefore has to be refused before the data is read, because asking for the missing
    // bytes would make ReadBytes fail.
    Bytes length252 = {0x01, 0x05, 0x00, 252, 0x00, 0x00};
    Bytes otherU = {0x01, 0x05, 0x0F, 0, 0};
    // The CRC is made correct on purpose, so that the control byte is the only reason left to
    // refuse this frame.
    uint16_t crc = Crc16(otherU.data(), 3);
    otherU[3] = uint8_t(crc);
    otherU[4] = uint8_t(crc >> 8);
    Case cases[] = {
        {"bad CRC", badCrc},           {"wrong address", wrongAddress},
        {"length byte 1", lengthOne},  {"length byte 252", length252},
        {"unknown U frame", otherU},   {"short frame", {0x01, 0x05, 0x71}},
        {"nothing", {}},
    };
    for (const Case& c : cases) {
        StationRig r;
        r.SetUp();
        r.Queue(Request(300));
        r.Poll();  // first segment out
        Bytes reply = c.reply;
        r.line.intercept = [&](const Bytes&, Bytes& out) {
            out = reply;
            return true;
        };
        r.Poll();  // second segment out, answered by the bad frame
        // A copy, not a reference: the next poll appends to the written list, and the comparison
        // below needs the older frame.
        Bytes sent = r.LastWritten();
        ASSERT_EQ(FrameClass::I, ClassifyControl(sent[2])) << c.what;
        // Five bytes is the size of the shortest frame. The 3-byte and the empty reply cannot
        // satisfy a read of that size, so they count as time-outs.
        uint8_t expectKind = c.reply.size() < 5 ? kRecvTimeout : kRecvBad;
        EXPECT_EQ(expectKind, r.station.ReceivedKind()) << c.what;
        r.line.intercept = nullptr;
        r.Poll();
        EXPECT_EQ(sent, r.LastWritten()) << c.what << ": the segment is sent again";
        if (expectKind == kRecvTimeout) {
            EXPECT_TRUE(r.line.written.back().afterBreak) << c.what;
        }
    }
}

TEST(LinkStation, RepeatedIFrameIsStoredOnceButStillAcknowledges)
{
    StationRig r;
    r.SetUp();
    // A request serves as the answer too, because its first 4 bytes already announce its size. It
    // is cut into 200 and 100 bytes.
    Bytes answer = Request(300);  // announces 300 bytes
    Bytes seg0(answer.begin(), answer.begin() + 200);
    Bytes seg1(answer.begin() + 200, answer.end());
    r.Queue(Request(20));
    int step = 0;
    r.line.intercept = [&](const Bytes&, Bytes& out) {
        switch (step++) {
        case 0: out = StationSFrame(5, kRR, 1); break;       // request acknowledged
        case 1: out = StationIFrame(5, 0, 1, seg0); break;   // answer segment 0
        case 2: out = StationIFrame(5, 0, 1, seg0); break;   // the same again
        default: out = StationIFrame(5, 1, 1, seg1); break;
        }
        return true;
    };
    // Poll 1 sends the request and reads the acknowledgement, poll 2 reads segment 0, poll 3
    // stores it and reads it again, poll 4 drops the repeat and reads segment 1. Storing the
    // repeat would give 400 bytes here. Segment 1 is taken in only by the fifth poll.
    r.Poll(4);
    EXPECT_EQ(200u, r.station.ReceivedLength());
    EXPECT_EQ(1u, r.station.VR());
    EXPECT_EQ(MakeSControl(1, kRR), r.LastControl());  // acknowledges it again
    r.Poll();
    EXPECT_TRUE(r.station.IsAnswerComplete());
    uint8_t out[kMessageSize];
    size_t n = 0;
    ASSERT_TRUE(r.station.TakeAnswer(out, n));
    EXPECT_EQ(answer, Bytes(out, out + n));
}

TEST(LinkStation, AcknowledgementTwoAheadLeadsToDiscThenSnrm)
{
    StationRig r;
    r.SetUp();
    r.Poll();  // RR
    r.line.intercept = [](const Bytes&, Bytes& out) {
        out = StationSFrame(5, kRR, 2);
        return true;
    };
    r.Poll();
    r.line.intercept = nullptr;
    r.Poll();
    EXPECT_EQ(kDISC, r.LastControl());
    EXPECT_EQ(kRecvUA, r.station.ReceivedKind());
    r.Poll();
    EXPECT_EQ(kSNRM, r.LastControl());
    r.Poll();
    EXPECT_EQ(MakeSControl(0, kRR), r.LastControl());
}

TEST(LinkStation, UnexpectedSequenceNumberLeadsToDisc)
{
    StationRig r;
    r.SetUp();
    r.line.intercept = [](const Bytes&, Bytes& out) {
        // The host expects number 0. Number 3 is neither that nor a repeat of the previous frame,
        // so the data must not be stored, even though the frame itself is well formed.
        out = StationIFrame(5, 3, 0, Bytes(10, 1));
        return true;
    };
    r.Poll();
    r.line.intercept = nullptr;
    r.Poll();
    EXPECT_EQ(kDISC, r.LastControl());
    EXPECT_EQ(0u, r.station.ReceivedLength());
}

// A reset restarts the sequence numbers but not the request: segment 1, first sent as number 1,
// goes out again as number 0 from offset 250. Starting over at offset 0 would give the secondary
// the acknowledged segment twice.
TEST(LinkStation, ResetResendsTheCurrentSegmentFromZero)
{
    StationRig r;
    r.SetUp();
    r.Queue(Request(600));
    r.Poll();  // segment 0 out and acknowledged
    r.line.intercept = [](const Bytes&, Bytes& out) {
        out = StationSFrame(5, kRR, 5);  // nonsense acknowledgement of segment 1
        return true;
    };
    r.Poll();
    ASSERT_EQ(250u, r.station.SentOffset());
    r.line.intercept = nullptr;
    r.Poll();
    EXPECT_EQ(kDISC, r.LastControl());
    r.Poll();
    EXPECT_EQ(kSNRM, r.LastControl());
    r.Poll();
    const Bytes& w = r.LastWritten();
    ASSERT_EQ(FrameClass::I, ClassifyControl(w[2]));
    EXPECT_EQ(0u, ControlNS(w[2]));
    EXPECT_EQ(250u, r.station.SentOffset());
    // Data begins at index 4, after the two addresses, the control byte and the length byte. The
    // expected value is 250 * 13 + 1 = 3251, which is 179 as a byte.
    EXPECT_EQ(Request(600)[250 + 0], w[4]);
}

TEST(LinkStation, StationNotReadyStopsIFramesButItsAcknowledgementCounts)
{
    for (uint8_t type : {kRNR, kREJ, kSREJ}) {
        StationRig r;
        r.SetUp();
        r.Queue(Request(600));
        r.line.intercept = [&](const Bytes&, Bytes& out) {
            out = StationSFrame(5, type, 1);
            return true;
        };
        r.Poll(2);  // segment 0 out, acknowledged by a not-ready frame
        EXPECT_FALSE(r.station.PeerReady());
        EXPECT_EQ(250u, r.station.SentOffset()) << int(type);
        EXPECT_EQ(MakeSControl(0, kRR), r.LastControl()) << int(type);
        r.Poll();
        EXPECT_EQ(MakeSControl(0, kRR), r.LastControl()) << int(type);
        r.line.intercept = [&](const Bytes&, Bytes& out) {
            out = StationSFrame(5, kRR, 1);
            return true;
        };
        // Two polls are needed: the first still acts on the not-ready frame and reads the RR, the
        // second acts on the RR and sends segment 1.
        r.Poll(2);
        EXPECT_EQ(FrameClass::I, ClassifyControl(r.LastControl())) << int(type);
        EXPECT_EQ(1u, ControlNS(r.LastControl()));
    }
}

TEST(LinkStation, CompleteAnswerWaitingMakesTheHostNotReady)
{
    StationRig r;
    r.SetUp();
    r.Queue(Request(10));
    r.Poll(3);  // request out, answer in
    ASSERT_TRUE(r.station.IsAnswerComplete());
    r.Poll();
    EXPECT_EQ(MakeSControl(1, kRNR), r.LastControl());
    // Another I frame is refused and not acknowledged.
    r.line.intercept = [](const Bytes&, Bytes& out) {
        out = StationIFrame(5, 1, 1, Request(20));
        return true;
    };
    // The first poll reads the unwanted frame, the second would acknowledge it. N(R) staying at 1
    // leaves the secondary holding that segment until the host has room.
    r.Poll(2);
    EXPECT_EQ(MakeSControl(1, kRNR), r.LastControl());
    EXPECT_EQ(1u, r.station.VR());
}

TEST(LinkStation, ReassemblyBoundsAndExpectedLength)
{
    // A first segment shorter than 4 bytes: the length comes from the first
    // 4 bytes as they arrive.
    {
        StationRig r;
        r.SetUp();
        // The 56-byte answer arrives in 19 segments, so the length is complete only with the
        // second one. The limit of 30 polls leaves room for all of them.
        r.line.Station(5).segmentSize = 3;
        r.Queue(Request(10));
        for (int i = 0; i < 30 && !r.station.IsAnswerComplete(); ++i)
            r.Poll();
        ASSERT_TRUE(r.station.IsAnswerComplete());
        uint8_t out[kMessageSize];
        size_t n = 0;
        r.station.TakeAnswer(out, n);
        EXPECT_EQ(56u, n);
        EXPECT_EQ(56u, Le32(out));
    }
    // An announced length above 1500 is never acknowledged.
    {
        StationRig r;
        r.SetUp();
        r.line.Station(5).handler = [](const Bytes&) {
            Bytes a = Answer(1, 0, Bytes(1600, 9));
            return a;
        };
        r.Queue(Request(10));
        // Ten polls give the secondary several chances to repeat its first segment; the receive
        // number must still be 0 after them.
        r.Poll(10);
        EXPECT_FALSE(r.station.IsAnswerComplete());
        EXPECT_EQ(0u, r.station.ReceivedLength());
        EXPECT_EQ(0u, r.station.VR());
    }
    // The last segment overshoots the announced length past 1500 bytes:
    // nothing is stored beyond 1500 and the answer is complete.
    {
        StationRig r;
        r.SetUp();
        r.line.Station(5).handler = [](const Bytes&) {
            Bytes a(1600, 0xAB);
            // Answer() would write the true size, so this handler builds the message itself and
            // announces 1490 for 1600 bytes.
            PutLe32(a, 0, 1490);
            return a;
        };
        r.Queue(Request(10));
        for (int i = 0; i < 30 && !r.station.IsAnswerComplete(); ++i)
            r.Poll();
        ASSERT_TRUE(r.station.IsAnswerComplete());
        // The received length counts the bytes stored, so it is the buffer size and not the
        // announced 1490.
        EXPECT_EQ(kMessageSize, r.station.ReceivedLength());
    }
}

TEST(LinkStation, WriteFailureIsRecordedAndTheDefaultFollows)
{
    StationRig r;
    r.line.failWrites = true;
    r.Poll();
    // With the write failed there is nothing to read, so the same poll records both a failed send
    // and a time-out.
    EXPECT_EQ(kSentWriteFailed, r.station.LastSent());
    EXPECT_EQ(kRecvTimeout, r.station.ReceivedKind());
    r.line.failWrites = false;
    r.Poll();
    // Last sent "write failed" after a time-out goes to the default: RR.
    EXPECT_EQ(MakeSControl(0, kRR), r.LastControl());
}

// No poll runs between the two calls, so the first request is still pending when the second is
// offered.
TEST(LinkStation, QueueRequestRefusesWhileSending)
{
    StationRig r;
    Bytes req = Request(10);
    uint32_t seq = 0;
    EXPECT_TRUE(r.station.QueueRequest(req.data(), req.size(), seq));
    EXPECT_FALSE(r.station.QueueRequest(req.data(), req.size(), seq));
    EXPECT_FALSE(r.station.NextSegment() == 1);
}
