// The station's side of the link, frame by frame, and the engine's framing,
// faults and modem.
#include <gtest/gtest.h>

#include "linklib/Crc16.h"
#include "linklib/Frame.h"
#include "sim/Simulator.h"
#include "TestHost.h"

using namespace sim;
using namespace simtest;
using namespace linklib;

namespace {

// The 40 field bytes are two texts of 20 bytes. The 15 characters of id fill the start of the
// first; the five bytes after them and the whole second text stay zero.
Bytes Connect()
{
    Bytes f(40, 0);
    const char* id = "NV900RK 4.00 00";
    std::copy(id, id + 15, f.begin());
    return Request(kConnect, f);
}

// A request longer than one segment: SetParameter with a 590-byte value.
Bytes LongRequest(uint32_t id, size_t n)
{
    // The value is wrapped as type, length and data behind the id, so the message is 16 bytes
    // longer than n: 8 of request header, 4 of id, 2 of type and 2 of length. With n = 590 that
    // makes 606.
    Bytes f;
    Put32(f, id);
    Bytes data(n);
    // Multiplying by 7 gives a pattern that repeats only after 256 bytes, longer than a 250-byte
    // segment, so a segment lost, doubled or put in the wrong place shows when the values are
    // compared.
    for (size_t i = 0; i < n; ++i) data[i] = static_cast<uint8_t>(i * 7);
    PutBytes(f, PutValue(LinkVal{7, data}));
    return Request(kSetParameter, f);
}

// Each test calls Make first, since engine and host are null until then. The members are destroyed
// in reverse order, so contents outlives the engine that works on it and the engine outlives the
// host that talks to it.
class LinkTest : public ::testing::Test {
protected:
    LinkTest() : contents(DefaultContents()) {}
    void Make(SimOptions o = SimOptions())
    {
        engine = std::make_unique<Simulator>(contents, o);
        // The host talks to station 2 when the options name no addresses, otherwise to the first
        // one named.
        host = std::make_unique<TestHost>(*engine, o.addresses.empty() ? 2 : o.addresses[0]);
    }
    Contents contents;
    std::unique_ptr<Simulator> engine;
    std::unique_ptr<TestHost> host;
};

TEST(FrameBytes, CodecMatchesTheLinkVectors)
{
    // The digits 1 to 9 are the customary check string for CRCs. The two frames pin the layout:
    // destination, source, control, then two CRC bytes. In the RR the control byte carries N(R) in
    // its top three bits: 3 * 32 + 0x10 + 0x01 = 0x71.
    const char* text = "123456789";
    EXPECT_EQ(Crc16(reinterpret_cast<const uint8_t*>(text), 9), 0x31C3);
    EXPECT_EQ(UFrame(5, kSNRM), (Bytes{0x05, 0x01, 0x93, 0x1B, 0x6B}));
    EXPECT_EQ(SFrame(5, kRR, 3), (Bytes{0x05, 0x01, 0x71, 0x77, 0xB6}));
}

TEST_F(LinkTest, AnswersSnrmWithUaAndRejectsFramesBeforeIt)
{
    Make();
    // No SNRM has gone out yet, so the station refuses the poll with FRMR. After the UA the same
    // poll gets an RR, with N(R) 0 because no information frame has arrived.
    Reply r = host->Rr();
    EXPECT_TRUE(r.isU(kFRMR));
    r = host->Snrm();
    ASSERT_TRUE(r.isU(kUA));
    // The station's UA: to the host (01), from station 2, final bit set.
    EXPECT_EQ(r.f.dest, 0x01);
    EXPECT_EQ(r.f.src, 0x02);
    r = host->Rr();
    EXPECT_TRUE(r.isS(kRR));
    EXPECT_EQ(r.nr(), 0u);
}

TEST_F(LinkTest, SilentToOtherAddressesAndBadFrames)
{
    Make();
    // Three frames that must get no answer, each for another reason: no station has address 3, a
    // CRC byte is changed, and the source is not the host. Only the first one counts as foreign.
    EXPECT_FALSE(host->Send(UFrame(3, kSNRM)).any);
    Bytes bad = UFrame(2, kSNRM);
    bad[4] ^= 1;
    EXPECT_FALSE(host->Send(bad).any);
    Bytes fromStation = UFrame(2, kSNRM);
    fromStation[1] = 2;  // not from the host
    EXPECT_FALSE(host->Send(fromStation).any);
    EXPECT_EQ(engine->counters().foreign, 1u);
    // The station is still reachable after the three ignored frames, so the silence was not a
    // hang.
    EXPECT_TRUE(host->Snrm().isU(kUA));
}

TEST_F(LinkTest, FramesAreFoundInNoiseAndBackToBack)
{
    Make();
    // Four bytes that start no frame, then two whole frames in the same call. The engine must skip
    // exactly those four, which the garbage counter confirms, and give each frame its own output,
    // in order.
    Bytes stream = {0xFF, 0x00, 0x13, 0x11};
    Bytes snrm = UFrame(2, kSNRM);
    Bytes rr = SFrame(2, kRR, 0);
    PutBytes(stream, snrm);
    PutBytes(stream, rr);
    std::vector<Output> out;
    engine->Input(stream.data(), stream.size(), 0, &out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].bytes[2], kUA);
    EXPECT_EQ(ClassifyControl(out[1].bytes[2]), FrameClass::S);
    EXPECT_EQ(engine->counters().garbage, 4u);
    // A frame split over two reads is still one frame.
    out.clear();
    // Two of the five bytes give no output; the engine has to keep them between calls and complete
    // the frame when the other three come.
    engine->Input(rr.data(), 2, 0, &out);
    EXPECT_TRUE(out.empty());
    engine->Input(rr.data() + 2, 3, 0, &out);
    EXPECT_EQ(out.size(), 1u);
}

