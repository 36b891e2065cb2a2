// Request and answer encodings on their own: the bytes each builder writes
// and what each parser copies into the caller's variables.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "linklib/LinkRequests.h"

using namespace linklib;

namespace {

using Bytes = std::vector<uint8_t>;

// Builds expected bytes by hand, low byte first, so the layouts in the tests do not depend on the
// code under test. Each call appends and returns the same object, which lets a layout be written
// as one chain in wire order.
struct B {
    Bytes b;
    // Keeps only the low 16 bits of v: the casts to uint8_t drop the rest.
    B& u16(uint32_t v)
    {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
        return *this;
    }
    // The low half goes first, so 0xAABBCCDD is stored as DD CC BB AA.
    B& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    B& raw(const Bytes& r)
    {
        b.insert(b.end(), r.begin(), r.end());
        return *this;
    }
    // Writes exactly n bytes: a longer string is cut, a shorter one is filled up with zeros. A
    // string of n or more characters therefore ends without a zero byte.
    B& text(const std::string& s, size_t n)
    {
        for (size_t i = 0; i < n; ++i)
            b.push_back(i < s.size() ? uint8_t(s[i]) : 0);
        return *this;
    }
};

// A request as it should go out: {length, command, fields}.
Bytes Request(uint32_t command, const B& fields)
{
    B r;
    // The length counts itself and the command, 8 bytes, besides the fields. A request without
    // fields, such as Disconnect, has length 8.
    r.u32(uint32_t(8 + fields.b.size())).u32(command).raw(fields.b);
    return r.b;
}

// An answer {length, 0, handle, status, payload}.
Bytes Answer(uint32_t handle, uint32_t status, const B& payload = B())
{
    B a;
    // The header takes 16 bytes and is included in the length, so a payload of one u32 gives 20.
    a.u32(uint32_t(16 + payload.b.size())).u32(0).u32(handle).u32(status).raw(payload.b);
    return a.b;
}

// Drops the last n bytes of its own copy but leaves the length field alone, so the result
// announces more than it holds. n must not exceed the size, or the unsigned subtraction wraps.
Bytes Cut(Bytes b, size_t n)
{
    b.resize(b.size() - n);
    return b;
}

// Views the bytes as a T without copying. The vector must stay alive and unchanged as long as the
// pointer is used, which is why the tests keep these inputs in named locals.
template <class T>
const T* As(const Bytes& b)
{
    return reinterpret_cast<const T*>(b.data());
}

}  // namespace

