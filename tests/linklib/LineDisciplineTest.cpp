// The line discipline and the modem dialogue against a fake port and clock.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "linklib/LineDiscipline.h"

using namespace linklib;

namespace {

// Records every port operation in order; Sleep advances the clock. Bytes can
// be scheduled to arrive at a given time.
class FakePort : public ICommPort {
public:
    // The attempt is logged even when it is refused; a nonzero openError leaves the port closed.
    uint32_t Open(int port) override
    {
        log.push_back("open " + std::to_string(port));
        if (openError)
            return openError;
        open = true;
        return 0;
    }
    void Close() override
    {
        log.push_back("close");
        open = false;
    }
    bool IsOpen() const override { return open; }
    uint32_t ReadSettings(CommSettings& s) override
    {
        // The settings are handed over even when readError makes the call fail, so a caller has to
        // go by the returned code.
        s = driver;
        return readError;
    }
    uint32_t WriteSettings(const CommSettings& s) override
    {
        written = s;
        return writeError;
    }
    uint32_t SetWriteTimeout(uint32_t perByte, uint32_t constant) override
    {
        writePerByteMs = perByte;
        writeConstantMs = constant;
        return timeoutError;
    }
    void PurgeRx() override
    {
        log.push_back("purge rx");
        // Bytes already due are moved into the queue first so that the purge drops them too; bytes
        // scheduled for later survive it.
        Arrive();
        rx.clear();
    }
    void PurgeTx() override { log.push_back("purge tx"); }
    void SetBreak(bool on) override { log.push_back(on ? "break on" : "break off"); }
    bool RaiseDtr() override
    {
        log.push_back("dtr");
        return dtrWorks;
    }
    bool Write(const uint8_t* b, size_t n) override
    {
        log.push_back("write " + std::string(reinterpret_cast<const char*>(b), n));
        // The write returns at once, but OutQueue reports a byte waiting until drainMs have passed
        // on the fake clock.
        drainAt = now + drainMs;
        // The callback runs inside the write, so a test can schedule the modem's answer relative
        // to the moment the command went out.
        if (onWrite)
            onWrite(std::string(reinterpret_cast<const char*>(b), n));
        return true;
    }
    bool Read(uint8_t* b, size_t n) override
    {
        Arrive();
        // All or nothing: with too few bytes the queue and the caller's buffer stay as they were,
        // and the failed try is not logged.
        if (rx.size() < n)
            return false;
        for (size_t i = 0; i < n; ++i) {
            b[i] = rx.front();
            rx.pop_front();
        }
        log.push_back("read " + std::to_string(n));
        return true;
    }
    size_t InQueue() override
    {
        Arrive();
        return rx.size();
    }
    // Not a byte count, only 1 while the last write is still draining and 0 from drainAt on.
    size_t OutQueue() override { return now < drainAt ? 1 : 0; }
    uint32_t Ticks() override { return now; }
    void Sleep(unsigned ms) override
    {
        // Pauses of 1 ms stay out of the log, otherwise polling loops would flood it. Tests for
        // such a pause compare the clock instead.
        if (ms > 1)
            log.push_back("sleep " + std::to_string(ms));
        now += ms;
    }
    // Begin and end are counted, so 0 after a close or a failed open shows that the two were
    // paired.
    void BeginFineTimer() override { ++fineTimer; }
    void EndFineTimer() override { --fineTimer; }

    void ArriveAt(uint32_t at, const std::string& bytes) { schedule.push_back({at, bytes}); }
    void Arrive()
    {
        for (auto it = schedule.begin(); it != schedule.end();) {
            // The signed difference keeps the order right across the counter's wrap: at 0xFFFFFF00
            // an entry for 0x50 gives -0x150 and is not due yet, although its number is smaller.
            if (int32_t(now - it->first) >= 0) {
                rx.insert(rx.end(), it->second.begin(), it->second.end());
                // erase returns the entry after the removed one, so the loop steps forward only in
                // the other branch.
                it = schedule.erase(it);
            } else {
                ++it;
            }
        }
    }
    // The log from the first entry that starts with prefix on.
    std::vector<std::string> LogFrom(size_t from) const
    {
        // The argument is a position, usually log.size() noted before the step under test. It must
        // not exceed the log's current size.
        return std::vector<std::string>(log.begin() + from, log.end());
    }