TEST_F(LinkTest, RequestAndAnswerTravelInSegments)
{
    Make();
    ASSERT_EQ(StatusOf(host->Transact(Connect())), 0u);
    Bytes a = host->Transact(LongRequest(500, 590));  // 606 bytes: 250, 250, 106
    ASSERT_EQ(StatusOf(a), 0u);
    // The engine writes into the fixture's own contents, so the stored value can be checked here
    // without asking for it over the link.
    EXPECT_EQ(contents.params[500].data.size(), 590u);
    // The answer to GetParameter is 610 bytes: three segments of at most 250.
    Bytes req;
    Put32(req, 500);
    host->Transact(Request(kGetParameter, req));
    // The counter counts whole answers, not segments: one each for Connect, SetParameter and
    // GetParameter, although the last one alone takes three frames.
    EXPECT_EQ(engine->station(2)->counters().answers, 3u);
    Bytes got = host->Transact(Request(kGetParameter, req));
    ASSERT_EQ(got.size(), 610u);
    // The value starts at byte 20: 16 bytes of answer header, 2 of type and 2 of length. With the
    // 590 data bytes that makes the 610 above.
    EXPECT_EQ(Bytes(got.begin() + 20, got.end()), contents.params[500].data);
}

TEST_F(LinkTest, DuplicateIFrameIsStoredOnce)
{
    Make();
    host->Snrm();
    // The two segments are sent by hand with explicit N(S) and N(R), so that one can be repeated,
    // a thing a normal exchange would not do on a good line.
    Bytes req = LongRequest(501, 300);  // 316 bytes: two segments
    Reply r = host->Send(IFrame(2, 0, 0, req.data(), 250));
    ASSERT_TRUE(r.isS(kRR));
    EXPECT_EQ(r.nr(), 1u);
    // The acknowledgement was "lost": the host sends the same frame again.
    r = host->Send(IFrame(2, 0, 0, req.data(), 250));
    ASSERT_TRUE(r.isS(kRR));
    EXPECT_EQ(r.nr(), 1u);
    EXPECT_EQ(engine->station(2)->counters().duplicates, 1u);
    // The remaining 66 bytes go as N(S) 1. Had the repeated segment been appended a second time,
    // the request would be 250 bytes too long and would be answered with a length error below.
    r = host->Send(IFrame(2, 1, 0, req.data() + 250, req.size() - 250));
    EXPECT_TRUE(r.isS(kRR));
    EXPECT_EQ(r.nr(), 2u);
    // The request was whole and well formed (not connected is the register's
    // answer, not a length error).
    r = host->Send(SFrame(2, kRR, 0));
    ASSERT_TRUE(r.isI());
    EXPECT_EQ(StatusOf(r.bytes), kStNotConnected);
}

