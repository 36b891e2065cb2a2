// portavo.dll under Wine against the simulated register through the harness.
// Each suite runs against a simulator started with its own options (see
// CMakeLists.txt); CASMIRA_E2E_PORT names the COM port it serves.
#include <algorithm>

#include "E2eSupport.h"

using namespace e2e;

namespace {

// Copies n raw bytes into a vector, so a whole value compares in one expectation and a mismatch
// prints its bytes. p must point to at least n readable bytes.
std::vector<uint8_t> Bytes(const void* p, size_t n)
{
    const uint8_t* b = static_cast<const uint8_t*>(p);
    return std::vector<uint8_t>(b, b + n);
}

// ---- every export against a well-behaved register ----

TEST(Exports, LineExportsAndTheirRefusals)
{
    int st = 0, h = 0;
    // The calls walk through the line's states in order: no line, a line without a station,
    // released. Each expected code depends on the state left by the calls before it, so OpenSet
    // gives LINK_NOT_CREATED here and LINK_NO_STATION further down.
    EXPECT_EQ(OpenSet(2, 0, "", "", &h, &st), LINK_NOT_CREATED) << "before CreateComm";
    EXPECT_EQ(ReleaseComm(), LINK_NOT_CREATED);
    // A refused speed must leave no line behind; otherwise the 9600 call that follows would fail
    // as a second creation.
    EXPECT_EQ(CreateComm(Port(), 57600), LINK_CREATE_FAILED) << "a refused speed";
    ASSERT_EQ(CreateComm(Port(), 9600), LINK_OK);
    EXPECT_EQ(CreateComm(Port(), 9600), LINK_CREATE_FAILED) << "the line exists";
    EXPECT_EQ(OpenSet(2, 0, "", "", &h, &st), LINK_NO_STATION) << "no Connect yet";
    char version[8] = {0};
    PortavoGetVersion(version);
    EXPECT_STREQ(version, "3.02");
    // The release gives the line up for later tests too: while a line exists, CreateComm answers
    // LINK_CREATE_FAILED.
    EXPECT_EQ(ReleaseComm(), LINK_OK);
    EXPECT_EQ(ReleaseComm(), LINK_NOT_CREATED);
}

TEST(Exports, ConnectExchangesTextsAndTheOlderNamesWork)
{
    ASSERT_EQ(CreateComm(Port(), 38400), LINK_OK);
    char t1[20];
    char t2[20];
    std::memcpy(t1, "NV900RK 4.00 00ABCDE", 20);  // 20 characters, no terminator
    std::memset(t2, 0, sizeof t2);
    std::memcpy(t2, "SHOP", 4);
    int st = -1;
    ASSERT_EQ(Connect(2, t1, t2, &st), LINK_OK);
    EXPECT_EQ(st, 0);
    // t1 has no terminator, so the string is built by length. Only the first 15 characters are
    // compared; the last five are left open.
    EXPECT_EQ(std::string(t1, 15), "NV900RK 4.00 00");
    EXPECT_STREQ(t2, "SHOP");
    EXPECT_EQ(Disconnect(2, &st), LINK_OK);
    EXPECT_EQ(st, 0);
    char e1[20] = {0}, e2[20] = "X";
    // Two results are kept apart: the return value tells how the link did, st carries the
    // register's own code. A refusal by the register therefore comes with LINK_OK.
    ASSERT_EQ(Connect_FOX(2, e1, e2, &st), LINK_OK);
    EXPECT_EQ(st, 12323) << "an empty identification is refused";
    EXPECT_EQ(Disconnect_FOX(2, &st), LINK_OK);
    EXPECT_EQ(st, 12300) << "not logged in";
    // The refused Connect_FOX still left a station on the line, which is why Disconnect_FOX
    // reached the register. That Disconnect_FOX removed it, so now the library itself answers.
    EXPECT_EQ(Disconnect(2, &st), LINK_NO_STATION);
    EXPECT_EQ(ReleaseComm(), LINK_OK);
}

TEST(Exports, RecordSetRoundTripWithEveryFetch)
{
    Session s;
    ASSERT_TRUE(s.ok());
    TransmitPlus(2, 1, 30);
    std::vector<Plu> got = ReceivePlus(2, 5, 24);
    // Both ends of the range count: keys 5 to 24 are 24 - 5 + 1 = 20 records.
    ASSERT_EQ(got.size(), 20u);
    // The expected record is computed from its key: i = 0 gives key 5, text "E2E5" and 500; i = 19
    // gives key 24, "E2E24" and 2400.
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], (Plu{static_cast<uint32_t>(5 + i), "E2E" + std::to_string(5 + i), (5 + i) * 100ull}));

    Handle h = OpenPluSet(2, 0x7103);
    int st = -1, n = -1;
    uint16_t ids[1] = {0};
    ASSERT_EQ(BindObject(2, h.arg(), 1, ids, &st), LINK_OK);
    int count = 1;
    uint32_t obj[1] = {1};
    ASSERT_EQ(CreateObject_FOX(2, h.arg(), &count, obj, &st), LINK_OK);
    ASSERT_EQ(st, 0);
    std::vector<uint8_t> block(LINK_MESSAGE_SIZE);
    auto* blk = reinterpret_cast<LinkRecordBlock*>(block.data());
    // Reads the first record's key, four bytes at offset 12 of the block. The block is captured by
    // reference, so each call sees what the latest fetch wrote.
    auto firstKey = [&]() { return Get32(&block[12]); };
    int c = 1;
    ASSERT_EQ(FetchLast(2, h.arg(), &c, obj, blk, &st), LINK_OK);
    EXPECT_EQ(firstKey(), 900002u) << "the seeded records sort last";
    ASSERT_EQ(FetchPrev(2, h.arg(), &c, obj, blk, &st), LINK_OK);
    EXPECT_EQ(firstKey(), 900001u);
    // The fetches move a shared position, so their order matters. The set holds 1 to 30, 900001
    // and 900002; two steps back from 900001 pass 30 and land on 29.
    ASSERT_EQ(FetchDist(2, h.arg(), -2, &c, obj, blk, &st), LINK_OK);
    EXPECT_EQ(firstKey(), 29u);
    Buf key;
    // The key's four bytes are in little-endian order, lowest first, so this is 10.
    key.value(5, {10, 0, 0, 0});
    ASSERT_EQ(FetchByValue(2, h.arg(), 0, 0, key.as<LinkValue>(), &c, obj, blk, &st), LINK_OK);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(firstKey(), 10u);
    EXPECT_TRUE(h.echoed());

    // Adding, removing by value and by key (an absent key is no error).
    std::vector<HeaderEntry> hdr = PluHeader();
    ASSERT_EQ(SetHeader(2, h.arg(), static_cast<int>(hdr.size()), hdr.data(), &st), LINK_OK);
    // Key 31 is free because only 1 to 30 were sent. The first add succeeds, and the same block
    // added again meets the record now there.
    Buf add = PluBlock(obj[0], 31, "ADDED", 1);
    ASSERT_EQ(AddObject(2, h.arg(), add.as<LinkRecordBlock>(), &st), LINK_OK);
    EXPECT_EQ(st, 0);
    ASSERT_EQ(AddObject_FOX(2, h.arg(), add.as<LinkRecordBlock>(), &st), LINK_OK);
    EXPECT_EQ(st, 12297) << "AddObject does not replace";
    // Keys 1, 2 and 3 go, one through each way of removing; all three were sent above, so each
    // call takes out a real record.
    ASSERT_EQ(RemoveObject(2, h.arg(), 1, &st), LINK_OK);
    ASSERT_EQ(RemoveObject_FOX(2, h.arg(), 2, &st), LINK_OK);
    Buf k3;
    k3.value(5, {3, 0, 0, 0});
    ASSERT_EQ(RemoveObjectByKey(2, h.arg(), k3.as<LinkValue>(), &st), LINK_OK);
    EXPECT_EQ(st, 0);
    Buf absent;
    // The bytes 40 42 0F 00 make 0x000F4240 = 1000000, above the highest seeded key 900002, so no
    // record has it.
    absent.value(5, {0x40, 0x42, 0x0F, 0});
    ASSERT_EQ(RemoveObjectByKey(2, h.arg(), absent.as<LinkValue>(), &st), LINK_OK);
    EXPECT_EQ(st, 0);
    // The count also shows that the refused second add and the removal of the absent key changed
    // nothing.
    ASSERT_EQ(GetCount(2, h.arg(), &n, &st), LINK_OK);
    EXPECT_EQ(n, 30) << "30 sent + 2 seeded + 1 added - 3 removed";
    // Releasing the object does not end the set: its handle still serves ClearSet, GetCount and
    // CloseSet below.
    ASSERT_EQ(ReleaseObject(2, h.arg(), &count, obj, &st), LINK_OK);

    // Clearing the set; GetCount then answers 0.
    ASSERT_EQ(ClearSet(2, h.arg(), &st), LINK_OK);
    ASSERT_EQ(GetCount(2, h.arg(), &n, &st), LINK_OK);
    EXPECT_EQ(n, 0);
    ASSERT_EQ(CloseSet(2, h.arg(), &st), LINK_OK);
    EXPECT_TRUE(h.echoed());
}