TEST(LinkRequests, EveryRequestLayout)
{
    const Bytes key = B().u16(4).u16(2).raw({0x31, 0x32}).b;            // type 4, length 2
    const Bytes key3 = B().u16(4).u16(3).raw({1, 2, 3}).b;              // length 3
    const Bytes cond = B().u16(7).u16(2).u16(5).u16(1).raw({9}).b;      // one condition
    // The values lie back to back without padding, and the second has length 0: 5 + 4 = 9 bytes.
    const Bytes vals = B().u16(3).u16(1).raw({5}).u16(5).u16(0).b;      // two values
    // The leading 10 counts its own two bytes: 2 + 2 + 2 + 4.
    const Bytes block = B().u16(10).u16(4).u16(1).u32(0xAABBCCDD).b;    // total length 10
    const uint32_t objects[3] = {11, 12, 13};
    const HeaderEntry entries[2] = {{1, 2, 3}, {4, 5, 6}};
    const uint16_t ids[3] = {1, 2, 30};
    // Negative on purpose: it must appear in the request as 0xFFFFFFFE.
    const int32_t distance = -2;
    const uint16_t twoValues[2] = {0x0102, 0x0304};

    struct Case {
        const char* name;
        std::function<size_t(uint8_t*)> build;
        Bytes expected;
    };
    FetchRequest fetchDist;
    fetchDist.command = kCmdFetchDist;
    fetchDist.handle = 9;
    fetchDist.distance = &distance;
    // Fewer than the three entries in objects, so only 11 may be sent.
    fetchDist.count = 1;
    fetchDist.objects = objects;
    FetchRequest byValue;
    byValue.command = kCmdFetchByValue;
    byValue.handle = 9;
    byValue.values = twoValues;
    // With its 3 data bytes the key takes 7 bytes, so the count after it starts at 8 + 4 + 4 + 7 =
    // 23. A builder that aligned the count would fail this case.
    byValue.key = As<LinkValue>(key3);
    byValue.count = 2;
    byValue.objects = objects;
    // The command is left as constructed. The FetchFirst case below expects kCmdFetchFirst, so it
    // also pins that default.
    FetchRequest first;
    first.handle = 9;
    first.count = 3;
    first.objects = objects;

    // The lambdas capture the inputs above by reference and run only in the loop below, so those
    // inputs must not change in between. In the first case the 25 letters are cut after the 20th,
    // T, with no terminating zero.
    const Case cases[] = {
        {"Connect, cut and padded",
         [](uint8_t* m) { return BuildConnect(m, "ABCDEFGHIJKLMNOPQRSTUVWXY", "abc"); },
         Request(kCmdConnect, B().text("ABCDEFGHIJKLMNOPQRST", 20).text("abc", 20))},
        {"Disconnect", [](uint8_t* m) { return BuildDisconnect(m); },
         Request(kCmdDisconnect, B())},
        {"OpenSet", [](uint8_t* m) { return BuildOpenSet(m, 6, "", nullptr, 0x1234); },
         Request(kCmdOpenSet, B().u32(6).text("", 30).u32(0x1234))},
        {"CloseSet", [](uint8_t* m) { return BuildHandleOnly(m, kCmdCloseSet, 9); },
         Request(kCmdCloseSet, B().u32(9))},
        {"SetFilter", [&](uint8_t* m) { return BuildSetFilter(m, 9, 1, As<FilterCondition>(cond)); },
         Request(kCmdSetFilter, B().u32(9).u32(1).raw(cond))},
        {"CreateObject", [&](uint8_t* m) { return BuildObjectList(m, kCmdCreateObject, 9, 3, objects); },
         Request(kCmdCreateObject, B().u32(9).u32(3).u32(11).u32(12).u32(13))},
        {"SetHeader", [&](uint8_t* m) { return BuildSetHeader(m, 9, 2, entries); },
         Request(kCmdSetHeader, B().u32(9).u32(2).u16(1).u16(2).u16(3).u16(4).u16(5).u16(6))},
        {"SaveChanges", [&](uint8_t* m) { return BuildBlock(m, kCmdSaveChanges, 9, As<LinkRecordBlock>(block)); },
         Request(kCmdSaveChanges, B().u32(9).raw(block))},
        {"RemoveObject", [](uint8_t* m) { return BuildRemoveObject(m, 9, 0xDEAD); },
         Request(kCmdRemoveObject, B().u32(9).u32(0xDEAD))},
        {"RemoveObjectByKey", [&](uint8_t* m) { return BuildRemoveObjectByKey(m, 9, As<LinkValue>(key)); },
         Request(kCmdRemoveObjectByKey, B().u32(9).raw(key))},
        {"BindObject", [&](uint8_t* m) { return BuildBindObject(m, 9, 3, ids); },
         Request(kCmdBindObject, B().u32(9).u32(3).u16(1).u16(2).u16(30))},
        {"FetchFirst", [&](uint8_t* m) { return BuildFetch(m, first); },
         Request(kCmdFetchFirst, B().u32(9).u32(3).u32(11).u32(12).u32(13))},
        {"FetchDist", [&](uint8_t* m) { return BuildFetch(m, fetchDist); },
         Request(kCmdFetchDist, B().u32(9).u32(0xFFFFFFFE).u32(1).u32(11))},
        {"FetchByValue, count after a 3-byte key",
         [&](uint8_t* m) { return BuildFetch(m, byValue); },
         Request(kCmdFetchByValue, B().u32(9).u16(0x0102).u16(0x0304).raw(key3).u32(2).u32(11).u32(12))},
        {"OpenFunction", [](uint8_t* m) { return BuildOpenFunction(m, 219, 0x77); },
         Request(kCmdOpenFunction, B().u32(219).u32(0x77))},
        {"ExecuteFunction", [&](uint8_t* m) { return BuildExecuteFunction(m, 9, 2, As<LinkValue>(vals)); },
         Request(kCmdExecuteFunction, B().u32(9).u32(2).raw(vals))},
        {"GetParameter", [](uint8_t* m) { return BuildGetParameter(m, 3); },
         Request(kCmdGetParameter, B().u32(3))},
        {"SetParameter", [&](uint8_t* m) { return BuildSetParameter(m, 3, As<LinkValue>(key)); },
         Request(kCmdSetParameter, B().u32(3).raw(key))},
    };
    for (const Case& c : cases) {
        uint8_t message[kMessageSize];
        // A nonzero fill makes bytes the builder never touched visible. With a zeroed buffer the
        // check of the cleared rest would prove nothing.
        std::memset(message, 0xEE, sizeof message);
        size_t n = c.build(message);
        // Must stop the test on a mismatch: n sets the ranges below, and a value above
        // kMessageSize would make kMessageSize - n wrap.
        ASSERT_EQ(c.expected.size(), n) << c.name;
        EXPECT_EQ(c.expected, Bytes(message, message + n)) << c.name;
        // The rest of the message is cleared.
        EXPECT_EQ(Bytes(kMessageSize - n, 0), Bytes(message + n, message + kMessageSize)) << c.name;
    }
}