TEST_F(LinkTest, HostRnrHoldsTheAnswerUntilReady)
{
    Make();
    host->Snrm();
    Bytes req = Connect();
    Reply r = host->Send(IFrame(2, 0, 0, req.data(), req.size()));
    ASSERT_TRUE(r.isS(kRR));
    // The request is already taken, so an answer is waiting. Each RNR says that the host cannot
    // receive, and the station may reply with a supervisory frame only, however often it is
    // polled.
    for (int i = 0; i < 3; ++i) {
        r = host->Send(SFrame(2, kRNR, 0));
        EXPECT_TRUE(r.isS(kRR)) << "no information frame while the host is busy";
    }
    r = host->Send(SFrame(2, kRR, 0));
    ASSERT_TRUE(r.isI());
    // The three busy polls used up no sequence number: the answer still starts at N(S) 0, and N(R)
    // 1 acknowledges the single request frame.
    EXPECT_EQ(r.ns(), 0u);
    EXPECT_EQ(r.nr(), 1u);
    // Not acknowledged (N(R) still 0): the same segment comes again.
    Reply again = host->Send(SFrame(2, kRR, 0));
    ASSERT_TRUE(again.isI());
    EXPECT_EQ(again.bytes, r.bytes);
    // Acknowledged by an RNR: the answer is done, the station is idle.
    r = host->Send(SFrame(2, kRNR, 1));
    EXPECT_TRUE(r.isS(kRR));
    EXPECT_FALSE(engine->station(2)->answerPending());
}

TEST_F(LinkTest, StationRefusesANewRequestWhileItsAnswerIsPending)
{
    Make();
    host->Snrm();
    Bytes req = Connect();
    // The request is sent but its answer is not polled for, which leaves the station with an
    // answer pending.
    host->Send(IFrame(2, 0, 0, req.data(), req.size()));
    Bytes second = Request(kDisconnect);
    Reply r = host->Send(IFrame(2, 1, 0, second.data(), second.size()));
    // RNR with N(R) 1 means that frame 0 was taken and frame 1 was not, so the host has to send
    // frame 1 again later. The request counter stays at one.
    EXPECT_TRUE(r.isS(kRNR));
    EXPECT_EQ(r.nr(), 1u) << "the refused frame is not acknowledged";
    EXPECT_EQ(engine->station(2)->counters().requests, 1u);
}

TEST_F(LinkTest, ResetKeepsTheRequestAndTheAnswerInProgress)
{
    Make();
    host->Snrm();
    Bytes req = LongRequest(502, 400);  // 416 bytes: 250 + 166
    Reply r = host->Send(IFrame(2, 0, 0, req.data(), 250));
    ASSERT_EQ(r.nr(), 1u);
    // The link is reset between the segments; the second goes with N(S) 0.
    ASSERT_TRUE(host->Send(UFrame(2, kSNRM)).isU(kUA));
    r = host->Send(IFrame(2, 0, 0, req.data() + 250, req.size() - 250));
    ASSERT_TRUE(r.isS(kRR));
    // SNRM puts the counters back to 0 but leaves the 250 bytes already received in place. The
    // second segment is therefore number 0 and is acknowledged with 1, not 2.
    EXPECT_EQ(r.nr(), 1u);
    r = host->Send(SFrame(2, kRR, 0));
    ASSERT_TRUE(r.isI());
    EXPECT_EQ(StatusOf(r.bytes), kStNotConnected);  // the whole request arrived
    EXPECT_EQ(r.ns(), 0u);
    // A reset while the answer is in flight: the segment comes again with N(S) 0.
    ASSERT_TRUE(host->Send(UFrame(2, kDISC)).isU(kUA));
    EXPECT_TRUE(host->Send(SFrame(2, kRR, 0)).isU(kFRMR)) << "after DISC only SNRM sets the link up";
    ASSERT_TRUE(host->Send(UFrame(2, kSNRM)).isU(kUA));
    Reply again = host->Send(SFrame(2, kRR, 0));
    ASSERT_TRUE(again.isI());
    EXPECT_EQ(again.ns(), 0u);
    // Comparing the bytes shows that the answer was kept over both DISC and SNRM: the same segment
    // is sent, not a new or a shortened one.
    EXPECT_EQ(again.bytes, r.bytes);
}