TEST(Exports, FunctionRunsAndReportsItsResult)
{
    Session s;
    ASSERT_TRUE(s.ok());
    Handle f;
    f.cookie = 0x3535;
    // OpenFunction gets the address of f.reg and returns the handle there, so the field is set
    // back to the cookie before every open in this test.
    f.reg = f.cookie;
    int st = -1;
    ASSERT_EQ(OpenFunction(2, 35, &f.reg, &st), LINK_OK);
    ASSERT_EQ(st, 0);
    Buf args;
    // The calls chain four values into one buffer; the count given to ExecuteFunction must match
    // them.
    args.value(6, {'2', '9', '0', '2', '2', '4'}).value(6, {'2', '3', '5', '9', '0', '1'}).value(3, {3}).value(3, {0});
    ASSERT_EQ(ExecuteFunction(2, f.arg(), 4, args.as<LinkValue>(), &st), LINK_OK);
    ASSERT_EQ(st, 0);
    int state = 0;
    ASSERT_EQ(QueryExecute(2, f.arg(), &state, &st), LINK_OK);
    EXPECT_EQ(state, 3);
    int n = 0;
    ASSERT_EQ(GetRespCount(2, f.arg(), &n, &st), LINK_OK);
    EXPECT_EQ(n, 1);
    std::vector<uint8_t> values(LINK_MESSAGE_SIZE);
    ASSERT_EQ(GetExecuteResult(2, f.arg(), &n, reinterpret_cast<LinkValue*>(values.data()), &st), LINK_OK);
    ASSERT_EQ(n, 1);
    // A value is a 16-bit type, a 16-bit length and the data, low byte first: type 4, length 2,
    // data 0.
    EXPECT_EQ(Bytes(values.data(), 6), (std::vector<uint8_t>{4, 0, 2, 0, 0, 0}));
    EXPECT_TRUE(f.echoed());
    ASSERT_EQ(CloseFunction(2, f.arg(), &st), LINK_OK);
    EXPECT_EQ(st, 0);
    // The financial report: 106 values in one answer of several segments.
    f.reg = f.cookie;
    ASSERT_EQ(OpenFunction(2, 12, &f.reg, &st), LINK_OK);
    Buf req;
    req.value(3, {0}).value(3, {0});
    ASSERT_EQ(ExecuteFunction(2, f.arg(), 2, req.as<LinkValue>(), &st), LINK_OK);
    ASSERT_EQ(QueryExecute(2, f.arg(), &state, &st), LINK_OK);
    // n goes in as 1, left from the result above, and must come back as 106.
    ASSERT_EQ(GetExecuteResult(2, f.arg(), &n, reinterpret_cast<LinkValue*>(values.data()), &st), LINK_OK);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(n, 106);
    ASSERT_EQ(CloseFunction(2, f.arg(), &st), LINK_OK);
    // An unknown function is the register's refusal.
    f.reg = f.cookie;
    ASSERT_EQ(OpenFunction(2, 99, &f.reg, &st), LINK_OK);
    EXPECT_EQ(st, 12313);
}