    std::vector<std::string> log;
    std::deque<uint8_t> rx;
    std::vector<std::pair<uint32_t, std::string>> schedule;
    std::function<void(const std::string&)> onWrite;
    // What ReadSettings hands out; the settings given to WriteSettings land in written, so a test
    // can compare before and after.
    CommSettings driver;
    CommSettings written;
    uint32_t now = 1000;
    uint32_t drainAt = 0;
    uint32_t drainMs = 0;
    uint32_t openError = 0, readError = 0, writeError = 0, timeoutError = 0;
    uint32_t writePerByteMs = 0, writeConstantMs = 0;
    bool open = false;
    bool dtrWorks = true;
    int fineTimer = 0;
};

const uint8_t kFrame[5] = {'F', 'R', 'A', 'M', 'E'};

}  // namespace

// Starts from driver settings that would spoil binary frames and checks that opening replaces
// them. Each step of the opening is then made to fail alone, and the port's error number has to
// come back unchanged with the port closed again.
TEST(LineDiscipline, OpenPortSettingsAndRefusedRates)
{
    FakePort port;
    CLineDiscipline line(port);
    port.driver.outX = port.driver.inX = port.driver.null = port.driver.errorChar = true;
    port.driver.parity = 2;
    port.driver.byteSize = 7;

    // A rate outside the three accepted ones is refused with the port closed and the fine timer
    // not left running.
    EXPECT_EQ(87, line.OpenPort(3, 57600));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(0, port.fineTimer);
    for (int baud : {9600, 19200, 38400}) {
        ASSERT_EQ(0, line.OpenPort(3, baud)) << baud;
        EXPECT_EQ(uint32_t(baud), port.written.baud);
        EXPECT_EQ(8, port.written.byteSize);
        EXPECT_EQ(0, port.written.parity);
        EXPECT_EQ(0, port.written.stopBits);
        EXPECT_FALSE(port.written.outX || port.written.inX || port.written.null ||
                     port.written.errorChar);
        EXPECT_EQ(1, port.fineTimer);
        line.ClosePort();
        EXPECT_EQ(0, port.fineTimer);
    }
    EXPECT_EQ("open 3", port.log[0]);

    port.openError = 5;  // held by another program
    EXPECT_EQ(5, line.OpenPort(3, 9600));
    // Each error is cleared before the next one is set, so that only one step fails per attempt.
    port.openError = 0;
    port.readError = 31;
    EXPECT_EQ(31, line.OpenPort(3, 9600));
    EXPECT_FALSE(port.IsOpen());
    port.readError = 0;
    port.writeError = 87;
    EXPECT_EQ(87, line.OpenPort(3, 9600));
    EXPECT_FALSE(port.IsOpen());
    port.writeError = 0;
    port.timeoutError = 31;
    EXPECT_EQ(31, line.OpenPort(3, 9600));
    EXPECT_FALSE(port.IsOpen());
}

// Every write is bounded by the frame's time on the line plus 400 ms, so a
// line whose handshake never comes fails the frame instead of holding it.
TEST(LineDiscipline, WritesGetATimeLimitFromTheRate)
{
    // A byte takes 10 bits on the line: at 9600 Bd that is 1.04 ms, rounded up to 2, while 19200
    // and 38400 stay below 1 ms and give 1.
    const struct {
        int baud;
        uint32_t perByteMs;
    } cases[] = {{9600, 2}, {19200, 1}, {38400, 1}};
    for (const auto& c : cases) {
        FakePort port;
        CLineDiscipline line(port);
        ASSERT_EQ(0, line.OpenPort(1, c.baud)) << c.baud;
        EXPECT_EQ(c.perByteMs, port.writePerByteMs) << c.baud;
        EXPECT_EQ(400u, port.writeConstantMs) << c.baud;
        // The longest frame still fits: 256 bytes at the rate take less.
        EXPECT_GE(port.writePerByteMs * 256 * uint32_t(c.baud), 256u * 10 * 1000) << c.baud;
    }
}