TEST(LinkRequests, RequestsThatCannotBeBuiltGiveZero)
{
    // The 1490 announced bytes are really present, so only the size of the request can be the
    // reason for refusal. SetParameter puts 12 bytes before the value, which makes 1506;
    // ExecuteFunction puts 16 before it, which makes 1510.
    const Bytes big = B().u16(7).u16(1490).raw(Bytes(1490, 1)).b;  // 1494 bytes: 1510 with the rest
    const uint32_t objects[1] = {1};
    struct Case {
        const char* name;
        std::function<size_t(uint8_t*)> build;
    };
    const Case cases[] = {
        {"value beyond the message", [&](uint8_t* m) { return BuildSetParameter(m, 1, As<LinkValue>(big)); }},
        {"missing value", [](uint8_t* m) { return BuildSetParameter(m, 1, nullptr); }},
        {"missing key", [](uint8_t* m) { return BuildRemoveObjectByKey(m, 1, nullptr); }},
        {"negative count", [&](uint8_t* m) { return BuildObjectList(m, kCmdCreateObject, 1, -1, objects); }},
        {"count without a list", [](uint8_t* m) { return BuildObjectList(m, kCmdCreateObject, 1, 2, nullptr); }},
        {"list beyond the message", [&](uint8_t* m) { return BuildBindObject(m, 1, 800, nullptr); }},
        {"values beyond the message",
         [&](uint8_t* m) { return BuildExecuteFunction(m, 1, 1, As<LinkValue>(big)); }},
    };
    for (const Case& c : cases) {
        // Left unfilled, since only the returned size is checked here.
        uint8_t message[kMessageSize];
        EXPECT_EQ(0u, c.build(message)) << c.name;
    }
}

// ----------------------------------------------------------------- answers --

TEST(LinkRequests, AnswerHeadIsBoundedByTheBytesReceived)
{
    AnswerHead head;
    Bytes a = Answer(0x44, 12290, B().u32(1));
    ASSERT_TRUE(ParseAnswerHead(a.data(), a.size(), head));
    EXPECT_EQ(0x44u, head.handle);
    EXPECT_EQ(12290, head.status);
    EXPECT_EQ(20u, head.size);
    // The length field still says 20; the smaller of announced and received size counts.
    ASSERT_TRUE(ParseAnswerHead(a.data(), 18, head));  // fewer received than announced
    EXPECT_EQ(18u, head.size);
    // One byte short of the 16-byte header.
    EXPECT_FALSE(ParseAnswerHead(a.data(), 15, head));
    // Changes the low byte of the length. The other three are already zero because the length was
    // 20, so the answer now announces 15.
    a[0] = 15;  // announces less than its own header
    EXPECT_FALSE(ParseAnswerHead(a.data(), a.size(), head));
    EXPECT_FALSE(ParseAnswerHead(nullptr, 0, head));
}