TEST(Exports, ParametersAndWhatReachedTheRegister)
{
    {
        // The inner block ends the session before the dump is read. Reading it inside the block
        // would come before the Disconnect that makes the simulator write.
        Session s;
        ASSERT_TRUE(s.ok());
        // The 0xEE filling makes bytes the call did not write stand out in the comparison.
        std::vector<uint8_t> v(LINK_MESSAGE_SIZE, 0xEE);
        int st = -1;
        ASSERT_EQ(GetParameter(2, 151, reinterpret_cast<LinkValue*>(v.data()), &st), LINK_OK);
        EXPECT_EQ(st, 0);
        // Type 2, length 2, then E8 03, which is 0x03E8 = 1000.
        EXPECT_EQ(Bytes(v.data(), 6), (std::vector<uint8_t>{2, 0, 2, 0, 0xE8, 0x03})) << "seeded 1000";
        ASSERT_EQ(GetParameter(2, 777, reinterpret_cast<LinkValue*>(v.data()), &st), LINK_OK);
        EXPECT_EQ(st, 0);
        // The buffer still began with 2, 0, 2, 0 from parameter 151, so four zeros prove that the
        // call wrote an empty value.
        EXPECT_EQ(Bytes(v.data(), 4), (std::vector<uint8_t>{0, 0, 0, 0})) << "unset: empty value";
        Buf p;
        std::vector<uint8_t> text(33, 0);   // identification number 1: a text of 33
        std::copy_n("NEW", 3, text.begin());
        p.value(6, text);
        ASSERT_EQ(SetParameter(2, 201, p.as<LinkValue>(), &st), LINK_OK);
        EXPECT_EQ(st, 0);
    }
    // The simulator wrote its contents at the Disconnect.
    std::string dump = Dump();
    // The dump line gives id 201, type 6 and the full length 33, but the text without its zero
    // padding.
    EXPECT_TRUE(Has(dump, "param 201 6 33 \"NEW\"\n")) << dump;
    EXPECT_TRUE(Has(dump, "clock 290224 235901\n")) << dump;
}

