// The simulator against the real host side: Portavo's engine drives it over
// an in-process line on a virtual clock (see HostStack.h), through the link
// procedure, the faults and the register's command set.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HostStack.h"

using namespace simtest;
using linklib::CLinkLibrary;

namespace {

// The part of a record that the tests compare: Receive fills it from fields 0, 2 and 3, and
// Expected computes the same three.
struct Plu {
    uint32_t key;
    std::string name;
    uint64_t price;
    bool operator==(const Plu& o) const { return key == o.key && name == o.name && price == o.price; }
};

// Builds the link's structures byte by byte, low byte first, so neither the compiler's padding nor
// its alignment can slip into them. Each call returns the buffer, which lets a structure be
// written as a chain.
struct Buf {
    std::vector<uint8_t> b;
    Buf& u8(uint8_t v) { b.push_back(v); return *this; }
    Buf& u16(uint16_t v) { u8(static_cast<uint8_t>(v)); return u8(static_cast<uint8_t>(v >> 8)); }
    Buf& u32(uint32_t v) { u16(static_cast<uint16_t>(v)); return u16(static_cast<uint16_t>(v >> 16)); }
    Buf& u64(uint64_t v) { u32(static_cast<uint32_t>(v)); return u32(static_cast<uint32_t>(v >> 32)); }
    // Appends exactly n bytes: a shorter text is filled with zeros and a longer one is cut. "PLU7"
    // in 20 bytes is four characters and sixteen zeros.
    Buf& text(const std::string& s, size_t n)
    {
        for (size_t i = 0; i < n; ++i) u8(i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
        return *this;
    }
    // A value is its type, its length and its data: type 5 with {20, 0, 0, 0} becomes 05 00 04 00
    // 14 00 00 00.
    Buf& value(uint16_t type, const std::vector<uint8_t>& d)
    {
        u16(type).u16(static_cast<uint16_t>(d.size()));
        b.insert(b.end(), d.begin(), d.end());
        return *this;
    }
    // The pointer leads into the vector, so it holds only until the next append or the end of the
    // Buf. Finish building before calling this.
    template <class T>
    const T* as() const { return reinterpret_cast<const T*>(b.data()); }
};

// The top byte is widened before the shift, since 0x80 or more shifted by 24 would not fit a
// signed int.
uint32_t Get32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

class HostLinkTest : public ::testing::Test {
protected:
    // Builds a new stack each time, so a second Start within a test begins with fresh contents,
    // counters and clock. The host's speed is a separate argument from o.baud; a test of another
    // speed has to set both.
    void Start(sim::SimOptions o = sim::SimOptions(), int baud = 19200)
    {
        stack = std::make_unique<HostStack>(o);
        ASSERT_EQ(H().CreateComm(1, baud), LINK_OK);
        H().SetConnectType(0);
    }
    CLinkLibrary& H() { return stack->host; }
    // Returns the register's status when the link worked, otherwise -100 minus the link's result,
    // so one number tells a refusal by the register from a failed line.
    int Login()
    {
        char t1[20] = "NV900RK 4.00 00", t2[20] = "ECR0";
        int st = -1;
        int r = H().Connect(2, t1, t2, &st);
        return r == LINK_OK ? st : -100 - r;
    }
    // Opens the PLU set; the register's handle.
    int Open(int cookie)
    {
        // The same variable goes in as the caller's cookie and comes out as the register's handle.
        int h = cookie, st = -1;
        EXPECT_EQ(H().OpenSet(2, 0, "", "", &h, &st), LINK_OK);
        EXPECT_EQ(st, 0);
        return h;
    }
    // Every later call sends the register's handle; the answer writes the cookie back.
    int* Arg(int h)
    {
        // Has to be set anew for every call: after an answer tmp holds the cookie, and sending
        // that again would pass 0x7101 where the register expects its handle.
        tmp = h;
        return &tmp;
    }