// The fields an answer carries whatever the status: copied when received,
// kept otherwise when the status is an error, refused when missing on success.
TEST(LinkRequests, AlwaysFieldsAsFarAsReceived)
{
    // handle, count and status are what the caller's variables must hold after the call, whether
    // or not the answer was accepted.
    struct Case {
        const char* name;
        Bytes answer;
        bool accepted;
        int handle, count, status;
    };
    // The starting values 1, -1 and -5 appear here wherever a variable must stay untouched. The
    // half field brings 18 bytes where the count needs 20, so the count is kept while handle and
    // status, which lie in the header, are still copied. The two refused cases change nothing, not
    // even the status.
    const Case cases[] = {
        {"full, success", Answer(0x44, 0, B().u32(7)), true, 0x44, 7, 0},
        {"full, error", Answer(0x44, 12302, B().u32(7)), true, 0x44, 7, 12302},
        {"bare, error", Answer(0x44, 12302), true, 0x44, -1, 12302},
        {"half a field, error", Answer(0x44, 12302, B().u16(7)), true, 0x44, -1, 12302},
        {"bare, success", Answer(0x44, 0), false, 1, -1, -5},
        {"header cut", Cut(Answer(0x44, 12302), 1), false, 1, -1, -5},
    };
    for (const Case& c : cases) {
        // Set afresh for each case and different from every value the answers carry, so a kept
        // variable cannot be mistaken for a copied one.
        int h = 1, n = -1, st = -5;
        EXPECT_EQ(c.accepted, ParseHandleAndCount(c.answer.data(), c.answer.size(), &h, &n, &st)) << c.name;
        EXPECT_EQ(c.handle, h) << c.name;
        EXPECT_EQ(c.count, n) << c.name;
        EXPECT_EQ(c.status, st) << c.name;
    }

    // OpenSet and OpenFunction: the handle from the payload.
    int h = 1, st = -5;
    Bytes bare = Answer(0x44, 12313);
    ASSERT_TRUE(ParseOpened(bare.data(), bare.size(), &h, &st));
    // The header's 0x44 must not be used in place of the missing payload handle.
    EXPECT_EQ(1, h);
    EXPECT_EQ(12313, st);
    Bytes full = Answer(0x44, 0, B().u32(0x5E7A0001));
    ASSERT_TRUE(ParseOpened(full.data(), full.size(), &h, &st));
    EXPECT_EQ(0x5E7A0001, h);
    EXPECT_EQ(0, st);

    // Connect: each text only when all its 20 bytes came.
    char t1[20] = "one", t2[20] = "two";
    // Only 5 of the second text's 20 bytes follow the first, so t2 has to keep its old content
    // rather than receive a partial copy.
    Bytes oneText = Answer(0, 12301, B().text("REGISTER", 20).text("x", 5));
    ASSERT_TRUE(ParseConnect(oneText.data(), oneText.size(), t1, t2, &st));
    EXPECT_STREQ("REGISTER", t1);
    EXPECT_STREQ("two", t2);
    EXPECT_EQ(12301, st);
    Bytes both = Answer(0, 0, B().text("A", 20).text("B", 20));
    ASSERT_TRUE(ParseConnect(both.data(), both.size(), t1, t2, &st));
    EXPECT_STREQ("A", t1);
    EXPECT_STREQ("B", t2);
    // With status 0 both texts are required, 16 + 40 = 56 bytes, and this answer has 36.
    Bytes okOneText = Answer(0, 0, B().text("A", 20));
    EXPECT_FALSE(ParseConnect(okOneText.data(), okOneText.size(), t1, t2, &st));
}