TEST_F(LinkTest, SequenceErrorsAreRejected)
{
    Make();
    host->Snrm();
    // The station has sent no information frame since the SNRM, so N(R) can only be 0; 3 would
    // acknowledge frames that do not exist. The FRMR is cleared by a new SNRM, as the next step
    // does.
    EXPECT_TRUE(host->Send(SFrame(2, kRR, 3)).isU(kFRMR)) << "acknowledges nothing that was sent";
    host->Snrm();
    Bytes req = Connect();
    // The station expects N(S) 0. A repeat of the frame just before is tolerated as a duplicate,
    // but 4 is neither the next frame nor that repeat, so it is refused.
    EXPECT_TRUE(host->Send(IFrame(2, 4, 0, req.data(), req.size())).isU(kFRMR)) << "N(S) out of sequence";
    EXPECT_TRUE(host->Snrm().isU(kUA));
    EXPECT_EQ(StatusOf(host->Transact(Connect())), 0u);
}

TEST_F(LinkTest, RnrBurstsHoldTheHostOff)
{
    SimOptions o;
    o.station.rnrEvery = 3;
    o.station.rnrBurst = 2;
    Make(o);
    std::vector<bool> busy;
    host->Snrm();  // frame 1
    // SNRM was frame 1, so the polls are frames 2 to 7. Frames 3 and 6 each start a burst of two
    // busy answers, which makes 3, 4, 6 and 7 busy and leaves 2 and 5 as plain RR.
    for (int i = 0; i < 6; ++i) busy.push_back(host->Rr().isS(kRNR));
    EXPECT_EQ(busy, (std::vector<bool>{false, true, true, false, true, true}));
    // The link still carries requests.
    EXPECT_EQ(StatusOf(host->Transact(Connect())), 0u);
}

TEST_F(LinkTest, DropAndCorruptEveryNth)
{
    SimOptions o;
    o.dropEvery = 3;
    o.corruptEvery = 4;
    Make(o);
    std::vector<std::string> seen;
    // Both faults count the same answers: 3 and 6 are dropped, 4 and 8 are corrupted. A dropped
    // answer shows as "none", one that arrives but fails the frame check as "bad".
    for (int i = 1; i <= 8; ++i) {
        Reply r = host->Send(UFrame(2, kSNRM));
        seen.push_back(!r.any ? "none" : r.status == FrameStatus::Ok ? "ok" : "bad");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"ok", "ok", "none", "bad", "ok", "none", "ok", "bad"}));
    EXPECT_EQ(engine->counters().dropped, 2u);
    EXPECT_EQ(engine->counters().corrupted, 2u);
}

TEST_F(LinkTest, FallsSilentAfterItsRequests)
{
    SimOptions o;
    o.silentAfterRequests = 1;
    Make(o);
    EXPECT_EQ(StatusOf(host->Transact(Connect())), 0u);
    Bytes req = Request(kDisconnect);
    // The frame carries the host's current counters, so it is in sequence and the silence cannot
    // come from a sequence error.
    EXPECT_FALSE(host->Send(IFrame(2, host->vs_, host->vr_, req.data(), req.size())).any)
        << "the second request is never answered";
    EXPECT_FALSE(host->Rr().any);
    EXPECT_FALSE(host->Snrm().any);
    EXPECT_TRUE(engine->silent());
}