    // Stores records first to last through the whole sequence of open, header, object, one
    // SaveChanges per record, release and close. The values follow from the key by the formulas
    // that Expected repeats, so change both together.
    void Transmit(uint32_t first, uint32_t last)
    {
        int h = Open(0x7101), st = -1;
        // Each entry is a field's id, type and length. The six fields here take 56 bytes and ids 6
        // to 24 add 19 single bytes: 25 fields and 75 bytes of values per record.
        std::vector<HeaderEntry> hdr = {{0, 5, 4}, {1, 8, 8}, {2, 6, 20}, {3, 0, 8}, {4, 0, 8}, {5, 1, 8}};
        for (uint16_t id = 6; id <= 24; ++id) hdr.push_back({id, 3, 1});
        ASSERT_EQ(H().SetHeader(2, Arg(h), static_cast<int>(hdr.size()), hdr.data(), &st), LINK_OK);
        ASSERT_EQ(st, 0);
        int count = 1;
        uint32_t obj[1] = {1};
        ASSERT_EQ(H().CreateObject(2, Arg(h), &count, obj, &st), LINK_OK);
        for (uint32_t k = first; k <= last; ++k) {
            Buf v;
            // The values have to follow the header's order and lengths exactly, as nothing in the
            // record marks where a field begins. Key 7 gives 7, 49, "PLU7", 700 and two zeros.
            v.u32(k).u64(k * 7ull).text("PLU" + std::to_string(k), 20).u64(k * 100ull).u64(0).u64(0);
            for (int i = 6; i <= 24; ++i) v.u8(i == 7 ? 1 : 0);
            Buf b;
            // The block's head holds the total length, the length of one record and the number of
            // fields. With 75 bytes of values a record is 81, its object number and status taking
            // 6, and the head's own 6 bytes bring the total to 87.
            b.u16(static_cast<uint16_t>(12 + v.b.size())).u16(static_cast<uint16_t>(6 + v.b.size())).u16(25);
            b.u32(obj[0]).u16(0);
            b.b.insert(b.b.end(), v.b.begin(), v.b.end());
            ASSERT_EQ(H().SaveChanges(2, Arg(h), b.as<LinkRecordBlock>(), &st), LINK_OK) << k;
            ASSERT_EQ(st, 0) << k;
            ASSERT_EQ(tmp, 0x7101) << "the answer carries the cookie";
        }
        ASSERT_EQ(H().ReleaseObject(2, Arg(h), &count, obj, &st), LINK_OK);
        ASSERT_EQ(H().CloseSet(2, Arg(h), &st), LINK_OK);
    }

    // Reads the records with keys first to last back through a filter, with three fields bound and
    // four objects per fetch. Failures are reported with EXPECT, because a method that returns a
    // value cannot use ASSERT.
    std::vector<Plu> Receive(uint32_t first, uint32_t last)
    {
        std::vector<Plu> out;
        int h = Open(0x7102), st = -1, n = 0;
        EXPECT_EQ(H().GetCount(2, Arg(h), &n, &st), LINK_OK);
        Buf f;
        // Two conditions of 12 bytes each, the lower bound and then the upper one. Both ends are
        // included: 11 and 40 give 30 records.
        f.u16(0).u16(2).u16(5).u16(4).u32(first).u16(0).u16(1).u16(5).u16(4).u32(last);
        EXPECT_EQ(H().SetFilter(2, Arg(h), 2, f.as<FilterCondition>(), &st), LINK_OK);
        std::vector<uint8_t> hdr(LINK_MESSAGE_SIZE);
        EXPECT_EQ(H().FetchHeader(2, Arg(h), &n, reinterpret_cast<HeaderEntry*>(hdr.data()), &st), LINK_OK);
        // The register describes all its 29 fields, not just the 25 that Transmit sends.
        EXPECT_EQ(n, 29);
        uint16_t ids[3] = {0, 2, 3};
        EXPECT_EQ(H().BindObject(2, Arg(h), 3, ids, &st), LINK_OK);
        int count = 4;
        uint32_t obj[4] = {1, 2, 3, 4};
        EXPECT_EQ(H().CreateObject(2, Arg(h), &count, obj, &st), LINK_OK);
        std::vector<uint8_t> block(LINK_MESSAGE_SIZE);
        // The limit only keeps the test from running forever should the end mark never come; the
        // loop normally leaves through the break below.
        for (int fetch = 0; fetch < 10000; ++fetch) {
            // A fresh count for every fetch, since the call takes its address; the outer count
            // stays 4 for ReleaseObject.
            int c = 4;
            int r = fetch == 0 ? H().FetchFirst(2, Arg(h), &c, obj, reinterpret_cast<LinkRecordBlock*>(block.data()), &st)
                               : H().FetchNext(2, Arg(h), &c, obj, reinterpret_cast<LinkRecordBlock*>(block.data()), &st);
            EXPECT_EQ(r, LINK_OK);
            EXPECT_EQ(st, 0);
            if (r != LINK_OK || st != 0) break;
            // The distance between records is taken from the block itself, so the loop does not
            // depend on how the register lays them out beyond the bound fields.
            unsigned total = block[0] | (block[1] << 8), stride = block[2] | (block[3] << 8);
            bool end = false;
            for (unsigned off = 6; off + 6 <= total && !end; off += stride) {
                // A nonzero status marks the end of the data. Records ahead of it in the same
                // block are already stored, and no further fetch is made.
                if (block[off + 4] | block[off + 5]) {
                    end = true;
                    break;
                }
                // Counted from the record's start, the key is at 6, the 20 bytes of text at 10 and
                // the two halves of the price at 30 and 34. The text is copied at its full width
                // first, so c_str() finds a terminator even when no zero byte is among the 20.
                out.push_back({Get32(&block[off + 6]),
                               std::string(reinterpret_cast<const char*>(&block[off + 10]), 20).c_str(),
                               Get32(&block[off + 30]) | (static_cast<uint64_t>(Get32(&block[off + 34])) << 32)});
            }
            if (end) break;
        }
        H().ReleaseObject(2, Arg(h), &count, obj, &st);
        H().CloseSet(2, Arg(h), &st);
        return out;
    }
    // What Transmit stored, computed independently of the link: key 11 gives "PLU11" and 1100.
    static std::vector<Plu> Expected(uint32_t first, uint32_t last)
    {
        std::vector<Plu> e;
        for (uint32_t k = first; k <= last; ++k) e.push_back({k, "PLU" + std::to_string(k), k * 100ull});
        return e;
    }