TEST(LinkRequests, ListsAndBlocksWithinTheAnswerAndTheCallersCapacity)
{
    // The count of 2 sits at offset 16 and the entries start at 20, hence the offset 20 in the
    // table below.
    const Bytes objects = Answer(0x44, 0, B().u32(2).u32(10).u32(11));
    const Bytes headers = Answer(0x44, 0, B().u32(2).u16(1).u16(2).u16(3).u16(4).u16(5).u16(6));
    const Bytes fetched = Answer(0x44, 0, B().u32(1).u16(10).u16(4).u16(1).u32(0xAABBCCDD));
    const Bytes values = Answer(0x44, 0, B().u32(2).u16(3).u16(1).raw({5}).u16(5).u16(2).raw({1, 2}));
    // No count precedes the value, so it starts right after the header, at offset 16.
    const Bytes parameter = Answer(0, 0, B().u16(4).u16(3).raw({7, 8, 9}));

    using Parse = std::function<bool(const Bytes& answer, size_t received, size_t capacity,
                                     uint8_t* out, int* count)>;
    // This parser takes its capacity in entries, so the byte count is divided by 4. A capacity of
    // 8 bytes gives 2 entries and 7 gives 1, which keeps the "one byte less" step below
    // meaningful.
    const Parse objectList = [](const Bytes& a, size_t n, size_t cap, uint8_t* out, int* count) {
        int h = 0, st = 0;
        return ParseObjectList(a.data(), n, &h, count, reinterpret_cast<uint32_t*>(out), cap / 4, &st);
    };
    // Here the capacity goes through in bytes: 12 is enough for two 6-byte entries, and 11 must be
    // refused.
    const Parse headerList = [](const Bytes& a, size_t n, size_t cap, uint8_t* out, int* count) {
        int h = 0, st = 0;
        return ParseHeaderList(a.data(), n, &h, count, reinterpret_cast<HeaderEntry*>(out), cap, &st);
    };
    const Parse fetch = [](const Bytes& a, size_t n, size_t cap, uint8_t* out, int* count) {
        int h = 0, st = 0;
        return ParseFetch(a.data(), n, &h, count, reinterpret_cast<LinkRecordBlock*>(out), cap, &st);
    };
    const Parse valueList = [](const Bytes& a, size_t n, size_t cap, uint8_t* out, int* count) {
        int h = 0, st = 0;
        return ParseValueList(a.data(), n, &h, count, reinterpret_cast<LinkValue*>(out), cap, &st);
    };
    // There is no count to report, so the caller's count stays at -1 and the count checks below
    // hold for this parser too.
    const Parse param = [](const Bytes& a, size_t n, size_t cap, uint8_t* out, int*) {
        int st = 0;
        return ParseParameter(a.data(), n, reinterpret_cast<LinkValue*>(out), cap, &st);
    };
    // parse and answer are references to the locals above, which outlive the table.
    struct Case {
        const char* name;
        const Parse& parse;
        const Bytes& answer;
        size_t copied;  // payload bytes copied out (after a count where there is one)
        size_t from;    // their offset in the answer
    };
    const Case cases[] = {
        {"object list", objectList, objects, 8, 20},
        {"header list", headerList, headers, 12, 20},
        {"record block", fetch, fetched, 10, 20},
        {"value list", valueList, values, 11, 20},
        {"parameter", param, parameter, 7, 16},
    };
    for (const Case& c : cases) {
        // Exactly the room it needs: taken, and nothing beyond it written.
        Bytes out(c.copied + 4, 0xEE);
        int count = -1;
        ASSERT_TRUE(c.parse(c.answer, c.answer.size(), c.copied, out.data(), &count)) << c.name;
        // The output must be the answer's own bytes, unconverted, from the given offset.
        EXPECT_EQ(Bytes(c.answer.begin() + c.from, c.answer.begin() + c.from + c.copied),
                  Bytes(out.begin(), out.begin() + c.copied)) << c.name;
        EXPECT_EQ(Bytes(4, 0xEE), Bytes(out.begin() + c.copied, out.end())) << c.name;
        // One byte less room: refused, nothing written.
        std::fill(out.begin(), out.end(), 0xEE);
        // The accepted call above set the count; putting -1 back shows whether a refused call
        // writes it.
        count = -1;
        EXPECT_FALSE(c.parse(c.answer, c.answer.size(), c.copied - 1, out.data(), &count)) << c.name;
        EXPECT_EQ(Bytes(out.size(), 0xEE), out) << c.name;
        EXPECT_EQ(-1, count) << c.name;
        // Every shorter answer: refused, nothing written.
        for (size_t n = 0; n < c.answer.size(); ++n) {
            // The capacity passed is kMessageSize, so a lack of room cannot explain the refusal.
            // The answer keeps its full length field and only the received size shrinks: for the
            // 28-byte object list, 0 to 27 are tried.
            EXPECT_FALSE(c.parse(c.answer, n, kMessageSize, out.data(), &count)) << c.name << " cut at " << n;
            EXPECT_EQ(Bytes(out.size(), 0xEE), out) << c.name << " cut at " << n;
        }
        // An error status: only the status, from the header alone.
        Bytes bare = Answer(0x44, 12304);
        // No room and a null output are acceptable here, because with an error status and no
        // payload there is nothing to copy.
        EXPECT_TRUE(c.parse(bare, bare.size(), 0, nullptr, &count)) << c.name;
        EXPECT_EQ(-1, count) << c.name;
    }
}