TEST(Exports, SecondStationOnTheSameLine)
{
    ASSERT_EQ(CreateComm(Port(), 19200), LINK_OK);
    char t1[20] = "NV900RK 4.00 00", t2[20] = "A";
    int st = -1;
    ASSERT_EQ(Connect(2, t1, t2, &st), LINK_OK);
    ASSERT_EQ(Connect(3, t1, t2, &st), LINK_OK);
    EXPECT_EQ(st, 0);
    std::vector<uint8_t> v(LINK_MESSAGE_SIZE);
    ASSERT_EQ(GetParameter(3, 151, reinterpret_cast<LinkValue*>(v.data()), &st), LINK_OK);
    EXPECT_EQ(st, 0);
    // Station 3 leaves first, and station 2 must still be there for its own Disconnect: one
    // station's end does not take down the line.
    EXPECT_EQ(Disconnect(3, &st), LINK_OK);
    EXPECT_EQ(Disconnect(2, &st), LINK_OK);
    EXPECT_EQ(ReleaseComm(), LINK_OK);
}

// ---- faults ----

TEST(Faults, ThousandRecordsThroughOnePercentCorruptAndDroppedFrames)
{
    Session s;
    ASSERT_TRUE(s.ok());
    TransmitPlus(2, 1, 1000);
    std::vector<Plu> got = ReceivePlus(2, 1, 1000);
    // The size must be asserted before the loop, which indexes got up to 999. The loop asserts
    // too, so the first wrong record ends the test instead of printing up to a thousand failures.
    ASSERT_EQ(got.size(), 1000u);
    for (uint32_t k = 1; k <= 1000; ++k) ASSERT_EQ(got[k - 1], (Plu{k, "E2E" + std::to_string(k), k * 100ull}));
}