    std::unique_ptr<HostStack> stack;
    int tmp = 0;
};

TEST_F(HostLinkTest, RecordSetsRoundTrip)
{
    Start();
    ASSERT_EQ(Login(), 0);
    Transmit(1, 60);
    EXPECT_EQ(Receive(11, 40), Expected(11, 40));
    // Delete by key (an absent one too) and clear.
    int h = Open(0x7103), st = -1, n = 0;
    Buf key;
    key.value(5, {20, 0, 0, 0});
    ASSERT_EQ(H().RemoveObjectByKey(2, Arg(h), key.as<LinkValue>(), &st), LINK_OK);
    EXPECT_EQ(st, 0);
    Buf absent;
    // These bytes are 65536, a key that was not stored. Removing it still answers status 0, and
    // the count below falls only from 60 to 59.
    absent.value(5, {0, 0, 1, 0});
    ASSERT_EQ(H().RemoveObjectByKey(2, Arg(h), absent.as<LinkValue>(), &st), LINK_OK);
    EXPECT_EQ(st, 0);
    ASSERT_EQ(H().GetCount(2, Arg(h), &n, &st), LINK_OK);
    EXPECT_EQ(n, 59);
    // Looks into the register's own contents, so the removal is proved without relying on the
    // link's answer.
    EXPECT_FALSE(stack->contents.sets[0].records.count(20));
    ASSERT_EQ(H().ClearSet(2, Arg(h), &st), LINK_OK);
    ASSERT_EQ(H().GetCount(2, Arg(h), &n, &st), LINK_OK);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(stack->line.timeouts, 0u) << "a clean line needs no retries";
}

TEST_F(HostLinkTest, FunctionRunsToStateThree)
{
    sim::SimOptions o;
    // Four queries find the function still busy and the fifth sees state 3, which is the count of
    // 5 expected below.
    o.reg.busyQueries = 4;
    Start(o);
    ASSERT_EQ(Login(), 0);
    // The function's number is the decimal 35 in the call; 0x35 is merely the cookie sent in the
    // variable that receives the handle.
    int f = 0x35, st = -1;
    ASSERT_EQ(H().OpenFunction(2, 35, &f, &st), LINK_OK);
    Buf args;
    args.value(6, {'0', '3', '0', '2', '2', '4'}).value(6, {'0', '7', '0', '5', '0', '9'}).value(3, {3}).value(3, {0});
    ASSERT_EQ(H().ExecuteFunction(2, Arg(f), 4, args.as<LinkValue>(), &st), LINK_OK);
    ASSERT_EQ(st, 0);
    int state = 0, queries = 0;
    // The bound of 20 ends the loop if state 3 is never reached; the exact count is checked
    // afterwards.
    while (state != 3 && queries < 20) {
        ASSERT_EQ(H().QueryExecute(2, Arg(f), &state, &st), LINK_OK);
        ++queries;
    }
    EXPECT_EQ(queries, 5);
    std::vector<uint8_t> values(LINK_MESSAGE_SIZE);
    int n = 0;
    ASSERT_EQ(H().GetExecuteResult(2, Arg(f), &n, reinterpret_cast<LinkValue*>(values.data()), &st), LINK_OK);
    ASSERT_EQ(n, 1);
    // One value came back: type 4, length 2, data 0.
    EXPECT_EQ(std::vector<uint8_t>(values.begin(), values.begin() + 6), (std::vector<uint8_t>{4, 0, 2, 0, 0, 0}));
    EXPECT_EQ(stack->contents.clockDate, "030224");
}

TEST_F(HostLinkTest, ThousandRecordsThroughCorruptAndDroppedFrames)
{
    sim::SimOptions o;
    o.corruptRate = 0.01;
    o.dropRate = 0.01;
    // A fixed seed keeps the faults the same from run to run, so the counts below do not vary by
    // chance.
    o.seed = 12345;
    Start(o);
    ASSERT_EQ(Login(), 0);
    Transmit(1, 1000);
    EXPECT_EQ(Receive(1, 1000), Expected(1, 1000));
    // Without these checks the test would also pass on a line where no fault ever happened.
    EXPECT_GT(stack->engine.counters().corrupted, 10u);
    EXPECT_GT(stack->engine.counters().dropped, 10u);
    EXPECT_GT(stack->line.timeouts, 10u);
    ASSERT_EQ(stack->contents.sets[0].records.size(), 1000u);
}

TEST_F(HostLinkTest, LostAcknowledgementsGiveDuplicatesStoredOnce)
{
    sim::SimOptions o;
    o.corruptEvery = 5;  // some of them the station's acknowledgements of request frames
    Start(o);
    ASSERT_EQ(Login(), 0);
    // Requests of three segments each: a 700-byte parameter value (at ids
    // the register has no parameter of its own at).
    for (uint32_t id = 8001; id <= 8010; ++id) {
        Buf p;
        std::vector<uint8_t> data(700);
        // The bytes depend on both position and id, so a segment lost, repeated or left from the
        // previous parameter would show. Id 8001 starts at 0x41 and id 8002 at 0x42.
        for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i + id);
        p.value(7, data);
        int st = -1;
        ASSERT_EQ(H().SetParameter(2, static_cast<int>(id), p.as<LinkValue>(), &st), LINK_OK);
        ASSERT_EQ(st, 0);
        EXPECT_EQ(stack->contents.params[id].data, data);
    }
    EXPECT_GT(stack->engine.station(2)->counters().duplicates, 0u);
    // One login and ten SetParameter calls make 11; a repeated frame executed as a new request
    // would raise the number.
    EXPECT_EQ(stack->engine.station(2)->counters().requests, 11u) << "each request executed once";
}

TEST_F(HostLinkTest, ResetsKeepTheRequestAndTheAnswerInProgress)
{
    sim::SimOptions o;
    o.rejectEvery = 4;
    Start(o);
    ASSERT_EQ(Login(), 0);
    for (uint32_t id = 8001; id <= 8006; ++id) {
        Buf p;
        std::vector<uint8_t> data(900, static_cast<uint8_t>(id));
        p.value(7, data);
        int st = -1;
        ASSERT_EQ(H().SetParameter(2, static_cast<int>(id), p.as<LinkValue>(), &st), LINK_OK);
        std::vector<uint8_t> back(LINK_MESSAGE_SIZE);
        ASSERT_EQ(H().GetParameter(2, static_cast<int>(id), reinterpret_cast<LinkValue*>(back.data()), &st), LINK_OK);
        ASSERT_EQ(st, 0);
        // The answer begins with two bytes of type and two of length, so the 900 data bytes lie
        // from 4 up to 904.
        EXPECT_EQ(std::vector<uint8_t>(back.begin() + 4, back.begin() + 904), data) << id;
    }
    EXPECT_GT(stack->engine.station(2)->counters().resets, 10u);
    // One login, then a set and a get for each of six ids: 1 + 6 * 2 = 13. A reset that made the
    // register execute a request again would give more.
    EXPECT_EQ(stack->engine.station(2)->counters().requests, 13u);
}

TEST_F(HostLinkTest, RnrBurstsHoldTheHostWithoutLosingAnything)
{
    sim::SimOptions o;
    o.station.rnrEvery = 7;
    o.station.rnrBurst = 3;
    Start(o);
    ASSERT_EQ(Login(), 0);
    Transmit(1, 40);
    EXPECT_EQ(Receive(1, 40), Expected(1, 40));
    EXPECT_GT(stack->engine.station(2)->counters().busy, 10u);
}

TEST_F(HostLinkTest, SilentStationIsALinkFailureThatTouchesNothing)
{
    sim::SimOptions o;
    // Login, Open and GetCount use up the three answered requests, so FetchFirst is the one met
    // with silence.
    o.silentAfterRequests = 3;
    Start(o);
    ASSERT_EQ(Login(), 0);
    int h = Open(0x55), st = -1, n = -1;
    ASSERT_EQ(H().GetCount(2, Arg(h), &n, &st), LINK_OK);
    std::vector<uint8_t> block(LINK_MESSAGE_SIZE, 0xA5);
    uint32_t obj[1] = {9};
    int count = 1;
    // Odd starting values here and in the block make any write visible: after a link failure the
    // status, count, handle and block must be just as the caller left them.
    st = 4242;
    EXPECT_EQ(H().FetchFirst(2, Arg(h), &count, obj, reinterpret_cast<LinkRecordBlock*>(block.data()), &st),
              LINK_FAILURE);
    EXPECT_EQ(st, 4242);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(tmp, h);
    EXPECT_EQ(block, std::vector<uint8_t>(LINK_MESSAGE_SIZE, 0xA5));
    // Within the waits: the send wait ran out, and nothing waited longer.
    EXPECT_LE(stack->clock.us, 30ull * 1000000);
}

TEST_F(HostLinkTest, AnswerBeyondTheWaitIsALinkFailure)
{
    sim::SimOptions o;
    o.station.answerDelayMs = 5500;
    Start(o);
    // The combined number proves that the link failed, not that the register answered with an
    // error. The line below shows that a failed Connect leaves no station behind.
    EXPECT_EQ(Login(), -100 - LINK_FAILURE);
    EXPECT_EQ(H().StationCount(), 0u);
}

TEST_F(HostLinkTest, LineTimingOfTheEmulatedSpeed)
{
    // At 9600 Bd a clean transfer costs about what its bytes take on the wire.
    sim::SimOptions o;
    o.baud = 9600;
    Start(o, 9600);
    ASSERT_EQ(Login(), 0);
    Transmit(1, 20);
    const sim::SimCounters& c = stack->engine.counters();
    // A byte takes ten bits on the wire with its start and stop bits, so 96 bytes at 9600 Bd are
    // 100000 microseconds. It is a lower bound: turnarounds and waits may only add to it.
    uint64_t wire = (c.bytesIn + c.bytesOut) * 10ULL * 1000000 / 9600;
    EXPECT_GE(stack->clock.us, wire);
    EXPECT_EQ(c.framesIn, stack->line.framesWritten);
}

TEST_F(HostLinkTest, ModemDialBeforeTheLink)
{
    sim::SimOptions o;
    o.modem = true;
    Start(o);
    H().SetConnectType(1);
    EXPECT_EQ(H().DialUp("5551234"), 0);
    EXPECT_EQ(Login(), 0);
    sim::SimOptions refused;
    refused.modem = true;
    refused.dialResult = '3';
    // Replaces the first stack, so the refused dial meets a new modem and not the connection made
    // above.
    Start(refused);
    EXPECT_EQ(H().DialUp("5551234"), 1);
}

}  // namespace

