// The engine through its export operations, against scripted registers.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "ScriptedLine.h"
#include "linklib/LinkMessages.h"

using namespace linklib;
using namespace linklib_test;

namespace {

// Puts two bytes together low byte first, so it also reads fields at odd offsets.
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

// Joins the pieces in the order given, without padding between them, so an expected message can be
// written field by field.
Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The conversion to uint8_t keeps the low byte first: 0x1234 becomes 34 12.
Bytes Le16Bytes(uint16_t v) { return Bytes{uint8_t(v), uint8_t(v >> 8)}; }

}  // namespace

// ------------------------------------------------------------------ line --

TEST(LinkLibrary, LineLifecycle)
{
    CScriptedLine line;
    CSteppedRuntime runtime;
    CLinkLibrary lib(line, runtime);
    EXPECT_EQ(LINK_NOT_CREATED, lib.ReleaseComm());
    EXPECT_EQ(LINK_CREATE_FAILED, lib.CreateComm(1, 57600));
    EXPECT_FALSE(lib.IsCreated());
    EXPECT_EQ(LINK_OK, lib.CreateComm(1, 9600));
    // A second creation is refused while the first is in force, even with the same port and rate.
    EXPECT_EQ(LINK_CREATE_FAILED, lib.CreateComm(1, 9600));
    EXPECT_EQ(-1, lib.FindStation(5));
    int handle = 0, status = 0;
    EXPECT_EQ(LINK_NO_STATION, lib.OpenSet(5, 1, "", "", &handle, &status));
    EXPECT_EQ(LINK_OK, lib.ReleaseComm());
    EXPECT_FALSE(line.open);
    // Only the successful release has stopped the runtime; the release before any creation did
    // not.
    EXPECT_EQ(1, runtime.stops);
    EXPECT_EQ(LINK_NOT_CREATED, lib.ReleaseComm());

    // When the runtime cannot start, the creation as a whole fails and the line must not stay
    // open.
    runtime.failStart = true;
    EXPECT_EQ(LINK_CREATE_FAILED, lib.CreateComm(2, 19200));
    EXPECT_FALSE(line.open);
    EXPECT_FALSE(lib.IsCreated());
}

TEST(LinkLibrary, VersionDialAndConnectType)
{
    char version[8];
    // The text and its terminating zero take five bytes, so the 'x' at index 5 shows that nothing
    // further is written.
    std::memset(version, 'x', sizeof version);
    CLinkLibrary::GetVersion(version);
    EXPECT_STREQ("3.02", version);
    EXPECT_EQ('x', version[5]);

    Rig r;
    r.line.dialResult = 1;
    // The result of the line's dial is handed through unchanged, together with the number as
    // given.
    EXPECT_EQ(1, r.lib.DialUp("12345"));
    ASSERT_EQ(1u, r.line.dialled.size());
    EXPECT_EQ("12345", r.line.dialled[0]);
    r.lib.SetConnectType(1);
    EXPECT_EQ(1, r.line.connectType);
}

TEST(LinkLibrary, EveryStationExportBeforeCreateCommReturns2AndSendsNothing)
{
    CScriptedLine line;
    CSteppedRuntime runtime;
    CLinkLibrary lib(line, runtime);
    char t1[20] = {}, t2[20] = {};
    int h = 0, st = 0, n = 0;
    uint32_t list[4] = {};
    uint8_t buf[kMessageSize] = {};
    // Both pointers share one zeroed buffer; its contents do not matter because the calls have to
    // fail before anything is sent.
    auto* block = reinterpret_cast<LinkRecordBlock*>(buf);
    auto* value = reinterpret_cast<LinkValue*>(buf);
    // The calls run in the order written, since a braced list is evaluated from left to right. The
    // index in a failure message therefore names the call.
    int results[] = {
        lib.Connect(2, t1, t2, &st),
        lib.Disconnect(2, &st),
        lib.OpenSet(2, 1, "", "", &h, &st),
        lib.CloseSet(2, &h, &st),
        lib.ClearSet(2, &h, &st),
        lib.SetFilter(2, &h, 0, nullptr, &st),
        lib.CreateObject(2, &h, &n, list, &st),
        lib.ReleaseObject(2, &h, &n, list, &st),
        lib.SetHeader(2, &h, 0, nullptr, &st),
        lib.AddObject(2, &h, block, &st),
        lib.RemoveObject(2, &h, 1, &st),
        lib.RemoveObjectByKey(2, &h, value, &st),
        lib.SaveChanges(2, &h, block, &st),
        lib.FetchHeader(2, &h, &n, nullptr, &st),
        lib.BindObject(2, &h, 0, nullptr, &st),
        lib.FetchFirst(2, &h, &n, list, block, &st),
        lib.FetchLast(2, &h, &n, list, block, &st),
        lib.FetchNext(2, &h, &n, list, block, &st),
        lib.FetchPrev(2, &h, &n, list, block, &st),
        lib.FetchDist(2, &h, 1, &n, list, block, &st),
        lib.FetchByValue(2, &h, 1, 2, value, &n, list, block, &st),
        lib.GetCount(2, &h, &n, &st),
        lib.OpenFunction(2, 1, &h, &st),
        lib.CloseFunction(2, &h, &st),
        lib.ExecuteFunction(2, &h, 0, nullptr, &st),
        lib.QueryExecute(2, &h, &n, &st),
        lib.GetExecuteResult(2, &h, &n, value, &st),
        lib.GetRespCount(2, &h, &n, &st),
        lib.GetParameter(2, 1, value, &st),
        lib.SetParameter(2, 1, value, &st),
    };
    for (size_t i = 0; i < sizeof results / sizeof results[0]; ++i)
        EXPECT_EQ(LINK_NOT_CREATED, results[i]) << "export #" << i;
    EXPECT_TRUE(line.written.empty());
}

// ---------------------------------------------------------- station table --