TEST(Faults, RnrBurstsOnlySlowTheTransfer)
{
    Session s;
    ASSERT_TRUE(s.ok());
    TransmitPlus(2, 1, 50);
    EXPECT_EQ(ReceivePlus(2, 1, 50).size(), 50u);
}

TEST(Silent, StationThatFallsSilentGivesLinkFailureAndTouchesNothing)
{
    // The simulator answers three requests (Connect, OpenSet, GetCount) and
    // then no more.
    ASSERT_EQ(CreateComm(Port(), 19200), LINK_OK);
    char t1[20] = "NV900RK 4.00 00", t2[20] = "A";
    int st = -1;
    ASSERT_EQ(Connect(2, t1, t2, &st), LINK_OK);
    Handle h = OpenPluSet(2, 0x5151);
    int n = -1;
    // This uses up the third and last answer, so FetchFirst is the first request to meet silence.
    // Another request before it would move the failure to the wrong call. The 2 are the seeded
    // records.
    ASSERT_EQ(GetCount(2, h.arg(), &n, &st), LINK_OK);
    EXPECT_EQ(n, 2);
    std::vector<uint8_t> block(LINK_MESSAGE_SIZE, 0xA5);
    uint32_t obj[1] = {77};
    int count = 1;
    // 4242, like the 0xA5 filling and the count of 1, is a marker: after a link failure the
    // caller's variables must hold exactly what they held before.
    st = 4242;
    EXPECT_EQ(FetchFirst(2, h.arg(), &count, obj, reinterpret_cast<LinkRecordBlock*>(block.data()), &st),
              LINK_FAILURE);
    EXPECT_EQ(st, 4242);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(h.tmp, h.reg) << "the handle argument is left alone";
    EXPECT_EQ(block, std::vector<uint8_t>(LINK_MESSAGE_SIZE, 0xA5));
    EXPECT_EQ(Disconnect(2, &st), LINK_FAILURE);
    // The line can be released even though the station never answered its Disconnect.
    EXPECT_EQ(ReleaseComm(), LINK_OK);
}

TEST(Delay, AnswerLaterThanTheWaitIsALinkFailure)
{
    ASSERT_EQ(CreateComm(Port(), 19200), LINK_OK);
    char t1[20] = "NV900RK 4.00 00", t2[20] = "A";
    int st = 99;
    EXPECT_EQ(Connect(2, t1, t2, &st), LINK_FAILURE);
    EXPECT_EQ(st, 99);
    EXPECT_EQ(Disconnect(2, &st), LINK_NO_STATION) << "a failed Connect leaves no station";
    EXPECT_EQ(ReleaseComm(), LINK_OK);
}