// A register that takes new requests while earlier answers are still queued,
// under waits of 5 to 64 ms, often too short for its answers: the requests alternate
// between two sets opened with different cookies, so an answer taken for the
// wrong request shows the other cookie.
TEST_F(HostLinkTest, ShortWaitsAgainstQueuedAnswersNeverTakeAnotherRequestsAnswer)
{
    sim::SimOptions o;
    o.station.queueAnswers = true;
    o.station.answerDelayMs = 30;
    Start(o);
    ASSERT_EQ(Login(), 0);
    const int cookies[2] = {0x1111, 0x2222};
    // Braces evaluate their elements from left to right, so each handle pairs with the cookie at
    // the same index. Both sets are opened before the waits are shortened, as Open expects
    // success.
    const int handles[2] = {Open(cookies[0]), Open(cookies[1])};
    int taken = 0, failed = 0;
    uint32_t rng = 1;
    for (int i = 0; i < 300; ++i) {
        // A fixed generator gives the same waits on every run. The upper half is used because the
        // low bits of such a generator repeat quickly; the first step gives 16838, and 5 + 16838 %
        // 60 is a wait of 43 ms.
        rng = rng * 1103515245u + 12345u;
        H().SetWaitLimit(5 + (rng >> 16) % 60);
        // Set anew in each round, because a successful call replaces the handle with the cookie
        // that is compared below.
        int h = handles[i % 2], n = -1, st = -1;
        if (H().GetCount(2, &h, &n, &st) == LINK_OK) {
            ++taken;
            EXPECT_EQ(h, cookies[i % 2]) << "call " << i;
            EXPECT_EQ(st, 0) << "call " << i;
        } else {
            ++failed;
        }
    }
    // Both roads were taken.
    EXPECT_GT(taken, 10);
    // Failures are needed as much as successes: a call given up early is what leaves a late answer
    // for the next request to mistake for its own.
    EXPECT_GT(failed, 10);
}