TEST(LinkLibrary, ConnectAndDisconnectKeepTheTableInOrder)
{
    Rig r;
    ASSERT_EQ(LINK_OK, r.ConnectStation(2));
    ASSERT_EQ(LINK_OK, r.ConnectStation(3));
    ASSERT_EQ(LINK_OK, r.ConnectStation(4));
    int status = -1;
    EXPECT_EQ(LINK_OK, r.lib.Disconnect(3, &status));
    EXPECT_EQ(0, status);
    ASSERT_EQ(2u, r.lib.StationCount());
    EXPECT_EQ(2, r.lib.StationAt(0)->GetAddress());
    EXPECT_EQ(4, r.lib.StationAt(1)->GetAddress());
    EXPECT_EQ(LINK_NO_STATION, r.lib.Disconnect(3, &status));
    // The disconnect request is just length and command, 8 bytes, with no handle or payload.
    EXPECT_EQ(1u, r.LastRequest(3).size() == 8 ? 1u : 0u);
    EXPECT_EQ(kCmdDisconnect, Le32(r.LastRequest(3).data() + 4));
}

// Connect does not look for an existing entry with the same address. Requests go to the entry with
// the lower index, yet a poll pass serves both.
TEST(LinkLibrary, SameAddressTwiceGivesTwoStationsAndTheFirstTakesRequests)
{
    Rig r;
    ASSERT_EQ(LINK_OK, r.ConnectStation(5));
    ASSERT_EQ(LINK_OK, r.ConnectStation(5));
    ASSERT_EQ(2u, r.lib.StationCount());
    auto first = r.lib.StationAt(0);
    auto second = r.lib.StationAt(1);
    EXPECT_EQ(0, r.lib.FindStation(5));
    int h = 0, st = 0, n = 0;
    EXPECT_EQ(LINK_OK, r.lib.GetCount(5, &h, &n, &st));
    // Both are polled: each pass writes one frame for each.
    size_t before = r.line.written.size();
    r.lib.PollPass();
    EXPECT_EQ(before + 2, r.line.written.size());
}

TEST(LinkLibrary, StationAddressIsAByte)
{
    Rig r;
    ASSERT_EQ(LINK_OK, r.ConnectStation(2));
    // 258 cut to a byte would be 2 and would reach the wrong station, so the lookup has to compare
    // the whole number.
    EXPECT_EQ(-1, r.lib.FindStation(258));
    EXPECT_EQ(0, r.lib.FindStation(2));
    int h = 0, st = 0, n = 0;
    EXPECT_EQ(LINK_NO_STATION, r.lib.GetCount(258, &h, &n, &st));
}

TEST(LinkLibrary, ThirtyThirdConnectIsRefusedWithoutTouchingTheTable)
{
    Rig r;
    // Addresses 2 to 33 fill all 32 places of the table.
    for (int a = 2; a < 34; ++a)
        ASSERT_EQ(LINK_OK, r.ConnectStation(uint8_t(a))) << a;
    ASSERT_EQ(32u, r.lib.StationCount());
    size_t written = r.line.written.size();
    char t1[20] = "", t2[20] = "";
    // An arbitrary start value: its survival shows that a refused Connect does not write the
    // status.
    int status = 77;
    EXPECT_EQ(LINK_FAILURE, r.lib.Connect(40, t1, t2, &status));
    EXPECT_EQ(77, status);
    EXPECT_EQ(32u, r.lib.StationCount());
    EXPECT_EQ(-1, r.lib.FindStation(40));
    EXPECT_EQ(written, r.line.written.size());
}

// A station that never answers must not stay in the table after its Connect fails. The caller's
// status and texts keep their values, and the station connected earlier is not disturbed.
TEST(LinkLibrary, SilentStationFailsConnectAndLeavesTheTable)
{
    Rig r;
    ASSERT_EQ(LINK_OK, r.ConnectStation(2));
    r.line.Station(9).silent = true;
    char t1[20] = "a", t2[20] = "b";
    int status = 55;
    EXPECT_EQ(LINK_FAILURE, r.lib.Connect(9, t1, t2, &status));
    EXPECT_EQ(55, status);
    EXPECT_STREQ("a", t1);
    ASSERT_EQ(1u, r.lib.StationCount());
    EXPECT_EQ(2, r.lib.StationAt(0)->GetAddress());
}

// Without an answer nobody knows whether the register has let go, so the entry stays and
// Disconnect can be tried again.
TEST(LinkLibrary, FailedDisconnectKeepsTheStation)
{
    Rig r;
    ASSERT_EQ(LINK_OK, r.ConnectStation(2));
    r.line.Station(2).silent = true;
    int status = 0;
    EXPECT_EQ(LINK_FAILURE, r.lib.Disconnect(2, &status));
    EXPECT_EQ(1u, r.lib.StationCount());
}