// A freshly opened port has a break pending. Writing the first frame uses it up, so the second
// frame goes out after the purges and a short pause alone.
TEST(LineDiscipline, FirstFrameStartsWithABreakThenShortPauses)
{
    FakePort port;
    CLineDiscipline line(port);
    ASSERT_EQ(0, line.OpenPort(1, 9600));
    size_t from = port.log.size();
    EXPECT_TRUE(line.BreakPending());
    ASSERT_EQ(0, line.WriteFrame(kFrame, 5));
    EXPECT_EQ((std::vector<std::string>{"purge rx", "purge tx", "break on", "sleep 10", "break off",
                                        "sleep 7", "write FRAME"}),
              port.LogFrom(from));
    from = port.log.size();
    // The pause of 1 ms leaves no log entry, so only the clock can show it.
    uint32_t before = port.now;
    ASSERT_EQ(0, line.WriteFrame(kFrame, 5));
    EXPECT_EQ((std::vector<std::string>{"purge rx", "purge tx", "write FRAME"}), port.LogFrom(from));
    EXPECT_EQ(before + 1, port.now);  // the 1 ms pause
}

// The poll pause before a frame without a break carries the frame's own
// pause: one wait of both, then the purges and the frame. Before a break the
// two stay apart.
TEST(LineDiscipline, PollPauseCarriesTheFramePause)
{
    const struct {
        bool breakPending;
        std::vector<std::string> log;
        uint32_t ms;  // from the poll pause to the frame
    } cases[] = {
        {false, {"sleep 2", "purge rx", "purge tx", "write FRAME"}, 2},
        {true,
         {"purge rx", "purge tx", "break on", "sleep 10", "break off", "sleep 7", "write FRAME"},
         1 + 10 + 7},
    };
    for (const auto& c : cases) {
        FakePort port;
        CLineDiscipline line(port);
        ASSERT_EQ(0, line.OpenPort(1, 9600));
        // Opening armed a break, so the case without one has to switch it off here.
        line.SetBreakPending(c.breakPending);
        size_t from = port.log.size();
        uint32_t before = port.now;
        line.SleepMs(1);
        ASSERT_EQ(0, line.WriteFrame(kFrame, 5));
        EXPECT_EQ(c.log, port.LogFrom(from)) << c.breakPending;
        EXPECT_EQ(before + c.ms, port.now) << c.breakPending;
        // The next frame without a poll pause has its own pause again.
        from = port.log.size();
        before = port.now;
        ASSERT_EQ(0, line.WriteFrame(kFrame, 5));
        EXPECT_EQ((std::vector<std::string>{"purge rx", "purge tx", "write FRAME"}),
                  port.LogFrom(from));
        EXPECT_EQ(before + 1, port.now);
    }
}

TEST(LineDiscipline, ModemLinePausesLongerAfterABreak)
{
    FakePort port;
    CLineDiscipline line(port);
    ASSERT_EQ(0, line.OpenPort(1, 9600));
    line.StoreConnectType(1);
    size_t from = port.log.size();
    ASSERT_EQ(0, line.WriteFrame(kFrame, 5));
    // Entry 5 is the pause after "break off": two purges, break on, sleep 10 and break off come
    // before it. Connect type 1 turns its 7 ms into 800.
    EXPECT_EQ("sleep 800", port.LogFrom(from)[5]);
}

// The output has to drain in less than 400 ms: 399 passes and 400 fails. On failure the last
// operation is a transmit purge, so the rest of the frame does not stay queued.
TEST(LineDiscipline, WriteDrainLimit)
{
    FakePort port;
    CLineDiscipline line(port);
    ASSERT_EQ(0, line.OpenPort(1, 9600));
    port.drainMs = 399;
    EXPECT_EQ(0, line.WriteFrame(kFrame, 5));
    port.drainMs = 400;
    size_t from = port.log.size();
    EXPECT_EQ(1, line.WriteFrame(kFrame, 5));
    EXPECT_EQ("purge tx", port.log.back());
    EXPECT_GT(port.log.size(), from);
}