TEST_F(LinkTest, AnswerHeldBackByTheDelay)
{
    SimOptions o;
    o.station.answerDelayMs = 6000;
    Make(o);
    host->Snrm();
    Bytes req = Connect();
    host->Send(IFrame(2, 0, 0, req.data(), req.size()));
    // The clock is in microseconds: 5 s is still inside the 6000 ms delay and gets an RR, 7 s is
    // past it and gets the answer.
    host->now_ = 5000 * 1000;
    EXPECT_TRUE(host->Rr().isS(kRR)) << "held back";
    host->now_ = 7000 * 1000;
    // The expected number is put back to 0, so this poll asks for the answer's first segment and
    // acknowledges nothing.
    host->vr_ = 0;
    EXPECT_TRUE(host->Rr().isI());
}

TEST_F(LinkTest, ReplyDelayFollowsTheLineSpeed)
{
    SimOptions o;
    o.baud = 9600;
    Make(o);
    Reply r = host->Snrm();
    // 5 bytes in, 5 out, 10 bits each at 9600 Bd.
    EXPECT_EQ(r.delayUs, 100u * 1000000u / 9600u);
}

TEST_F(LinkTest, ModemDialogueBeforeTheLink)
{
    struct Case {
        int dial;
        const char* reply;
        bool carrier;
    };
    // Results '1' and '0' both raise the carrier, '3' is reported without one, and -1 stands for a
    // modem that says nothing to the dial command.
    for (const Case& c : {Case{'1', "1\r", true}, Case{'0', "0\r", true}, Case{'3', "3\r", false},
                          Case{-1, "", false}}) {
        SimOptions o;
        o.modem = true;
        o.dialResult = c.dial;
        Simulator m(contents, o);
        std::vector<Output> out;
        std::string init = "ATE0V0X0\n\r";
        // The command turns echo off and numeric results on, which is why the answer is the digit
        // 0 and a carriage return, with no echo before it.
        m.Input(reinterpret_cast<const uint8_t*>(init.data()), init.size(), 0, &out);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(std::string(out[0].bytes.begin(), out[0].bytes.end()), "0\r");
        out.clear();
        // Link frames are not for a modem in command mode.
        Bytes snrm = UFrame(2, kSNRM);
        m.Input(snrm.data(), snrm.size(), 0, &out);
        EXPECT_TRUE(out.empty());
        std::string dial = "ATDT5551234\n\r";
        m.Input(reinterpret_cast<const uint8_t*>(dial.data()), dial.size(), 0, &out);
        std::string got;
        for (auto& o2 : out) got.append(o2.bytes.begin(), o2.bytes.end());
        EXPECT_EQ(got, c.reply);
        EXPECT_EQ(m.carrier(), c.carrier);
        if (!c.carrier) continue;
        out.clear();
        m.Input(snrm.data(), snrm.size(), 0, &out);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].bytes[2], kUA);
        // Escape and hang up.
        out.clear();
        m.Input(reinterpret_cast<const uint8_t*>("+++"), 3, 0, &out);
        EXPECT_FALSE(m.carrier());
        std::string hang = "ATH0\n\r";
        m.Input(reinterpret_cast<const uint8_t*>(hang.data()), hang.size(), 0, &out);
        // The output was last cleared before the escape, so a single entry here also shows that
        // "+++" itself gave no answer.
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].bytes, (Bytes{'0', '\r'}));
    }
}

TEST_F(LinkTest, SeveralRegistersOnOneLine)
{
    SimOptions o;
    o.addresses = {2, 7};
    Make(o);
    // A second host on the same engine has its own sequence counters, so the exchanges with
    // stations 2 and 7 cannot disturb each other.
    TestHost other(*engine, 7);
    EXPECT_EQ(StatusOf(host->Transact(Connect())), 0u);
    EXPECT_EQ(StatusOf(other.Transact(Connect())), 0u) << "each address is its own connection";
    EXPECT_TRUE(engine->reg(2)->connected());
    EXPECT_TRUE(engine->reg(7)->connected());
}

}  // namespace