TEST(Busy, QueryExecuteWaitsForStateThree)
{
    Session s;
    ASSERT_TRUE(s.ok());
    Handle f;
    f.cookie = 0x1234;
    f.reg = f.cookie;
    int st = -1;
    ASSERT_EQ(OpenFunction(2, 3, &f.reg, &st), LINK_OK);
    Buf args;
    args.value(3, {0}).value(3, {0}).value(3, {0}).value(3, {0}).value(5, {0, 0, 0, 0}).value(5, {0, 0, 0, 0});
    ASSERT_EQ(ExecuteFunction(2, f.arg(), 6, args.as<LinkValue>(), &st), LINK_OK);
    std::vector<int> states;
    // The limit of ten queries ends the test if state 3 never comes; the list of states then shows
    // what came instead.
    for (int i = 0; i < 10; ++i) {
        int state = -1;
        ASSERT_EQ(QueryExecute(2, f.arg(), &state, &st), LINK_OK);
        states.push_back(state);
        if (state == 3) break;
    }
    // Three queries find the function still running and the fourth finds it done, so the library
    // must pass on each state as it comes.
    EXPECT_EQ(states, (std::vector<int>{1, 1, 1, 3}));
}

TEST(Modem, DialConnectsAndTheLinkRunsBehindIt)
{
    ASSERT_EQ(CreateComm(Port(), 9600), LINK_OK);
    SetConnectType(1);
    EXPECT_EQ(DialUp("5551234"), LINK_DIAL_CONNECTED);
    char t1[20] = "NV900RK 4.00 00", t2[20] = "A";
    int st = -1;
    ASSERT_EQ(Connect(2, t1, t2, &st), LINK_OK);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(Disconnect(2, &st), LINK_OK);
    EXPECT_EQ(ReleaseComm(), LINK_OK);
}

TEST(ModemRefused, ErrorDigitFailsTheDial)
{
    ASSERT_EQ(CreateComm(Port(), 9600), LINK_OK);
    SetConnectType(1);
    EXPECT_EQ(DialUp("5551234"), LINK_DIAL_NO_CONNECTION);
    // A failed dial leaves the line in place, so it still has to be released.
    EXPECT_EQ(ReleaseComm(), LINK_OK);
}

}  // namespace

// The register answers every error with the 16-byte header alone and holds a
// connection from an earlier host when the suite starts.
TEST(BareErrors, RegisterCodesArriveUnchangedAndTheCallersFieldsStay)
{
    ASSERT_EQ(CreateComm(Port(), 19200), LINK_OK);
    char t1[20] = "NV900RK 4.00 00", t2[20] = "A";
    int st = -1;
    ASSERT_EQ(Connect(2, t1, t2, &st), LINK_OK);
    EXPECT_EQ(st, 12301);
    EXPECT_STREQ(t1, "NV900RK 4.00 00");
    EXPECT_STREQ(t2, "A");
    // This Disconnect frees the connection held for the earlier host, so the same Connect that
    // gave 12301 now gives 0.
    ASSERT_EQ(Disconnect(2, &st), LINK_OK);
    EXPECT_EQ(st, 0);
    ASSERT_EQ(Connect(2, t1, t2, &st), LINK_OK);
    ASSERT_EQ(st, 0);

    int h = 0x4321;
    EXPECT_EQ(OpenSet(2, 9999, "", "", &h, &st), LINK_OK);
    EXPECT_EQ(st, 12302);
    EXPECT_EQ(h, 0x4321) << "no handle came back";
    int n = 55;
    // The marker is set again before each call, so every check stands alone, whatever the call
    // before did to h.
    h = 0x4321;
    EXPECT_EQ(GetCount(2, &h, &n, &st), LINK_OK);
    EXPECT_EQ(st, 12302);
    EXPECT_EQ(n, 55);
    h = 0x4321;
    EXPECT_EQ(OpenFunction(2, 9999, &h, &st), LINK_OK);
    EXPECT_EQ(st, 12313);
    EXPECT_EQ(h, 0x4321);
    // The register's error brings no state, so 7 must survive although the call itself returns
    // LINK_OK.
    int state = 7;
    h = 0x4321;
    EXPECT_EQ(QueryExecute(2, &h, &state, &st), LINK_OK);
    EXPECT_EQ(st, 12312);
    EXPECT_EQ(state, 7);

    EXPECT_EQ(Disconnect(2, &st), LINK_OK);
    EXPECT_EQ(ReleaseComm(), LINK_OK);
}