// Follows one port through a read in time, a read that times out, the recovery by the next frame
// and a read that comes just too late. Each step relies on the state the step before left behind.
TEST(LineDiscipline, ReadLimitAndBreakOnTimeout)
{
    FakePort port;
    CLineDiscipline line(port);
    ASSERT_EQ(0, line.OpenPort(1, 9600));
    ASSERT_EQ(0, line.WriteFrame(kFrame, 5));
    uint8_t buf[8] = {};

    // Five bytes by 399 ms: read.
    port.ArriveAt(port.now + 399, "12345");
    EXPECT_EQ(0, line.ReadBytes(buf, 5));
    EXPECT_EQ('1', buf[0]);
    EXPECT_FALSE(line.BreakPending());

    // Only three arrive: time-out, nothing read, a break armed.
    port.ArriveAt(port.now + 10, "abc");
    // The three bytes stay in the queue because a read takes all five or none, and buf still holds
    // the '1' of the earlier read.
    EXPECT_EQ(1, line.ReadBytes(buf, 5));
    EXPECT_EQ(3u, port.rx.size());
    EXPECT_TRUE(line.BreakPending());
    EXPECT_EQ('1', buf[0]);

    // The next frame purges them and breaks first.
    size_t from = port.log.size();
    ASSERT_EQ(0, line.WriteFrame(kFrame, 5));
    // Left in the queue, the three stale bytes would be taken for the start of the next answer.
    EXPECT_EQ(0u, port.rx.size());
    EXPECT_EQ("break on", port.LogFrom(from)[2]);

    // Bytes that come only at 400 ms are too late.
    port.ArriveAt(port.now + 400, "12345");
    EXPECT_EQ(1, line.ReadBytes(buf, 5));
}

// The time-out has to use the unsigned difference of two tick values. Comparing with a precomputed
// end time would go wrong when the 32-bit counter passes zero.
TEST(LineDiscipline, ElapsedTimeSurvivesTheCounterWrap)
{
    FakePort port;
    CLineDiscipline line(port);
    ASSERT_EQ(0, line.OpenPort(1, 9600));
    port.now = 0xFFFFFF00u;
    uint8_t buf[5];
    port.ArriveAt(0x00000050u, "12345");  // 0x150 ms later, after the wrap
    EXPECT_EQ(0, line.ReadBytes(buf, 5));
    port.now = 0xFFFFFFF0u;
    EXPECT_EQ(1, line.ReadBytes(buf, 5));
    // Nothing arrives this time, so the full 400 ms elapse; the expected value wraps as well, to
    // 0x180.
    EXPECT_EQ(0xFFFFFFF0u + 400u, port.now);
}

// Runs one dial per answer and checks the result, the commands written and the time taken. Both
// "1" and "0" count as connected, "3" as a failure without hanging up, and silence ends with a
// hang-up command.
TEST(LineDiscipline, DialAnswers)
{
    struct Case {
        const char* answer;
        int result;
        bool connected;
        bool hangUp;
    } cases[] = {
        {"1", 0, true, false},
        {"0", 0, true, false},
        {"3", 1, false, false},
        {"", 1, false, true},  // nothing within 60000 ms
    };
    for (const Case& c : cases) {
        FakePort port;
        CLineDiscipline line(port);
        ASSERT_EQ(0, line.OpenPort(2, 9600));
        port.dtrWorks = false;  // as on a pseudo-terminal: the dial goes on
        port.onWrite = [&](const std::string& text) {
            // This "0" would count as a connection if it were taken for the dial's answer, and the
            // cases "3" and "" would then wrongly succeed.
            if (text == "ATE0V0X0\n\r")
                port.ArriveAt(port.now + 100, "0\r");  // noise, dropped
            // An empty answer schedules nothing, so the dial runs into its time-out.
            if (text.rfind("ATDT", 0) == 0 && *c.answer)
                port.ArriveAt(port.now + 20000, c.answer);
        };
        uint32_t start = port.now;
        EXPECT_EQ(c.result, line.ModemDial("5551234")) << c.answer;
        EXPECT_EQ(c.connected, line.ModemConnected()) << c.answer;
        std::vector<std::string> writes;
        for (const std::string& e : port.log)
            if (e.rfind("write ", 0) == 0)
                writes.push_back(e.substr(6));
        ASSERT_GE(writes.size(), 2u) << c.answer;
        EXPECT_EQ("ATE0V0X0\n\r", writes[0]);
        EXPECT_EQ("ATDT5551234\n\r", writes[1]);
        EXPECT_EQ(c.hangUp ? 3u : 2u, writes.size()) << c.answer;
        if (c.hangUp) {
            EXPECT_EQ("ATH0\n\r", writes[2]);
            // 1000 ms pass after the first command, then the whole 60000 ms of waiting for the
            // dial's answer.
            EXPECT_EQ(start + 1000 + 60000, port.now);
        }
        if (c.connected) {
            EXPECT_EQ(start + 1000 + 20000 + 1000, port.now) << "a further 1000 ms";
        }
    }
}