TEST(LinkLibrary, StationTableFollowsWhetherTheAnswerWasTaken)
{
    Rig r;
    ASSERT_EQ(LINK_OK, r.ConnectStation(2));
    // An answer shorter than its header is refused.
    const Bytes refused{12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The answer does arrive here, but it has 12 bytes where the header alone needs 16. It counts
    // as no answer: the new station is taken out again.
    r.line.Station(9).handler = [&](const Bytes&) { return refused; };
    char t1[20] = "a", t2[20] = "b";
    int status = 55;
    EXPECT_EQ(LINK_FAILURE, r.lib.Connect(9, t1, t2, &status));
    EXPECT_EQ(55, status);
    EXPECT_EQ(-1, r.lib.FindStation(9));
    ASSERT_EQ(1u, r.lib.StationCount());

    r.line.Station(2).handler = [&](const Bytes&) { return refused; };
    // For Disconnect the same refusal works the other way round: the station stays in the table
    // and the status keeps its 55.
    EXPECT_EQ(LINK_FAILURE, r.lib.Disconnect(2, &status));
    EXPECT_EQ(55, status);
    EXPECT_EQ(0, r.lib.FindStation(2));
}

// The table and a running poll share ownership of a station. Disconnect gives up only the table's
// share, so the object has to last until the poll lets go of its own.
TEST(LinkLibrary, RemovedStationLivesUntilItsPollEnds)
{
    Rig r;
    ASSERT_EQ(LINK_OK, r.ConnectStation(2));
    std::weak_ptr<CLinkStation> weak = r.lib.StationAt(0);
    {
        // Held as the worker holds it during a poll.
        std::shared_ptr<CLinkStation> polling = weak.lock();
        int status = 0;
        ASSERT_EQ(LINK_OK, r.lib.Disconnect(2, &status));
        EXPECT_EQ(0u, r.lib.StationCount());
        EXPECT_FALSE(weak.expired());
    }
    // Expiry at this point proves that no other owner was left behind.
    EXPECT_TRUE(weak.expired());
}

// Releasing the line empties the table without a Disconnect for each station. Otherwise a line
// created afterwards would still find the old addresses.
TEST(LinkLibrary, ReleaseCommRemovesStationsNeverDisconnected)
{
    Rig r;
    ASSERT_EQ(LINK_OK, r.ConnectStation(2));
    ASSERT_EQ(LINK_OK, r.lib.ReleaseComm());
    EXPECT_EQ(0u, r.lib.StationCount());
    ASSERT_EQ(LINK_OK, r.lib.CreateComm(1, 9600));
    EXPECT_EQ(-1, r.lib.FindStation(2));
}

// ------------------------------------------------------- request layouts --

TEST(LinkLibrary, ConnectTextsAreSentInFixedFieldsAndCopiedBackWhole)
{
    Rig r;
    SecondaryStation& s = r.line.Station(2);
    Bytes back1(20, 'X'), back2(20, 'Y');
    // The register's answer holds two full 20-byte fields without a terminating zero, so all 20
    // bytes have to be copied back and not a C string.
    s.handler = [&](const Bytes&) { return Answer(0, 12300, Cat({back1, back2})); };
    char t1[26] = "ABCDEFGHIJKLMNOPQRSTUVWXY";  // 25 characters, cut at 20
    char t2[20] = "abc";
    // The buffers are longer than the 20-byte fields, so a write beyond a field would show in byte
    // 20.
    char big1[30], big2[30];
    std::memcpy(big1, t1, 26);
    std::memset(big2, 0, sizeof big2);
    std::memcpy(big2, t2, 4);
    int status = 0;
    ASSERT_EQ(LINK_OK, r.lib.Connect(2, big1, big2, &status));
    EXPECT_EQ(12300, status);  // a register status is passed through
    const Bytes& req = r.LastRequest(2);
    // Length and command take 8 bytes and the two texts 20 each, together 48.
    ASSERT_EQ(48u, req.size());
    EXPECT_EQ(48u, Le32(req.data()));
    EXPECT_EQ(0u, Le32(req.data() + 4));
    EXPECT_EQ(Bytes(t1, t1 + 20), Bytes(req.begin() + 8, req.begin() + 28));
    // A shorter text is filled up with zeros to the field's 20 bytes.
    EXPECT_EQ(Cat({Bytes{'a', 'b', 'c'}, Bytes(17, 0)}), Bytes(req.begin() + 28, req.end()));
    EXPECT_EQ(back1, Bytes(big1, big1 + 20));
    EXPECT_EQ(back2, Bytes(big2, big2 + 20));
    EXPECT_EQ('U', big1[20]);  // nothing beyond the 20 bytes
    EXPECT_EQ(0, big2[20]);
    EXPECT_EQ(1u, r.lib.StationCount());  // kept whatever the status
}

TEST(LinkLibrary, OpenSetLayout)
{
    Rig r;
    ASSERT_EQ(LINK_OK, r.ConnectStation(2));
    r.line.Station(2).handler = [](const Bytes&) {
        // The header's handle and the payload's differ on purpose, to show which of the two
        // OpenSet delivers.
        return Answer(0x1234, 0, Le32Bytes(0xABCD));
    };
    int handle = 0x55667788, status = -1;
    ASSERT_EQ(LINK_OK, r.lib.OpenSet(2, 6, "", "", &handle, &status));
    const Bytes& req = r.LastRequest(2);
    // 46 bytes: length, command and set number take 12, the two text fields 20 and 10, and the
    // caller's handle 4. The handle goes out with whatever value the caller left in it.
    Bytes expect = Cat({Le32Bytes(46), Le32Bytes(2), Le32Bytes(6), Bytes(30, 0),
                        Le32Bytes(0x55667788)});
    EXPECT_EQ(expect, req);
    EXPECT_EQ(0xABCD, handle);  // from the payload, not the handle field
    EXPECT_EQ(0, status);

    handle = 1;
    // The first text is cut to its 20 bytes with no terminating zero, the second filled with zeros
    // to 10.
    ASSERT_EQ(LINK_OK, r.lib.OpenSet(2, 7, "PLU-NAME-LONGER-THAN-TWENTY", "KEY", &handle, &status));
    EXPECT_EQ(Bytes(r.LastRequest(2).begin() + 12, r.LastRequest(2).begin() + 32),
              Bytes("PLU-NAME-LONGER-THAN", "PLU-NAME-LONGER-THAN" + 20));
    EXPECT_EQ(Cat({Bytes{'K', 'E', 'Y'}, Bytes(7, 0)}),
              Bytes(r.LastRequest(2).begin() + 32, r.LastRequest(2).begin() + 42));
}

// Sends one request per command and compares the bytes with a message put together by hand. The
// handle is set to 9 again before the calls that use it, since a call can overwrite it with the
// one in the answer.
TEST(LinkLibrary, RequestLayoutsOfTheListCommands)
{
    Rig r;
    ASSERT_EQ(LINK_OK, r.ConnectStation(2));
    int h = 9, st = 0;

    // RemoveObjectByKey: 16 + key length.
    Bytes key = Cat({Le16Bytes(4), Le16Bytes(2), Bytes{0x34, 0x12}});
    ASSERT_EQ(LINK_OK,
              r.lib.RemoveObjectByKey(2, &h, reinterpret_cast<const LinkValue*>(key.data()), &st));
    // 12 bytes of length, command and handle, 4 of type and length, and 2 key bytes make 18.
    EXPECT_EQ(Cat({Le32Bytes(18), Le32Bytes(11), Le32Bytes(9), key}), r.LastRequest(2));

    // FetchByValue: the key's own length places the count.
    Bytes key3 = Cat({Le16Bytes(6), Le16Bytes(3), Bytes{'a', 'b', 'c'}});
    uint32_t objects[2] = {0x01020304, 0x05060708};
    int count = 2;
    uint8_t blockBuf[kMessageSize];
    h = 9;
    ASSERT_EQ(LINK_OK, r.lib.FetchByValue(2, &h, 0x1111, 0x2222,
                                          reinterpret_cast<const LinkValue*>(key3.data()), &count,
                                          objects, reinterpret_cast<LinkRecordBlock*>(blockBuf),
                                          &st));
    const Bytes& fb = r.LastRequest(2);
    // The key takes 4 + 3 bytes from offset 16, so the count stands at 23 and the object list at
    // 27, with no padding to an even offset. Two objects bring the total to 35.
    ASSERT_EQ(27u + 4 * 2, fb.size());
    EXPECT_EQ(35u, Le32(fb.data()));
    EXPECT_EQ(20u, Le32(fb.data() + 4));
    EXPECT_EQ(9u, Le32(fb.data() + 8));
    EXPECT_EQ(0x1111, Le16(fb.data() + 12));
    EXPECT_EQ(0x2222, Le16(fb.data() + 14));
    EXPECT_EQ(key3, Bytes(fb.begin() + 16, fb.begin() + 23));
    EXPECT_EQ(2u, Le32(fb.data() + 23));
    EXPECT_EQ(0x05060708u, Le32(fb.data() + 31));

    // SetFilter: each condition 8 + its value length.
    Bytes conds = Cat({Le16Bytes(1), Le16Bytes(3), Le16Bytes(4), Le16Bytes(2), Bytes{1, 2},
                       Le16Bytes(7), Le16Bytes(1), Le16Bytes(6), Le16Bytes(0)});
    h = 9;
    ASSERT_EQ(LINK_OK, r.lib.SetFilter(2, &h, 2,
                                       reinterpret_cast<const FilterCondition*>(conds.data()), &st));
    // The first condition takes 8 + 2 bytes and the second, with an empty value, just its 8. The
    // request has to find each next condition from the length of the one before.
    EXPECT_EQ(Cat({Le32Bytes(16 + 10 + 8), Le32Bytes(5), Le32Bytes(9), Le32Bytes(2), conds}),
              r.LastRequest(2));

    // ExecuteFunction: each value 4 + its length.
    Bytes values = Cat({Le16Bytes(3), Le16Bytes(1), Bytes{7}, Le16Bytes(5), Le16Bytes(4),
                        Le32Bytes(99)});
    h = 9;
    ASSERT_EQ(LINK_OK, r.lib.ExecuteFunction(2, &h, 2,
                                             reinterpret_cast<const LinkValue*>(values.data()), &st));
    // The values take 4 + 1 and 4 + 4 bytes, 13 in all, behind 16 bytes of length, command, handle
    // and count.
    EXPECT_EQ(Cat({Le32Bytes(16 + 13), Le32Bytes(1002), Le32Bytes(9), Le32Bytes(2), values}),
              r.LastRequest(2));

    // SetHeader, BindObject, CreateObject, FetchDist, AddObject, SetParameter.
    HeaderEntry entries[2] = {{1, 4, 2}, {2, 6, 20}};
    h = 9;
    ASSERT_EQ(LINK_OK, r.lib.SetHeader(2, &h, 2, entries, &st));
    // Each entry takes 6 bytes, so two of them end at 16 + 12 = 28. The second starts at 22, which
    // puts its length field at 26.
    EXPECT_EQ(28u, r.LastRequest(2).size());
    EXPECT_EQ(8u, Le32(r.LastRequest(2).data() + 4));
    EXPECT_EQ(20, Le16(r.LastRequest(2).data() + 26));

    uint16_t ids[3] = {5, 6, 7};
    h = 9;
    ASSERT_EQ(LINK_OK, r.lib.BindObject(2, &h, 3, ids, &st));
    EXPECT_EQ(Cat({Le32Bytes(22), Le32Bytes(13), Le32Bytes(9), Le32Bytes(3), Le16Bytes(5),
                   Le16Bytes(6), Le16Bytes(7)}),
              r.LastRequest(2));

    h = 9;
    count = 2;
    ASSERT_EQ(LINK_OK, r.lib.FetchDist(2, &h, -3, &count, objects,
                                       reinterpret_cast<LinkRecordBlock*>(blockBuf), &st));
    EXPECT_EQ(28u, r.LastRequest(2).size());
    // The distance -3 travels as its 32-bit two's complement; the object count follows at 16 and
    // the two objects from 20.
    EXPECT_EQ(0xFFFFFFFDu, Le32(r.LastRequest(2).data() + 12));
    EXPECT_EQ(2u, Le32(r.LastRequest(2).data() + 16));

    // The block's first field is its own total length, 12, and that decides how many bytes are
    // sent after the 12-byte front part.
    Bytes block = Cat({Le16Bytes(12), Le16Bytes(6), Le16Bytes(1), Le32Bytes(3), Le16Bytes(0)});
    h = 9;
    ASSERT_EQ(LINK_OK,
              r.lib.AddObject(2, &h, reinterpret_cast<const LinkRecordBlock*>(block.data()), &st));
    EXPECT_EQ(Cat({Le32Bytes(24), Le32Bytes(9), Le32Bytes(9), block}), r.LastRequest(2));
    h = 9;
    ASSERT_EQ(LINK_OK,
              r.lib.SaveChanges(2, &h, reinterpret_cast<const LinkRecordBlock*>(block.data()), &st));
    EXPECT_EQ(12u, Le32(r.LastRequest(2).data() + 4));

    Bytes value = Cat({Le16Bytes(5), Le16Bytes(4), Le32Bytes(1234)});
    ASSERT_EQ(LINK_OK,
              r.lib.SetParameter(2, 300, reinterpret_cast<const LinkValue*>(value.data()), &st));
    // A parameter request carries the parameter number where the other commands have the handle.
    EXPECT_EQ(Cat({Le32Bytes(20), Le32Bytes(2001), Le32Bytes(300), value}), r.LastRequest(2));

    h = 9;
    ASSERT_EQ(LINK_OK, r.lib.RemoveObject(2, &h, 0xCAFE, &st));
    EXPECT_EQ(Cat({Le32Bytes(16), Le32Bytes(10), Le32Bytes(9), Le32Bytes(0xCAFE)}),
              r.LastRequest(2));

    h = 0x31;
    ASSERT_EQ(LINK_OK, r.lib.OpenFunction(2, 42, &h, &st));
    // The function number comes first, then the caller's handle, which is sent although the answer
    // is going to replace it.
    EXPECT_EQ(Cat({Le32Bytes(16), Le32Bytes(1000), Le32Bytes(42), Le32Bytes(0x31)}),
              r.LastRequest(2));
}

// Requests have to fit 1500 bytes. Longer ones, and a negative count, are refused before anything
// reaches the line, and the caller's count stays as it was.
TEST(LinkLibrary, RequestThatWouldNotFitIsRefusedUnsent)
{
    Rig r;
    ASSERT_EQ(LINK_OK, r.ConnectStation(2));
    size_t requests = r.line.Station(2).requests.size();
    int h = 1, st = 0;
    std::vector<uint32_t> many(400);
    int count = 400;  // 16 + 1600 bytes
    EXPECT_EQ(LINK_FAILURE, r.lib.CreateObject(2, &h, &count, many.data(), &st));
    EXPECT_EQ(400, count);
    // 12 bytes in front, 4 of type and length and 1490 of data make 1506, just 6 too many.
    Bytes value = Cat({Le16Bytes(7), Le16Bytes(1490), Bytes(1490, 1)});
    EXPECT_EQ(LINK_FAILURE,
              r.lib.SetParameter(2, 1, reinterpret_cast<const LinkValue*>(value.data()), &st));
    count = -1;
    EXPECT_EQ(LINK_FAILURE, r.lib.CreateObject(2, &h, &count, many.data(), &st));
    EXPECT_EQ(requests, r.line.Station(2).requests.size());
    // Exactly 1500 bytes go out.
    Bytes fits = Cat({Le16Bytes(7), Le16Bytes(1484), Bytes(1484, 1)});
    // 12 + 4 + 1484 is exactly 1500, so the limit itself is allowed.
    EXPECT_EQ(LINK_OK, r.lib.SetParameter(2, 1, reinterpret_cast<const LinkValue*>(fits.data()), &st));
    EXPECT_EQ(1500u, r.LastRequest(2).size());
}

// ---------------------------------------------------------- answers back --

TEST(LinkLibrary, FieldsCopiedBackAlwaysOrOnlyOnSuccess)
{
    Rig r;
    ASSERT_EQ(LINK_OK, r.ConnectStation(2));
    SecondaryStation& s = r.line.Station(2);
    uint32_t status = 12290;
    // The handler holds a reference to status, so assigning to the variable later changes the
    // following answers.
    s.handler = [&](const Bytes&) {
        return Answer(0x4444, status, Cat({Le32Bytes(3), Le32Bytes(10), Le32Bytes(11),
                                           Le32Bytes(12)}));
    };
    // "Always" fields.
    int h = 1, n = -1, st = 0;
    // Although the register reports an error, the call returns LINK_OK: the return value tells
    // whether an answer was taken, the status what the register said.
    ASSERT_EQ(LINK_OK, r.lib.GetCount(2, &h, &n, &st));
    EXPECT_EQ(12290, st);
    EXPECT_EQ(0x4444, h);
    EXPECT_EQ(3, n);
    h = 1, n = -1;
    ASSERT_EQ(LINK_OK, r.lib.QueryExecute(2, &h, &n, &st));
    EXPECT_EQ(3, n);
    h = 1, n = -1;
    ASSERT_EQ(LINK_OK, r.lib.GetRespCount(2, &h, &n, &st));
    EXPECT_EQ(3, n);
    h = 1;
    ASSERT_EQ(LINK_OK, r.lib.CloseSet(2, &h, &st));
    EXPECT_EQ(0x4444, h);
    h = 1;
    ASSERT_EQ(LINK_OK, r.lib.OpenFunction(2, 5, &h, &st));
    // The handle comes from the first payload word, 3, and not from the header's 0x4444.
    EXPECT_EQ(3, h);

    // Only on success: CreateObject with a nonzero status leaves count and list.
    uint32_t list[3] = {7, 8, 9};
    // A count of 3 gives room for three handles; the answer fills it exactly once the status is 0.
    h = 1, n = 3;
    ASSERT_EQ(LINK_OK, r.lib.CreateObject(2, &h, &n, list, &st));
    EXPECT_EQ(12290, st);
    // Even the handle from the header is left alone here, unlike in GetCount.
    EXPECT_EQ(1, h);
    EXPECT_EQ(3, n);
    EXPECT_EQ(7u, list[0]);

    status = 0;
    // The same payload is now copied in full: handle, count and the three object handles.
    ASSERT_EQ(LINK_OK, r.lib.CreateObject(2, &h, &n, list, &st));
    EXPECT_EQ(0, st);
    EXPECT_EQ(0x4444, h);
    EXPECT_EQ(3, n);
    EXPECT_EQ((std::vector<uint32_t>{10, 11, 12}), std::vector<uint32_t>(list, list + 3));
}

// The register may answer an error with the 16-byte header alone: the status
// arrives, and the fields sent whatever the status keep the caller's values.
TEST(LinkLibrary, BareErrorAnswerDeliversTheStatusAndLeavesTheAlwaysFields)
{
    Rig r;
    ASSERT_EQ(LINK_OK, r.ConnectStation(2));
    r.line.Station(2).handler = [](const Bytes&) { return Answer(0x4444, 12302); };
    struct Case {
        const char* name;
        std::function<int(CLinkLibrary&, int* handle, int* field, int* status)> call;
        // 1 means the caller's own value has to survive, because OpenSet and OpenFunction take the
        // handle from the payload, which this answer does not have.
        int handleAfter;  // the header's handle where the export copies it
    };
    const Case cases[] = {
        {"OpenSet", [](CLinkLibrary& l, int* h, int*, int* st) {
             return l.OpenSet(2, 6, "", "", h, st); }, 1},
        {"GetCount", [](CLinkLibrary& l, int* h, int* n, int* st) {
             return l.GetCount(2, h, n, st); }, 0x4444},
        {"OpenFunction", [](CLinkLibrary& l, int* h, int*, int* st) {
             return l.OpenFunction(2, 3, h, st); }, 1},
        {"QueryExecute", [](CLinkLibrary& l, int* h, int* n, int* st) {
             return l.QueryExecute(2, h, n, st); }, 0x4444},
        {"GetRespCount", [](CLinkLibrary& l, int* h, int* n, int* st) {
             return l.GetRespCount(2, h, n, st); }, 0x4444},
    };
    for (const Case& c : cases) {
        // Three different start values, so that each field shows by itself whether it was written.
        int h = 1, n = 77, st = -1;
        ASSERT_EQ(LINK_OK, c.call(r.lib, &h, &n, &st)) << c.name;
        EXPECT_EQ(12302, st) << c.name;
        EXPECT_EQ(c.handleAfter, h) << c.name;
        EXPECT_EQ(77, n) << c.name;
    }

    // Connect: the texts stay as the caller gave them; the station stays.
    r.line.Station(3).handler = [](const Bytes&) { return Answer(0, 12301); };
    char t1[20] = "ident", t2[20] = "name";
    int st = -1;
    // The register refused, but it did answer, so the station enters the table and the call
    // succeeds.
    ASSERT_EQ(LINK_OK, r.lib.Connect(3, t1, t2, &st));
    EXPECT_EQ(12301, st);
    EXPECT_STREQ("ident", t1);
    EXPECT_STREQ("name", t2);
    EXPECT_EQ(1, r.lib.FindStation(3));

    // Success without the field is still refused.
    r.line.Station(2).handler = [](const Bytes&) { return Answer(0x4444, 0); };
    int h = 1, n = 77;
    st = -1;
    // With status 0 the count is required. The whole answer is refused and not even the status is
    // copied.
    EXPECT_EQ(LINK_FAILURE, r.lib.GetCount(2, &h, &n, &st));
    EXPECT_EQ(-1, st);
}

// Every answer here claims more than it holds or more than the caller has room for. Such an answer
// has to be checked in full before the first byte is copied, which the start values of h, n, st,
// the list and the buffer make visible.
TEST(LinkLibrary, AnswersThatDoNotFitAreRefusedAndTouchNothing)
{
    Rig r;
    ASSERT_EQ(LINK_OK, r.ConnectStation(2));
    SecondaryStation& s = r.line.Station(2);
    Bytes answer;
    s.handler = [&](const Bytes&) { return answer; };
    int h = 1, n = 2, st = 99;
    uint32_t list[2] = {5, 6};

    // More object handles than the caller gave room for.
    answer = Answer(3, 0, Cat({Le32Bytes(3), Le32Bytes(1), Le32Bytes(2), Le32Bytes(3)}));
    // The answer is consistent in itself but brings three handles, while n allows for two.
    EXPECT_EQ(LINK_FAILURE, r.lib.CreateObject(2, &h, &n, list, &st));
    EXPECT_EQ(1, h);
    EXPECT_EQ(2, n);
    EXPECT_EQ(99, st);
    EXPECT_EQ(5u, list[0]);

    // A count beyond the bytes received.
    answer = Answer(3, 0, Cat({Le32Bytes(2), Le32Bytes(1)}));
    // The count says 2 and only one handle follows.
    EXPECT_EQ(LINK_FAILURE, r.lib.ReleaseObject(2, &h, &n, list, &st));
    EXPECT_EQ(99, st);

    // Header entries beyond the answer.
    HeaderEntry entries[250];
    answer = Answer(3, 0, Cat({Le32Bytes(5), Bytes(6 * 4, 1)}));
    // Five entries need 30 bytes and only 24 are there.
    EXPECT_EQ(LINK_FAILURE, r.lib.FetchHeader(2, &h, &n, entries, &st));

    // A block whose total length reaches beyond the answer.
    uint8_t blockBuf[kMessageSize];
    auto* block = reinterpret_cast<LinkRecordBlock*>(blockBuf);
    std::memset(blockBuf, 0xEE, sizeof blockBuf);
    answer = Answer(3, 0, Cat({Le32Bytes(1), Le16Bytes(300), Le16Bytes(10), Le16Bytes(1),
                               Bytes(100, 1)}));
    n = 1;
    // The block claims 300 bytes and has 106. The 0xEE filling shows that not even the part that
    // did arrive was copied.
    EXPECT_EQ(LINK_FAILURE, r.lib.FetchFirst(2, &h, &n, list, block, &st));
    EXPECT_EQ(0xEE, blockBuf[0]);

    // A value list beyond the answer.
    answer = Answer(3, 0, Cat({Le32Bytes(2), Le16Bytes(3), Le16Bytes(2), Bytes{1, 2},
                               Le16Bytes(3), Le16Bytes(50), Bytes{1, 2}}));
    // The first value is complete and only the second claims 50 bytes with 2 present. Copying
    // value by value while checking would already have overwritten the buffer.
    EXPECT_EQ(LINK_FAILURE,
              r.lib.GetExecuteResult(2, &h, &n, reinterpret_cast<LinkValue*>(blockBuf), &st));
    EXPECT_EQ(0xEE, blockBuf[0]);

    // A parameter value beyond the answer.
    answer = Answer(3, 0, Cat({Le16Bytes(3), Le16Bytes(10), Bytes{1, 2}}));
    EXPECT_EQ(LINK_FAILURE, r.lib.GetParameter(2, 1, reinterpret_cast<LinkValue*>(blockBuf), &st));
    EXPECT_EQ(0xEE, blockBuf[0]);

    // An answer shorter than its header, and one whose length field says so.
    answer = Bytes{12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(LINK_FAILURE, r.lib.CloseSet(2, &h, &st));
    answer = Answer(3, 0, Le32Bytes(7));
    // All 20 bytes arrive, but the length field now says 8, less than the header, so the field has
    // to be checked as well as the byte count.
    PutLe32(answer, 0, 8);
    EXPECT_EQ(LINK_FAILURE, r.lib.CloseSet(2, &h, &st));
    // The "always" count missing.
    answer = Answer(3, 0);
    EXPECT_EQ(LINK_FAILURE, r.lib.GetCount(2, &h, &n, &st));
    EXPECT_EQ(99, st);
    EXPECT_EQ(1, h);

    // A nonzero status with nothing behind it is fine where nothing else is read.
    answer = Answer(3, 12301);
    n = 2;
    // FetchFirst reads the count and the block only after a status of 0, so the bare header is
    // enough here.
    EXPECT_EQ(LINK_OK, r.lib.FetchFirst(2, &h, &n, list, block, &st));
    EXPECT_EQ(12301, st);

    // An answer announcing more than 1500 bytes is never taken; the register
    // keeps offering it, so this is the last request on this station.
    answer = Answer(3, 0, Cat({Le32Bytes(251), Bytes(6 * 251, 1)}));
    n = 0;
    st = 99;
    // 16 header bytes, 4 of count and 251 entries of 6 make 1526, above the limit of 1500.
    EXPECT_EQ(LINK_FAILURE, r.lib.FetchHeader(2, &h, &n, entries, &st));
    EXPECT_EQ(99, st);
    // The oversized message is dropped while it comes in and leaves no partial data in the
    // station's buffer.
    EXPECT_EQ(0u, r.lib.StationAt(0)->ReceivedLength());
}

TEST(LinkLibrary, ListsAndBlocksCopiedBackAsLongAsTheySay)
{
    Rig r;
    ASSERT_EQ(LINK_OK, r.ConnectStation(2));
    SecondaryStation& s = r.line.Station(2);
    Bytes answer;
    s.handler = [&](const Bytes&) { return answer; };
    int h = 1, n = 0, st = -1;

    Bytes block = Cat({Le16Bytes(14), Le16Bytes(8), Le16Bytes(1), Le32Bytes(77), Le16Bytes(0),
                       Le16Bytes(0xBEEF)});
    // The 20 bytes behind the block belong to the answer but not to the block, whose own length
    // says 14.
    answer = Answer(0x66, 0, Cat({Le32Bytes(1), block, Bytes(20, 0xCC)}));
    uint8_t blockBuf[kMessageSize];
    std::memset(blockBuf, 0xEE, sizeof blockBuf);
    uint32_t objects[1] = {77};
    n = 1;
    ASSERT_EQ(LINK_OK, r.lib.FetchNext(2, &h, &n, objects,
                                       reinterpret_cast<LinkRecordBlock*>(blockBuf), &st));
    EXPECT_EQ(0, st);
    EXPECT_EQ(0x66, h);
    EXPECT_EQ(1, n);
    EXPECT_EQ(block, Bytes(blockBuf, blockBuf + 14));
    // The first byte behind the block is untouched, so the copy went by the block's length and not
    // by the size of the answer.
    EXPECT_EQ(0xEE, blockBuf[14]);

    Bytes headers = Cat({Le16Bytes(1), Le16Bytes(4), Le16Bytes(2), Le16Bytes(2), Le16Bytes(6),
                         Le16Bytes(20)});
    answer = Answer(0x66, 0, Cat({Le32Bytes(2), headers}));
    HeaderEntry entries[250];
    h = 1;
    // n still holds 1 from the call before, yet two entries are copied: here the count is no limit
    // for the answer, and the caller has to provide enough room.
    ASSERT_EQ(LINK_OK, r.lib.FetchHeader(2, &h, &n, entries, &st));
    EXPECT_EQ(2, n);
    EXPECT_EQ(6, entries[1].type);
    EXPECT_EQ(20, entries[1].length);

    Bytes values = Cat({Le16Bytes(4), Le16Bytes(2), Le16Bytes(0), Le16Bytes(6), Le16Bytes(3),
                        Bytes{'a', 'b', 'c'}});
    answer = Answer(0x66, 0, Cat({Le32Bytes(2), values}));
    std::memset(blockBuf, 0xEE, sizeof blockBuf);
    // Two values of 4 + 2 and 4 + 3 bytes are copied packed as they came, 13 in all. A reader has
    // to step from one to the next by its length.
    ASSERT_EQ(LINK_OK, r.lib.GetExecuteResult(2, &h, &n, reinterpret_cast<LinkValue*>(blockBuf),
                                              &st));
    EXPECT_EQ(2, n);
    EXPECT_EQ(values, Bytes(blockBuf, blockBuf + values.size()));
    EXPECT_EQ(0xEE, blockBuf[values.size()]);

    Bytes value = Cat({Le16Bytes(6), Le16Bytes(5), Bytes{'h', 'e', 'l', 'l', 'o'}});
    answer = Answer(0x66, 0, value);
    ASSERT_EQ(LINK_OK, r.lib.GetParameter(2, 3, reinterpret_cast<LinkValue*>(blockBuf), &st));
    EXPECT_EQ(value, Bytes(blockBuf, blockBuf + value.size()));
    // The request is length, command and parameter number, without a handle.
    EXPECT_EQ(Cat({Le32Bytes(12), Le32Bytes(2000), Le32Bytes(3)}), r.LastRequest(2));
}

// ------------------------------------------------------------ transaction --

TEST(LinkLibrary, LateAnswerIsNeverTakenForTheNextRequest)
{
    Rig r;
    ASSERT_EQ(LINK_OK, r.ConnectStation(2));
    SecondaryStation& s = r.line.Station(2);
    uint32_t next = 100;
    // Each answer carries its own running number as the handle, so the handle tells which request
    // it belongs to.
    s.handler = [&](const Bytes&) { return Answer(next++, 0, Le32Bytes(0)); };
    r.lib.SetWaitLimit(200);  // 20 polls
    // 30 polls exceed the 20 of the wait limit, so the first call gives up before its answer
    // comes.
    s.answerDelayPolls = 30;
    int h = 1, n = 0, st = 0;
    EXPECT_EQ(LINK_FAILURE, r.lib.GetCount(2, &h, &n, &st));
    EXPECT_EQ(1, h);
    s.answerDelayPolls = 0;
    // The answer to the first request (handle 100) arrives during this one.
    h = 1;
    ASSERT_EQ(LINK_OK, r.lib.GetCount(2, &h, &n, &st));
    // 101 is the second request's answer. Getting 100 would mean that the abandoned answer had
    // been taken.
    EXPECT_EQ(101, h);
    h = 1;
    ASSERT_EQ(LINK_OK, r.lib.GetCount(2, &h, &n, &st));
    EXPECT_EQ(102, h);
}

TEST(LinkLibrary, LateAnswerCompleteBeforeTheNextRequestIsDropped)
{
    Rig r;
    ASSERT_EQ(LINK_OK, r.ConnectStation(2));
    SecondaryStation& s = r.line.Station(2);
    uint32_t next = 100;
    s.handler = [&](const Bytes&) { return Answer(next++, 0, Le32Bytes(0)); };
    r.lib.SetWaitLimit(200);
    // 25 polls are just more than the 20 waited, so the answer is finished by the extra poll
    // passes and not by a later request.
    s.answerDelayPolls = 25;
    int h = 1, n = 0, st = 0;
    EXPECT_EQ(LINK_FAILURE, r.lib.GetCount(2, &h, &n, &st));
    for (int i = 0; i < 20; ++i)
        r.lib.PollPass();  // the late answer comes in and waits
    // Makes sure of the situation under test: a complete answer that nobody waits for lies in the
    // station when the next request begins.
    ASSERT_TRUE(r.lib.StationAt(0)->IsAnswerComplete());
    s.answerDelayPolls = 0;
    h = 1;
    ASSERT_EQ(LINK_OK, r.lib.GetCount(2, &h, &n, &st));
    EXPECT_EQ(101, h);
}

// A register that takes a new request while the answer to an abandoned one is
// still queued, under waits so short that many requests are abandoned: every
// answer taken is the answer to its own request.
TEST(LinkLibrary, ShortWaitsNeverTakeAnotherRequestsAnswer)
{
    Rig r;
    ASSERT_EQ(LINK_OK, r.ConnectStation(2));
    SecondaryStation& s = r.line.Station(2);
    // The answer repeats the request's handle and derives the count from it, so both fields show
    // whose answer it is.
    s.handler = [](const Bytes& request) {
        uint32_t h = Le32(request.data() + 8);
        return Answer(h, 0, Le32Bytes(h + 1000));
    };
    int taken = 0, failed = 0;
    for (int i = 0; i < 400; ++i) {
        // The limits run through 1 to 5 polls and the delays through 0 to 5. The two cycles have
        // different lengths, so every combination comes up within 30 calls.
        r.lib.SetWaitLimit(static_cast<uint32_t>(10 + 10 * (i % 5)));  // 1 to 5 polls
        s.answerDelayPolls = (i * 7) % 6;
        int h = 5000 + i, n = -1, st = -1;
        if (r.lib.GetCount(2, &h, &n, &st) == LINK_OK) {
            ++taken;
            EXPECT_EQ(5000 + i, h) << "call " << i;
            EXPECT_EQ(6000 + i, n) << "call " << i;
        } else {
            ++failed;
        }
    }
    // Both roads were taken.
    EXPECT_GT(taken, 20);
    EXPECT_GT(failed, 20);
}

// Giving up on a request does not take it back: its remaining segments go out before the next
// request, so the register never sees half a message followed by a new one.
TEST(LinkLibrary, RequestStillBeingSentIsFinishedFirst)
{
    Rig r;
    ASSERT_EQ(LINK_OK, r.ConnectStation(2));
    SecondaryStation& s = r.line.Station(2);
    r.lib.SetWaitLimit(20);  // 2 polls: not enough for 6 segments
    // 12 + 4 + 1400 bytes make 1416, which takes six segments of up to 250 bytes.
    Bytes value = Cat({Le16Bytes(7), Le16Bytes(1400), Bytes(1400, 3)});
    int st = 0;
    EXPECT_EQ(LINK_FAILURE,
              r.lib.SetParameter(2, 1, reinterpret_cast<const LinkValue*>(value.data()), &st));
    ASSERT_TRUE(r.lib.StationAt(0)->IsSendPending());
    r.lib.SetWaitLimit(5000);
    int h = 1, n = 0;
    ASSERT_EQ(LINK_OK, r.lib.GetCount(2, &h, &n, &st));
    // Connect, the abandoned SetParameter and GetCount. The register received the second one
    // whole, so it may have acted on it although the caller was told of a failure.
    ASSERT_EQ(3u, s.requests.size());
    EXPECT_EQ(1416u, s.requests[1].size());
    EXPECT_EQ(12u, s.requests[2].size());
}

// The runtime's wait calls back into the library, as a caller could whose code runs during the
// wait. Each inner call has to be refused at once, and the outer request has to finish as if
// nothing had happened.
TEST(LinkLibrary, SecondExportDuringAWaitIsRefused)
{
    Rig r;
    ASSERT_EQ(LINK_OK, r.ConnectStation(2));
    int inner = -1, innerRelease = -1, innerCreate = -1, innerDial = -1;
    bool once = false;
    r.runtime.duringWait = [&] {
        if (once)
            return;
        // Set before the inner calls, so they are made in the first wait only and cannot nest.
        once = true;
        int h = 5, n = 0, st = 0;
        inner = r.lib.GetCount(2, &h, &n, &st);
        innerRelease = r.lib.ReleaseComm();
        innerCreate = r.lib.CreateComm(3, 9600);
        innerDial = r.lib.DialUp("1");
    };
    int h = 1, n = 0, st = 0;
    ASSERT_EQ(LINK_OK, r.lib.GetCount(2, &h, &n, &st));
    EXPECT_EQ(LINK_FAILURE, inner);
    EXPECT_EQ(LINK_FAILURE, innerRelease);
    EXPECT_EQ(LINK_FAILURE, innerCreate);
    EXPECT_EQ(1, innerDial);
    // The inner release did not take the line away from the request still waiting on it.
    EXPECT_TRUE(r.lib.IsCreated());
    EXPECT_TRUE(r.line.dialled.empty());
    EXPECT_EQ(2u, r.line.Station(2).requests.size());  // Connect and this one only
}

TEST(LinkLibrary, LargeRequestAndAnswerRoundTrip)
{
    Rig r;
    ASSERT_EQ(LINK_OK, r.ConnectStation(2));
    SecondaryStation& s = r.line.Station(2);
    Bytes stored;
    // The handler keeps the value as sent, from offset 12 on, and returns it as the payload of
    // both answers; SetParameter does not look at it.
    s.handler = [&](const Bytes& req) {
        if (Le32(req.data() + 4) == kCmdSetParameter)
            stored.assign(req.begin() + 12, req.end());
        return Answer(0, 0, stored);
    };
    Bytes value(4 + 1470);
    // The pattern repeats every 256 bytes, not every 250, so a lost, doubled or swapped segment
    // would change the result.
    for (size_t i = 0; i < value.size(); ++i)
        value[i] = uint8_t(i * 31);
    // The first four bytes become type 7 and length 1470, which is 0x05BE and therefore stored as
    // BE 05. Without this the length would be an accident of the pattern.
    value[0] = 7, value[1] = 0, value[2] = uint8_t(1470 & 0xFF), value[3] = uint8_t(1470 >> 8);
    int st = -1;
    ASSERT_EQ(LINK_OK,
              r.lib.SetParameter(2, 9, reinterpret_cast<const LinkValue*>(value.data()), &st));
    EXPECT_EQ(1486u, r.LastRequest(2).size());
    uint8_t out[kMessageSize] = {};
    ASSERT_EQ(LINK_OK, r.lib.GetParameter(2, 9, reinterpret_cast<LinkValue*>(out), &st));
    EXPECT_EQ(0, st);
    EXPECT_EQ(value, Bytes(out, out + value.size()));
}