TEST(LineDiscipline, DialNeedsAnOpenPortAndANumberThatFits)
{
    FakePort port;
    CLineDiscipline line(port);
    EXPECT_EQ(2, line.ModemDial("1"));
    ASSERT_EQ(0, line.OpenPort(2, 9600));
    size_t from = port.log.size();
    // "ATDT", the two line-end characters and the terminating zero take 7 bytes of the command
    // buffer. A number of size - 7 digits just fits, one more digit does not.
    std::string longest(kDialCommandSize - 7, '9');
    std::string tooLong(kDialCommandSize - 6, '9');
    EXPECT_EQ(1, line.ModemDial(tooLong.c_str()));
    EXPECT_EQ(from, port.log.size());  // nothing done
    // 1500 ms lies beyond the 1000 ms after the first command, so this byte is read as the dial's
    // answer and not dropped with the noise.
    port.ArriveAt(port.now + 1500, "1");
    EXPECT_EQ(0, line.ModemDial(longest.c_str()));
}

// Without a dialled connection, closing only closes the port. After a dial the modem is first
// brought back to command mode: "+++" needs silence before and after it to be recognised, hence
// the two sleeps, and only then can ATH0 hang up.
TEST(LineDiscipline, ClosePortHangsUpOnlyADialledModem)
{
    {
        FakePort port;
        CLineDiscipline line(port);
        ASSERT_EQ(0, line.OpenPort(2, 9600));
        size_t from = port.log.size();
        line.ClosePort();
        EXPECT_EQ((std::vector<std::string>{"close"}), port.LogFrom(from));
    }
    {
        FakePort port;
        CLineDiscipline line(port);
        ASSERT_EQ(0, line.OpenPort(2, 9600));
        port.ArriveAt(port.now + 1500, "1");
        ASSERT_EQ(0, line.ModemDial("7"));
        size_t from = port.log.size();
        line.ClosePort();
        EXPECT_EQ((std::vector<std::string>{"sleep 1000", "write +++", "sleep 2000",
                                            "write ATH0\n\r", "close"}),
                  port.LogFrom(from));
        EXPECT_FALSE(line.ModemConnected());
    }
}

// The 256 bytes come in two parts, 10 early and 246 at restAt. The limit runs from the start of
// the read and is not extended by the early part, so 399 ms succeeds and 400 ms fails.
TEST(LineDiscipline, FrameArrivingAtLineSpeedIsReadAtItsLimitNotLater)
{
    struct Case {
        uint32_t restAt;  // ms after the start when the rest arrives
        int result;
    } cases[] = {{30, 0}, {260, 0}, {399, 0}, {400, 1}};
    for (const Case& c : cases) {
        FakePort port;
        CLineDiscipline line(port);
        ASSERT_EQ(0, line.OpenPort(1, 9600));
        ASSERT_EQ(0, line.WriteFrame(kFrame, 5));
        uint32_t start = port.now;
        port.ArriveAt(start + 2, std::string(10, 'h'));
        port.ArriveAt(start + c.restAt, std::string(246, 'd'));
        std::vector<uint8_t> buf(256);
        EXPECT_EQ(c.result, line.ReadBytes(buf.data(), 256)) << c.restAt;
        if (c.result == 0) {
            EXPECT_EQ('d', buf[255]);
            // Read no later than the 400 ms limit allows.
            EXPECT_LT(port.now - start, 400u) << c.restAt;
        } else {
            EXPECT_EQ(400u, port.now - start);
        }
    }
}

TEST(LineDiscipline, LongFrameDrainsWithinTheLimit)
{
    FakePort port;
    CLineDiscipline line(port);
    ASSERT_EQ(0, line.OpenPort(1, 9600));
    std::vector<uint8_t> frame(256, 0x42);
    // 2560 bits at 9600 Bd take 266.7 ms, well inside the 400 ms limit.
    port.drainMs = 267;  // 256 bytes at 9600 Bd
    EXPECT_EQ(0, line.WriteFrame(frame.data(), 256));
    port.drainMs = 399;
    EXPECT_EQ(0, line.WriteFrame(frame.data(), 256));
}
