// The register's command set, driven with request messages directly.
#include <gtest/gtest.h>

#include <set>

#include "sim/Register.h"
#include "TestHost.h"

using namespace sim;
using simtest::AnsU16;
using simtest::AnsU32;
using simtest::Handle;
using simtest::StatusOf;

namespace {

// Makes a fixed-length text field: a shorter string is filled up with zero bytes, a longer one is
// cut at n.
Bytes Text(const std::string& s, size_t n)
{
    Bytes b(s.begin(), s.end());
    b.resize(n, 0);
    return b;
}

// Request fields, appended in order.
struct F {
    // The methods return the object itself, so fields can be chained in one expression. Counts and
    // lengths are the caller's task, except in val, which puts the type and the length in front of
    // the data.
    Bytes b;
    F& u16(uint32_t v) { Put16(b, v); return *this; }
    F& u32(uint32_t v) { Put32(b, v); return *this; }
    F& raw(const Bytes& x) { PutBytes(b, x); return *this; }
    F& val(uint16_t type, const Bytes& data) { PutBytes(b, PutValue(LinkVal{type, data})); return *this; }
};

// A PLU record's 75 transmitted value bytes for key k, in header order.
struct Plu {
    uint32_t key;
    std::string name;
    int64_t price1;
};

// The caller chooses this value when it opens a set or a function, and the register repeats it in
// the answers for that handle. It is not the handle itself.
constexpr uint32_t kCookie = 0xC00C1E01;

// The register works on the fixture's contents by reference, so a test can prepare records before
// it connects and look at stored data without another request. contents is declared first because
// reg is built from it.
class RegisterTest : public ::testing::Test {
protected:
    RegisterTest() : contents(DefaultContents()), reg(contents) {}

    Bytes Do(uint32_t cmd, const F& f = F()) { return reg.Execute(Request(cmd, f.b)); }

    // A failed ASSERT leaves only this helper, not the test that called it; the test then goes on
    // with a register that is not connected.
    void ConnectOk()
    {
        Bytes a = Do(kConnect, F().raw(Text("NV900RK 4.00 00", 20)).raw(Text("ECR0", 20)));
        ASSERT_EQ(StatusOf(a), 0u);
    }
    uint32_t Open(uint32_t setId)
    {
        // The 30 bytes between the set number and the cookie are sent as zeros. Handle() reads the
        // cookie out of the answer's header; the set's own handle, which later requests need, is
        // the first word after the 16 header bytes.
        Bytes a = Do(kOpenSet, F().u32(setId).raw(Bytes(30, 0)).u32(kCookie));
        EXPECT_EQ(StatusOf(a), 0u);
        EXPECT_EQ(Handle(a), kCookie);
        return AnsU32(a, 16);
    }
    // The PLU transmit header: fields 0-24, as the program sends them.
    std::vector<FieldDef> PluHeader()
    {
        std::vector<FieldDef> h;
        // Fields 0 to 24 add up to 75 bytes: 4 for the key, 8, 20 for the name, three times 8, and
        // 19 single bytes. PluBlock has to write its values in this same order.
        for (const FieldDef& f : BuiltInFields(0))
            if (f.id <= 24) h.push_back(f);
        return h;
    }
    void SendHeader(uint32_t h, const std::vector<FieldDef>& hdr)
    {
        // The entries of 6 bytes (id, type, length) fix the order and size of the values in each
        // block that follows, so a header has to go out before the first save.
        F f;
        f.u32(h).u32(static_cast<uint32_t>(hdr.size()));
        for (const FieldDef& e : hdr) f.u16(e.id).u16(e.type).u16(e.length);
        Bytes a = Do(kSetHeader, f);
        ASSERT_EQ(StatusOf(a), 0u);
        EXPECT_EQ(Handle(a), kCookie);
    }
    uint32_t CreateObjects(uint32_t h, uint32_t n)
    {
        F f;
        f.u32(h).u32(n);
        // The request names the objects 1 to n, but the register hands out numbers of its own.
        // Those start at byte 20, after the count, and blocks must use them; only the first is
        // returned here.
        for (uint32_t i = 1; i <= n; ++i) f.u32(i);
        Bytes a = Do(kCreateObject, f);
        EXPECT_EQ(StatusOf(a), 0u);
        EXPECT_EQ(AnsU32(a, 16), n);
        return AnsU32(a, 20);
    }
    Bytes PluBlock(uint32_t object, const Plu& p)
    {
        Bytes v;
        // The values carry no types or lengths of their own; the register cuts them up by the
        // header sent before. That is why the size is checked to be exactly 75.
        Put32(v, p.key);
        PutLE(v, 0, 8);  // barcode
        PutBytes(v, Text(p.name, 20));
        PutLE(v, static_cast<uint64_t>(p.price1), 8);
        PutLE(v, 0, 8);
        PutLE(v, 0, 8);
        for (int i = 6; i <= 24; ++i) v.push_back(i == 7 ? 1 : 0);  // DPT 1
        EXPECT_EQ(v.size(), 75u);
        Bytes b;
        // For 75 value bytes the block says 87 in total and 81 per record. The 12 are 6 for the
        // block's head (total, record length, field count) and 6 for the record's head (object and
        // status); the 6 is the record's head alone.
        Put16(b, static_cast<uint32_t>(12 + v.size()));
        Put16(b, static_cast<uint32_t>(6 + v.size()));
        Put16(b, 25);
        Put32(b, object);
        Put16(b, 0);
        PutBytes(b, v);
        return b;
    }
    uint32_t Save(uint32_t h, uint32_t obj, const Plu& p, uint32_t cmd = kSaveChanges)
    {
        // The same block serves both commands: kSaveChanges replaces a record that has the same
        // key, kAddObject refuses it.
        Bytes a = Do(cmd, F().u32(h).raw(PluBlock(obj, p)));
        EXPECT_EQ(Handle(a), kCookie);
        return StatusOf(a);
    }
    // Keys of every record received with FetchFirst/FetchNext on fields 0 and 2.
    std::vector<uint32_t> FetchAll(uint32_t h, uint32_t objects, std::vector<std::string>* names = nullptr)
    {
        std::vector<uint32_t> keys;
        // Only fields 0 and 2 are bound, so each record brings the 4-byte key and the 20-byte name
        // and nothing else.
        Bytes b = Do(kBindObject, F().u32(h).u32(2).u16(0).u16(2));
        EXPECT_EQ(StatusOf(b), 0u);
        F cf;
        cf.u32(h).u32(objects);
        for (uint32_t i = 1; i <= objects; ++i) cf.u32(i);
        Bytes ca = Do(kCreateObject, cf);
        F ff;
        ff.u32(h).u32(objects);
        // The fetch request repeats all object numbers from the create answer. Each block can hold
        // as many records as objects are named, so the objects argument sets the block size.
        for (uint32_t i = 0; i < objects; ++i) ff.u32(AnsU32(ca, 20 + 4 * i));
        // The end of the set normally leaves this loop. The bound of 1000 blocks turns a register
        // that never reports the end into a test failure instead of a hang.
        for (int block = 0; block < 1000; ++block) {
            Bytes a = Do(block == 0 ? kFetchFirst : kFetchNext, ff);
            EXPECT_EQ(StatusOf(a), 0u);
            EXPECT_EQ(Handle(a), kCookie);
            Reader r(a);
            r.seek(20);
            uint16_t total = r.u16();
            uint16_t stride = r.u16();
            r.u16();
            // 6 bytes of record head, 4 of key and 20 of name make 30.
            EXPECT_EQ(stride, 6 + 4 + 20);
            EXPECT_LE(total, 1480);
            // The first record follows the 6-byte block head. Each step seeks to the record's
            // start, so the position depends on the stated record length and not on how much was
            // read before.
            for (size_t off = 6; off < total; off += stride) {
                r.seek(20 + off);
                r.u32();
                if (r.u16() != 0) return keys;  // the record that ends the set
                keys.push_back(r.u32());
                Bytes name = r.bytes(20);
                // c_str() stops at the first zero byte, which removes the padding of the 20-byte
                // name.
                if (names) names->push_back(std::string(name.begin(), name.end()).c_str());
                EXPECT_TRUE(r.ok());
            }
        }
        ADD_FAILURE() << "the set never ended";
        return keys;
    }
    uint32_t Filter(uint32_t h, std::vector<std::tuple<uint16_t, uint16_t, uint32_t>> conds)
    {
        F f;
        f.u32(h).u32(static_cast<uint32_t>(conds.size()));
        // Each condition carries field, operator, type 5, length 4 and the value. A record must
        // meet all of them. The tests below show 1 as at most, 2 as at least and 3 as not equal.
        for (auto& [field, op, v] : conds) f.u16(field).u16(op).u16(5).u16(4).u32(v);
        return StatusOf(Do(kSetFilter, f));
    }

    Contents contents;
    Register reg;
};

TEST_F(RegisterTest, RefusesEverythingButConnectBeforeConnecting)
{
    EXPECT_EQ(StatusOf(Do(kOpenSet, F().u32(0).raw(Bytes(30, 0)).u32(1))), kStNotConnected);
    EXPECT_EQ(StatusOf(Do(kGetParameter, F().u32(151))), kStNotConnected);
    // Disconnect is refused as well: there is nothing to end before a Connect.
    EXPECT_EQ(StatusOf(Do(kDisconnect)), kStNotConnected);
}

TEST_F(RegisterTest, ConnectAnswersItsTextsAndRefusesASecondConnect)
{
    Bytes a = Do(kConnect, F().raw(Text("NV900RK 4.00 00", 20)).raw(Text("SHOP", 20)));
    // 16 bytes of header and the two 20-byte texts, which come back as they were sent, at offsets
    // 16 and 36.
    ASSERT_EQ(a.size(), 56u);
    EXPECT_EQ(StatusOf(a), 0u);
    EXPECT_EQ(std::string(a.begin() + 16, a.begin() + 31), "NV900RK 4.00 00");
    EXPECT_EQ(std::string(a.begin() + 36, a.begin() + 40), "SHOP");
    EXPECT_EQ(StatusOf(Do(kConnect, F().raw(Text("NV900RK", 20)).raw(Text("X", 20)))), kStAlreadyConnected);
    EXPECT_EQ(StatusOf(Do(kDisconnect)), 0u);
    EXPECT_EQ(StatusOf(Do(kConnect, F().raw(Bytes(20, 0)).raw(Text("X", 20)))), kStConnectString);
}

TEST_F(RegisterTest, MalformedRequestsGetStatusesNotCrashes)
{
    ConnectOk();
    struct Case {
        const char* what;
        Bytes request;
        uint32_t status;
    };
    // The request has 12 bytes, 8 of header and 4 of set handle, but now claims 100. The register
    // must compare the claim with what arrived before it reads any field.
    Bytes shortLen = Request(kGetCount, F().u32(1).b);
    SetLE(shortLen, 0, 100, 4);  // claims more than arrived
    std::vector<Case> cases = {
        {"unknown command", Request(77), kStCommand},
        {"length beyond the bytes", shortLen, kStPacketLength},
        {"length below the header", Bytes{4, 0, 0, 0, 0, 0, 0, 0}, kStPacketLength},
        {"four bytes only", Bytes{8, 0, 0, 0}, kStPacketLength},
        {"open set without its fields", Request(kOpenSet, F().u32(0).b), kStPacketLength},
        {"unknown set", Request(kOpenSet, F().u32(99).raw(Bytes(30, 0)).u32(1).b), kStNoSet},
        {"set command on no set", Request(kGetCount, F().u32(12345).b), kStNoSet},
        {"unknown function", Request(kOpenFunction, F().u32(99).u32(1).b), kStNoFunction},
        {"function command on no function", Request(kQueryExecute, F().u32(12345).b), kStFunctionNotCreated},
        {"parameter value cut short", Request(kSetParameter, F().u32(1).u16(4).u16(2).b), kStPacketLength},
    };
    // Even a request shorter than its own header gets a full 16-byte answer header, so the caller
    // can read a status in each case.
    for (const Case& c : cases) {
        Bytes a = reg.Execute(c.request);
        EXPECT_EQ(StatusOf(a), c.status) << c.what;
        EXPECT_GE(a.size(), 16u) << c.what;
    }
}

TEST_F(RegisterTest, RecordSetRoundTrip)
{
    ConnectOk();
    uint32_t h = Open(0);
    SendHeader(h, PluHeader());
    uint32_t obj = CreateObjects(h, 1);
    // One object is enough for all 40 records: each save is a request of its own, and the record
    // goes by the key in the values, not by the object number.
    for (uint32_t k = 1; k <= 40; ++k) EXPECT_EQ(Save(h, obj, {k, "PLU" + std::to_string(k), k * 10000}), 0u);
    // Replace by key keeps one record and takes the new values.
    EXPECT_EQ(Save(h, obj, {7, "SEVEN", 1}), 0u);
    EXPECT_EQ(AnsU32(Do(kGetCount, F().u32(h)), 16), 40u);
    EXPECT_EQ(StatusOf(Do(kCloseSet, F().u32(h))), 0u);

    // Receive a key range, as the program asks for it: >= first, <= last.
    h = Open(0);
    // Operator 2 with 5 and operator 1 with 30 keep the keys 5 to 30, both ends included: 30 - 5 +
    // 1 = 26. The count below follows the filter, not the 40 records stored.
    EXPECT_EQ(Filter(h, {{0, 2, 5}, {0, 1, 30}}), 0u);
    EXPECT_EQ(AnsU32(Do(kGetCount, F().u32(h)), 16), 26u);
    std::vector<std::string> names;
    std::vector<uint32_t> keys = FetchAll(h, 4, &names);
    ASSERT_EQ(keys.size(), 26u);
    // The records come in ascending key order without gaps, so the one at index 2 has key 7, the
    // record that was replaced above.
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keys[i], 5 + i);
    EXPECT_EQ(names[2], "SEVEN");

    // Delete by key, an absent key included; then clear.
    EXPECT_EQ(StatusOf(Do(kRemoveObjectByKey, F().u32(h).val(5, LE(10, 4)))), 0u);
    EXPECT_EQ(StatusOf(Do(kRemoveObjectByKey, F().u32(h).val(5, LE(999, 4)))), 0u);
    // One of 40 is gone. Removing the absent key 999 succeeded and changed nothing.
    EXPECT_EQ(contents.sets[0].records.size(), 39u);
    EXPECT_FALSE(contents.sets[0].records.count(10));
    EXPECT_EQ(StatusOf(Do(kClearSet, F().u32(h))), 0u);
    EXPECT_TRUE(contents.sets[0].records.empty());
    EXPECT_EQ(AnsU32(Do(kGetCount, F().u32(h)), 16), 0u);
}

TEST_F(RegisterTest, FilterOperatorsCompareUnsigned)
{
    ConnectOk();
    uint32_t h = Open(0);
    SendHeader(h, PluHeader());
    uint32_t obj = CreateObjects(h, 1);
    // The last two keys have the top bit set. Compared as signed numbers they would be negative
    // and sort below 1.
    for (uint32_t k : {1u, 2u, 3u, 0x80000000u, 0xFFFFFFF0u}) ASSERT_EQ(Save(h, obj, {k, "A", 0}), 0u);
    struct Case {
        std::vector<std::tuple<uint16_t, uint16_t, uint32_t>> conds;
        std::vector<uint32_t> keys;
    };
    std::vector<Case> cases = {
        {{{0, 2, 2}}, {2, 3, 0x80000000u, 0xFFFFFFF0u}},
        {{{0, 1, 2}}, {1, 2}},
        {{{0, 3, 2}}, {1, 3, 0x80000000u, 0xFFFFFFF0u}},
        {{{0, 2, 3}, {0, 1, 0x80000000u}}, {3, 0x80000000u}},
        {{{0, 2, 0x90000000u}}, {0xFFFFFFF0u}},
        {{{0, 2, 5}, {0, 1, 4}}, {}},
    };
    for (const Case& c : cases) {
        // Each case opens a set of its own, so no filter is carried over from the case before.
        // With a single object the fetch also brings one record per block.
        uint32_t fh = Open(0);
        ASSERT_EQ(Filter(fh, c.conds), 0u);
        EXPECT_EQ(FetchAll(fh, 1), c.keys);
        Do(kCloseSet, F().u32(fh));
    }
    // Operator 4 and field 99 do not exist. Each is refused with its own status, so a caller can
    // tell the two mistakes apart.
    EXPECT_EQ(Filter(h, {{0, 4, 1}}), kStOperator);
    EXPECT_EQ(Filter(h, {{99, 1, 1}}), kStIdentifier);
}

TEST_F(RegisterTest, NonzeroSaleFilterOnTheSoldQuantity)
{
    RecordSet& s = contents.sets[0];
    // The records are put straight into contents, since field 29 is not among the fields 0 to 24
    // that a save sends. Odd keys get a quantity of 10000, even ones 0.
    for (uint32_t k = 1; k <= 5; ++k) {
        Record r = s.Blank();
        r[0] = LE(k, 4);
        r[29] = LE(k % 2 ? 10000 : 0, 8);
        s.records[k] = r;
    }
    ConnectOk();
    uint32_t h = Open(0);
    F f;
    f.u32(h).u32(3).u16(0).u16(2).u16(5).u16(4).u32(1).u16(0).u16(1).u16(5).u16(4).u32(999999);
    // The third condition compares an 8-byte value: field 29 must differ from zero. Together with
    // the key range 1 to 999999 this leaves the keys 1, 3 and 5. The field is filtered on although
    // it is not bound for the fetch.
    f.u16(29).u16(3).u16(1).u16(8).raw(Bytes(8, 0));
    ASSERT_EQ(StatusOf(Do(kSetFilter, f)), 0u);
    EXPECT_EQ(FetchAll(h, 4), (std::vector<uint32_t>{1, 3, 5}));
}

TEST_F(RegisterTest, OneRecordPerObjectNamedAndTheEndInTheLastBlock)
{
    ConnectOk();
    uint32_t h = Open(0);
    SendHeader(h, PluHeader());
    uint32_t obj = CreateObjects(h, 1);
    for (uint32_t k = 1; k <= 5; ++k) ASSERT_EQ(Save(h, obj, {k, "A", 0}), 0u);
    // Three objects are created but the fetch names only two. The number of records in a block
    // must follow the request, not the objects that exist.
    Bytes ca = Do(kCreateObject, F().u32(h).u32(3).u32(1).u32(2).u32(3));
    uint32_t o1 = AnsU32(ca, 20), o2 = AnsU32(ca, 24);
    ASSERT_EQ(StatusOf(Do(kBindObject, F().u32(h).u32(1).u16(0))), 0u);
    std::vector<std::vector<uint32_t>> blocks;
    for (int i = 0; i < 4; ++i) {
        Bytes a = Do(i == 0 ? kFetchFirst : kFetchNext, F().u32(h).u32(2).u32(o1).u32(o2));
        ASSERT_EQ(StatusOf(a), 0u);
        Reader r(a);
        r.seek(20);
        uint16_t total = r.u16();
        r.u16();
        r.u16();
        std::vector<uint32_t> got;
        // The block starts at byte 20 and total includes its 6-byte head, so the records end at 20
        // + total.
        while (r.pos() < 20u + total) {
            uint32_t object = r.u32();
            uint16_t status = r.u16();
            if (status != 0) {
                // A nonzero status marks the end of the set. It is noted as 0, which is no key in
                // this test, and the rest of that record is not read.
                got.push_back(0);  // the end of the set
                break;
            }
            // Records are assigned to the objects in the order named: the first of each block to
            // o1, the second to o2.
            EXPECT_EQ(object, got.size() % 2 == 0 ? o1 : o2);
            got.push_back(r.u32());
        }
        blocks.push_back(got);
    }
    // Five records at two per block: the third block has room for key 5 and the end mark. Another
    // FetchNext after the end repeats the end mark alone and is no error.
    EXPECT_EQ(blocks, (std::vector<std::vector<uint32_t>>{{1, 2}, {3, 4}, {5, 0}, {0}}));
}

TEST_F(RegisterTest, FetchHeaderDescribesEveryField)
{
    ConnectOk();
    uint32_t h = Open(0);
    Bytes a = Do(kFetchHeader, F().u32(h));
    ASSERT_EQ(StatusOf(a), 0u);
    std::vector<FieldDef> plu = BuiltInFields(0);
    // The field count comes first, then 6 bytes for each field. Checking that nothing is left over
    // shows that the answer has no extra entries.
    ASSERT_EQ(AnsU32(a, 16), plu.size());
    Reader r(a);
    r.seek(20);
    for (const FieldDef& f : plu) {
        EXPECT_EQ(r.u16(), f.id);
        EXPECT_EQ(r.u16(), f.type);
        EXPECT_EQ(r.u16(), f.length);
    }
    EXPECT_EQ(r.left(), 0u);
}

TEST_F(RegisterTest, HeaderAndBlockMistakesAreRefused)
{
    ConnectOk();
    uint32_t h = Open(0);
    // No header yet.
    EXPECT_EQ(Save(h, 1, {1, "A", 0}), kStSetOperation);
    std::vector<FieldDef> bad = PluHeader();
    // The name field has 20 bytes; 19 disagrees with the set's layout, and the whole header is
    // refused.
    bad[2].length = 19;
    F f;
    f.u32(h).u32(static_cast<uint32_t>(bad.size()));
    for (const FieldDef& e : bad) f.u16(e.id).u16(e.type).u16(e.length);
    EXPECT_EQ(StatusOf(Do(kSetHeader, f)), kStDataLength);
    // The only entry is field 2, the name. Without field 0 the register could not tell which
    // record a block belongs to.
    F nokey;
    nokey.u32(h).u32(1).u16(2).u16(6).u16(20);
    EXPECT_EQ(StatusOf(Do(kSetHeader, nokey)), kStNoKey);
    SendHeader(h, PluHeader());
    // The header is in place now, but the set has no objects at all. Two lines on there is one,
    // and a wrong number gets a different status.
    EXPECT_EQ(Save(h, 1, {1, "A", 0}), kStNoObject);
    uint32_t obj = CreateObjects(h, 1);
    EXPECT_EQ(Save(h, obj + 100, {1, "A", 0}), kStObjectNumber);
    EXPECT_EQ(Save(h, obj, {1, "A", 0}, kAddObject), 0u);
    EXPECT_EQ(Save(h, obj, {1, "B", 0}, kAddObject), kStCannotChangeItem);
    // A block whose record length disagrees with the header.
    Bytes blk = PluBlock(obj, {2, "C", 0});
    // Offset 2 holds the record length. By the header it must be 6 + 75 = 81, so 80 is refused,
    // although the block's total is still right.
    SetLE(blk, 2, 80, 2);
    EXPECT_EQ(StatusOf(Do(kSaveChanges, F().u32(h).raw(blk))), kStObjectSize);
    // A block that claims more bytes than the request holds.
    blk = PluBlock(obj, {2, "C", 0});
    // Offset 0 holds the block's total. The block has 87 bytes and claims 400, so the register has
    // to refuse it before it reads past the request.
    SetLE(blk, 0, 400, 2);
    EXPECT_EQ(StatusOf(Do(kSaveChanges, F().u32(h).raw(blk))), kStPacketLength);
    // Only the first kAddObject stored a record; none of the refused blocks left a part of itself
    // behind.
    EXPECT_EQ(contents.sets[0].records.size(), 1u);
}

TEST_F(RegisterTest, SetWithoutLayoutLearnsItFromTheFirstHeader)
{
    contents.sets[13].fields.clear();   // as a seed's "fields none" leaves it
    ConnectOk();
    uint32_t h = Open(13);
    F f;
    // Three fields: number 0 and number 1 of one byte each, then a 20-byte text. As the set has no
    // layout to compare with, the register takes this header as the layout.
    f.u32(h).u32(3).u16(0).u16(3).u16(1).u16(1).u16(3).u16(1).u16(2).u16(6).u16(20);
    ASSERT_EQ(StatusOf(Do(kSetHeader, f)), 0u);
    ASSERT_EQ(contents.sets[13].fields.size(), 3u);
    uint32_t obj = CreateObjects(h, 1);
    Bytes b;
    // The values have 1 + 1 + 20 = 22 bytes, so the block is 34 in total and its record 28.
    Put16(b, 12 + 22);
    Put16(b, 6 + 22);
    Put16(b, 3);
    Put32(b, obj);
    Put16(b, 0);
    b.push_back(5);
    b.push_back(2);
    PutBytes(b, Text("DPT5", 20));
    ASSERT_EQ(StatusOf(Do(kSaveChanges, F().u32(h).raw(b))), 0u);
    ASSERT_EQ(contents.sets[13].records.size(), 1u);
    // The key is the value of the first field, 5, not the 2 in the second.
    EXPECT_EQ(contents.sets[13].records.begin()->first, 5u);
}

TEST(BuiltInSets, LayoutsAreWellFormed)
{
    // Record size of every built-in set, as its register rows add up.
    std::map<uint32_t, size_t> expected = {{0, 4 + 8 + 20 + 24 + 21 + 16}, {1, 22 + 12 * 8}, {2, 26 + 5 * 8},
                                           {3, 33 + 11 + 16 * 8}, {4, 29 + 5 + 23 + 54 * 8}, {6, 28 + 4 + 32},
                                           {9, 21}, {10, 2 + 7 * 4}, {11, 2 + 3 * 8}, {12, 4}, {13, 26},
                                           {14, 2 + 4 + 6 * 2}, {15, 7}, {16, 21}, {17, 4 + 5 * 24}, {22, 11},
                                           {5, 1 + 4 * 8}, {24, 2 + 1 + 12 * 8}, {25, 1 + 4 * 8}, {27, 2 + 4 * 6}};
    for (uint32_t id : KnownSetIds()) {
        std::vector<FieldDef> f = BuiltInFields(id);
        // Sets without a built-in layout have nothing to add up.
        if (f.empty()) continue;
        size_t bytes = 0;
        std::set<uint16_t> ids;
        for (const FieldDef& d : f) {
            bytes += d.length;
            EXPECT_TRUE(ids.insert(d.id).second) << "set " << id << " field " << d.id;
        }
        // Records are kept under a numeric key, so the first field must fit into 8 bytes.
        EXPECT_LE(f[0].length, 8u) << "set " << id << ": the key is a number";
        // expected[] gives 0 for a set that is not in the table, so a new built-in layout fails
        // here until its size is added.
        EXPECT_EQ(bytes, expected[id]) << "set " << id;
        // The 18 bytes on top of the values leave room for the block's and the record's heads. A
        // larger record could not be sent in one block.
        EXPECT_LE(6 + bytes + 12, 1480u) << "set " << id << ": one record fits a block";
    }
}

TEST_F(RegisterTest, EveryAnswerOfASetOrFunctionEchoesItsCookie)
{
    ConnectOk();
    Bytes a = Do(kOpenSet, F().u32(0).raw(Bytes(30, 0)).u32(0x1234));
    uint32_t h = AnsU32(a, 16);
    EXPECT_NE(h, 0x1234u);
    // kCloseSet has to be last, because the handle is gone after it; its own answer still carries
    // the cookie.
    for (uint32_t cmd : {kGetCount, kFetchHeader, kClearSet, kCloseSet}) EXPECT_EQ(Handle(Do(cmd, F().u32(h))), 0x1234u) << cmd;
    a = Do(kOpenFunction, F().u32(35).u32(0x777));
    EXPECT_EQ(Handle(a), 0x777u);
    uint32_t fh = AnsU32(a, 16);
    // kQueryExecute comes before any execution and is answered with an error, so the cookie is
    // shown to come back with error answers too.
    for (uint32_t cmd : {kGetRespCount, kQueryExecute, kCloseFunction}) EXPECT_EQ(Handle(Do(cmd, F().u32(fh))), 0x777u) << cmd;
}

TEST_F(RegisterTest, ParametersUnsetAnswerEmptyAndKeepWhatIsSet)
{
    ConnectOk();
    Bytes a = Do(kGetParameter, F().u32(300));
    EXPECT_EQ(StatusOf(a), 0u);
    // 16 bytes of header and an empty value of 2 bytes type and 2 bytes length. A parameter that
    // was never set is an answer, not an error.
    ASSERT_EQ(a.size(), 20u);
    EXPECT_EQ(AnsU32(a, 16), 0u);  // type 0, length 0
    EXPECT_EQ(StatusOf(Do(kSetParameter, F().u32(300).val(6, Text("HELLO", 10)))), 0u);
    a = Do(kGetParameter, F().u32(300));
    ASSERT_EQ(a.size(), 30u);
    EXPECT_EQ(a[16], 6);
    EXPECT_EQ(a[18], 10);
    EXPECT_EQ(std::string(a.begin() + 20, a.begin() + 25), "HELLO");
}

// The value of a GetParameter answer, or type 0xFFFF when the answer is no value.
LinkVal ParamOf(const Bytes& a)
{
    Reader r(a);
    r.seek(16);
    LinkVal v;
    v.type = static_cast<uint16_t>(r.u16());
    v.data = r.bytes(r.u16());
    // Both a value that runs past the answer and bytes left after it turn the type into 0xFFFF, so
    // a comparison with any expected value fails.
    if (!r.ok() || r.left() != 0) v.type = 0xFFFF;
    return v;
}

// Parameters of the register's own: each of the four sets at its edges and
// every type and length the register has.
struct OwnParam {
    // A parameter in this table has one fixed type and length. The test derives its wrong values
    // from these two numbers, so a new row needs no further data.
    uint32_t id;
    uint16_t type;
    uint16_t length;
};
const OwnParam kOwnParams[] = {
    {1450, kU8, 1},    {1468, kU8, 1},   {1469, kU16, 2},   {1470, kU8, 1},   {1471, kU16, 2},
    {1475, kU8, 1},    {351, kU8, 1},    {401, kText, 6},   {402, kText, 6},  {458, kU8, 1},
    {1400, kU8, 1},    {1408, kU8, 1},   {1409, kText, 20}, {1410, kU8, 1},   {1411, kU8, 1},
    {1662, kText, 20}, {1663, kText, 100}, {1600, kU8, 1},  {1619, kU8, 1},   {1288, kU8, 1},
    {1289, kU16, 2},
    // Functional texts.
    {301, kText, 20},  {323, kText, 7},   {327, kText, 24},  {1650, kText, 11}, {1653, kText, 20},
    {1654, kText, 16}, {1661, kText, 24}, {1664, kText, 15}, {1665, kText, 14}, {1711, kText, 20},
};

TEST_F(RegisterTest, OwnParametersAnswerTheirTypeAndTakeNoOther)
{
    ConnectOk();
    for (const OwnParam& p : kOwnParams) {
        SCOPED_TRACE(p.id);
        Bytes a = Do(kGetParameter, F().u32(p.id));
        EXPECT_EQ(StatusOf(a), 0u);
        EXPECT_EQ(ParamOf(a), (LinkVal{p.type, Bytes(p.length, 0)})) << "unset: zeros of its type and length";

        // The first two wrong values have the right length and differ in type alone; the last two
        // have the right type and are one byte too long or too short. For a one-byte parameter the
        // short one is an empty value.
        uint16_t otherType = p.type == kText ? kRaw : kText;
        std::vector<std::pair<LinkVal, uint32_t>> refused = {
            {{otherType, Bytes(p.length, '1')}, kStDataType},
            {{p.type == kU8 ? kU16 : kU8, Bytes(p.length, 1)}, kStDataType},
            {{p.type, Bytes(p.length + 1, '1')}, kStDataLength},
            {{p.type, Bytes(p.length - 1, '1')}, kStDataLength},
        };
        for (const auto& [v, status] : refused) {
            EXPECT_EQ(StatusOf(Do(kSetParameter, F().u32(p.id).val(v.type, v.data))), status)
                << "type " << v.type << " length " << v.data.size();
        }
        // Both the stored values and the write log must be untouched, since the log is what later
        // shows which parameters a caller really changed.
        EXPECT_EQ(contents.params.count(p.id), 0u) << "a refused value is not stored";
        EXPECT_TRUE(contents.paramWrites.empty()) << "a refused value is no write";

        Bytes data(p.length);
        // Letters are never zero, so the value read back cannot be mistaken for the zeros of an
        // unset parameter.
        for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>('A' + i % 26);
        EXPECT_EQ(StatusOf(Do(kSetParameter, F().u32(p.id).val(p.type, data))), 0u);
        EXPECT_EQ(ParamOf(Do(kGetParameter, F().u32(p.id))), (LinkVal{p.type, data}));
        EXPECT_EQ(contents.paramWrites, std::vector<uint32_t>{p.id});
        // The next round expects an empty log after its refused values, so this write has to be
        // removed.
        contents.paramWrites.clear();
    }
}

TEST_F(RegisterTest, MemoryRangesStartAtTheFactoryValues)
{
    ConnectOk();
    struct Case {
        uint32_t id;
        LinkVal value;
    };
    const Case cases[] = {
        {1250, {kU8, {0}}},  {1251, {kU16, LE(1000, 2)}},  // PLU
        {1252, {kU8, {1}}},  {1253, {kU16, LE(16, 2)}},    // departments
        {1265, {kU16, LE(500, 2)}},                        // bill items
        {1280, {kU8, {15}}}, {1281, {kU16, LE(160, 2)}},   // direct keys
        {1286, {kU8, {18}}}, {1287, {kU16, LE(0, 2)}},     // promo
        {1288, {kU8, {0}}},  {1289, {kU16, LE(0, 2)}},     // cashier payments
    };
    // Nothing was written before, so these values come from the register itself. They differ from
    // the other parameters of fixed type, which start as zeros.
    for (const Case& c : cases) EXPECT_EQ(ParamOf(Do(kGetParameter, F().u32(c.id))), c.value) << c.id;
    // The factory value is a default only: once a value is set, it is returned in its place.
    EXPECT_EQ(StatusOf(Do(kSetParameter, F().u32(1251).val(kU16, LE(2000, 2)))), 0u);
    EXPECT_EQ(ParamOf(Do(kGetParameter, F().u32(1251))), (LinkVal{kU16, LE(2000, 2)}));
}

TEST_F(RegisterTest, ParametersBesideTheRegistersOwnKeepWhatTheyAreGiven)
{
    ConnectOk();
    // The ids next to each of the register's own.
    for (uint32_t id : {12u, 50u, 60u, 100u, 104u, 107u, 108u, 110u, 115u, 300u, 328u, 350u, 357u, 400u, 403u,
                        450u, 456u, 463u, 500u, 502u, 504u, 550u, 557u, 600u, 602u, 611u, 620u, 622u, 1249u,
                        1290u, 1399u, 1412u, 1449u, 1476u, 1599u, 1620u, 1649u, 1666u, 1699u, 1712u}) {
        SCOPED_TRACE(id);
        Bytes a = Do(kGetParameter, F().u32(id));
        EXPECT_EQ(StatusOf(a), 0u);
        EXPECT_EQ(ParamOf(a), LinkVal()) << "unset: an empty value";
        // Three raw bytes are taken for each of these ids, so the check of type and length must
        // apply to the exact ids of the register's own and not to whole ranges around them.
        EXPECT_EQ(StatusOf(Do(kSetParameter, F().u32(id).val(kRaw, {1, 2, 3}))), 0u);
        EXPECT_EQ(ParamOf(Do(kGetParameter, F().u32(id))), (LinkVal{kRaw, {1, 2, 3}}));
    }
}

TEST_F(RegisterTest, WriteLogHoldsEveryParameterTakenInOrder)
{
    ConnectOk();
    EXPECT_EQ(StatusOf(Do(kSetParameter, F().u32(1450).val(kU8, {1}))), 0u);
    EXPECT_EQ(StatusOf(Do(kSetParameter, F().u32(1469).val(kU8, {1}))), static_cast<uint32_t>(kStDataType));
    EXPECT_EQ(StatusOf(Do(kSetParameter, F().u32(1409).val(kText, Text("SHOP", 10)))),
              static_cast<uint32_t>(kStDataLength));
    EXPECT_EQ(StatusOf(Do(kSetParameter, F().u32(1409).val(kText, Text("SHOP", 20)))), 0u);
    EXPECT_EQ(StatusOf(Do(kSetParameter, F().u32(300).val(kU32, LE(5, 4)))), 0u);
    EXPECT_EQ(StatusOf(Do(kSetParameter, F().u32(1450).val(kU8, {1}))), 0u) << "the same value again";
    Do(kGetParameter, F().u32(1469));
    // Four of the six writes were taken. The wrong type for 1469 and the short text for 1409 are
    // missing, the repeated 1450 counts again although its value did not change, and reading
    // leaves no entry.
    EXPECT_EQ(contents.paramWrites, (std::vector<uint32_t>{1450, 1409, 300, 1450}));
    std::string dump = DumpContents(contents);
    // The dump lists the values by id, 1409 before 1450, but the write log in the order of the
    // writes. The zero padding of the text is not printed, while its length stays 20.
    EXPECT_NE(dump.find("param 1409 6 20 \"SHOP\"\nparam 1450 3 1 1\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("wrote-param 1450\nwrote-param 1409\nwrote-param 300\nwrote-param 1450\n"),
              std::string::npos)
        << dump;
    EXPECT_EQ(dump.find("wrote-param 1469"), std::string::npos) << dump;
}

TEST_F(RegisterTest, FunctionRunsToStateThreeAfterBusyQueries)
{
    // A register of its own, with 2 busy queries before a function is done. It shares the
    // fixture's contents, so the executed list can be checked there.
    Register slow(contents, RegisterOptions{"NV900RK 4.00 00", 2, 1});
    auto Do2 = [&](uint32_t cmd, const F& f) { return slow.Execute(Request(cmd, f.b)); };
    ASSERT_EQ(StatusOf(Do2(kConnect, F().raw(Text("NV900RK", 20)).raw(Text("E", 20)))), 0u);
    uint32_t fh = AnsU32(Do2(kOpenFunction, F().u32(1).u32(kCookie)), 16);
    // Not executed yet: no state to wait for.
    EXPECT_EQ(StatusOf(Do2(kQueryExecute, F().u32(fh))), kStNotExecuted);
    F args;
    // The count 6 comes first, then the arguments, each with type and length: four single bytes
    // and two 32-bit numbers.
    args.u32(fh).u32(6).val(3, {0}).val(3, {1}).val(3, {1}).val(3, {0}).val(5, LE(1, 4)).val(5, LE(0, 4));
    ASSERT_EQ(StatusOf(Do2(kExecuteFunction, args)), 0u);
    // The function has not reached state 3 yet, so a second start is refused instead of beginning
    // again.
    EXPECT_EQ(StatusOf(Do2(kExecuteFunction, args)), kStFunctionExecuting);
    std::vector<uint32_t> states;
    for (int i = 0; i < 3; ++i) states.push_back(AnsU32(Do2(kQueryExecute, F().u32(fh)), 16));
    // State 1 means busy and 3 means done. The third query is the first one after the two busy
    // answers.
    EXPECT_EQ(states, (std::vector<uint32_t>{1, 1, 3}));
    Bytes r = Do2(kGetExecuteResult, F().u32(fh));
    ASSERT_EQ(StatusOf(r), 0u);
    EXPECT_EQ(AnsU32(r, 16), 1u);
    // The single result value: type 4, length 2, and 0 for success.
    EXPECT_EQ(Bytes(r.begin() + 20, r.end()), (Bytes{4, 0, 2, 0, 0, 0}));
    ASSERT_EQ(contents.executed.size(), 1u);
    EXPECT_EQ(contents.executed[0], "report 1 period 0 print 1 X mode 0 first 1 last 0 result 0");
}

TEST_F(RegisterTest, FunctionArgumentsAndResults)
{
    ConnectOk();
    // Runs a function from open to close, so each call has a fresh handle and leaves none open.
    // args must begin with the argument count. The request's own status goes out through the
    // pointer, the function's result comes back in the answer.
    auto run = [&](uint32_t fn, const F& args, uint32_t* status) {
        uint32_t fh = AnsU32(Do(kOpenFunction, F().u32(fn).u32(kCookie)), 16);
        F f;
        f.u32(fh).raw(args.b);
        *status = StatusOf(Do(kExecuteFunction, f));
        Bytes r = Do(kGetExecuteResult, F().u32(fh));
        Do(kCloseFunction, F().u32(fh));
        return r;
    };
    uint32_t st = 0;
    // Clock: a good date and time is kept, a bad one refused by the result value.
    Bytes r = run(35, F().u32(4).val(6, Text("030224", 6)).val(6, Text("070509", 6)).val(3, {3}).val(3, {0}), &st);
    EXPECT_EQ(st, 0u);
    // The values start at byte 20, after the 16-byte header and the count. The first is the
    // result: type 4, length 2, value 0.
    EXPECT_EQ(Bytes(r.begin() + 20, r.begin() + 26), (Bytes{4, 0, 2, 0, 0, 0}));
    EXPECT_EQ(contents.clockDate, "030224");
    EXPECT_EQ(contents.clockTime, "070509");
    r = run(35, F().u32(4).val(6, Text("320224", 6)).val(6, Text("070509", 6)).val(3, {3}).val(3, {0}), &st);
    // Byte 24 is the result's value, after its type and length at 20 to 23. Day 32 is refused
    // there, and the date set before must stay.
    EXPECT_EQ(AnsU16(r, 24), static_cast<uint32_t>(kStFunctionParams));
    EXPECT_EQ(contents.clockDate, "030224");
    // Wrong argument count is the register's status.
    run(35, F().u32(1).val(6, Text("030224", 6)), &st);
    EXPECT_EQ(st, static_cast<uint32_t>(kStFunctionParamCount));
    // Financial report: 106 values, the first the u16 result, the last but
    // three the report date text.
    contents.finReport[1] = LinkVal{0, LE(123456, 8)};
    r = run(12, F().u32(2).val(3, {0}).val(3, {0}), &st);
    ASSERT_EQ(StatusOf(r), 0u);
    EXPECT_EQ(AnsU32(r, 16), 106u);
    EXPECT_LE(r.size(), 1500u);
    Reader rd(r);
    rd.seek(20);
    // The values have different lengths, so one can only be reached by walking over all those
    // before it.
    std::vector<LinkVal> vals;
    for (int i = 0; i < 106; ++i) {
        LinkVal v;
        v.type = rd.u16();
        v.data = rd.bytes(rd.u16());
        vals.push_back(v);
    }
    ASSERT_TRUE(rd.ok());
    EXPECT_EQ(vals[0], (LinkVal{4, LE(0, 2)}));
    EXPECT_EQ(vals[1], (LinkVal{0, LE(123456, 8)}));
    EXPECT_EQ(vals[6].type, 4);   // number of daily reports
    EXPECT_EQ(vals[32].type, 1);  // number of sales (a quantity)
    EXPECT_EQ(vals[101], (LinkVal{6, Bytes(6, 0)}));
    // Tax levels go to the parameters 151-178; a wrong password changes nothing.
    F tax;
    // 30 arguments: the 33-byte password, the print side, and four for each of 7 levels. Every
    // rate is different (1000 to 1006), so swapped levels would show.
    tax.u32(30).val(6, Text("", 33)).val(3, {0});
    for (int lvl = 0; lvl < 7; ++lvl) tax.val(2, LE(1000 + lvl, 2)).val(3, {0}).val(3, {1}).val(3, {0});
    r = run(41, tax, &st);
    EXPECT_EQ(st, 0u);
    // Each level takes four parameters in a row. 151 is the first level's rate, and 151 + 7 * 4 -
    // 1 = 178 is the last level's last option.
    EXPECT_EQ(contents.params[151], (LinkVal{2, LE(1000, 2)}));
    EXPECT_EQ(contents.params[178], (LinkVal{3, {0}}));
    EXPECT_TRUE(contents.paramWrites.empty()) << "a function writes no SetParameter";
    contents.password = "1234";
    // The good call before has filled the parameters; they are cleared so that an empty map proves
    // that the refused call wrote none.
    contents.params.clear();
    r = run(41, tax, &st);
    EXPECT_EQ(AnsU16(r, 24), static_cast<uint32_t>(kStCannotChangeSystem));
    EXPECT_TRUE(contents.params.empty());
}

// Functions 41 and 42 take each argument with its own type and length
// only: another one refuses the whole call and changes nothing.
TEST_F(RegisterTest, TaxAndRegistrationArgumentsAreCheckedOneByOne)
{
    ConnectOk();
    // Returns the status of the execute request. In this test a wrong argument has to be refused
    // there, not by a result value after the function has run.
    auto run = [&](uint32_t fn, const F& args) {
        uint32_t fh = AnsU32(Do(kOpenFunction, F().u32(fn).u32(kCookie)), 16);
        F f;
        f.u32(fh).raw(args.b);
        uint32_t st = StatusOf(Do(kExecuteFunction, f));
        Do(kCloseFunction, F().u32(fh));
        return st;
    };
    // The arguments as the program sends them, one of them then spoilt.
    struct Arg {
        uint16_t type;
        Bytes data;
    };
    auto taxArgs = [] {
        // The positions matter for the cases below: 0 is the password, 1 the print side, the rate
        // of level n (from 0) is at 2 + 4 * n, and its three options follow. So 6 is the second
        // level's rate and 29 the last option of all.
        std::vector<Arg> a = {{6, Text("", 33)}, {3, {1}}};
        for (int lvl = 0; lvl < 7; ++lvl) {
            a.push_back({2, LE(1000, 2)});
            for (int k = 0; k < 3; ++k) a.push_back({3, {0}});
        }
        return a;
    };
    auto dicArgs = [] { return std::vector<Arg>{{6, Text("", 33)}, {3, {0}}, {6, Text("CZ123", 33)}}; };
    auto pack = [](const std::vector<Arg>& a) {
        F f;
        f.u32(static_cast<uint32_t>(a.size()));
        for (const Arg& v : a) f.val(v.type, v.data);
        return f;
    };
    struct Case {
        const char* what;
        uint32_t fn;
        size_t index;
        Arg arg;
    } cases[] = {
        {"41: a password shorter than 33", 41, 0, {6, Text("", 20)}},
        {"41: the password as bytes", 41, 0, {0, Bytes(33, 0)}},
        {"41: the print side as a word", 41, 1, {4, LE(0, 2)}},
        {"41: a rate as a byte", 41, 2, {3, {10}}},
        {"41: a rate of plain u16", 41, 6, {4, LE(1000, 2)}},
        {"41: an option of two bytes", 41, 29, {3, {0, 0}}},
        {"42: number 2 of 20 characters", 42, 2, {6, Text("CZ", 20)}},
        {"42: the print side as a text", 42, 1, {6, Text("0", 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so a failure is reported for the case that caused it and not for
        // all those after it.
        contents.params.clear();
        contents.executed.clear();
        std::vector<Arg> a = c.fn == 41 ? taxArgs() : dicArgs();
        a[c.index] = c.arg;
        EXPECT_EQ(run(c.fn, pack(a)), static_cast<uint32_t>(kStFunctionParams));
        EXPECT_TRUE(contents.params.empty());
        EXPECT_TRUE(contents.executed.empty());
    }
    // Unspoilt, both run.
    EXPECT_EQ(run(41, pack(taxArgs())), 0u);
    // 155 = 151 + 4, the rate of the second level.
    EXPECT_EQ(contents.params[155], (LinkVal{2, LE(1000, 2)}));
    EXPECT_EQ(run(42, pack(dicArgs())), 0u);
    EXPECT_EQ(contents.params[202], (LinkVal{6, Text("CZ123", 33)}));
}

TEST_F(RegisterTest, JournalReadInBlocksAndCleared)
{
    contents.journal[1].width = 10;
    for (int i = 0; i < 300; ++i) contents.journal[1].lines.push_back("LINE" + std::to_string(i));
    ConnectOk();
    auto exec = [&](uint32_t fn, const F& args) {
        uint32_t fh = AnsU32(Do(kOpenFunction, F().u32(fn).u32(kCookie)), 16);
        F f;
        f.u32(fh).raw(args.b);
        EXPECT_EQ(StatusOf(Do(kExecuteFunction, f)), 0u);
        Bytes r = Do(kGetExecuteResult, F().u32(fh));
        Do(kCloseFunction, F().u32(fh));
        return r;
    };
    Bytes info = exec(22, F().u32(1).val(3, {0}));
    // The line width is the second value. It starts at byte 26, after 16 of header, 4 of count and
    // the 6-byte result, and reads as type 3, length 1, value 10.
    EXPECT_EQ(Bytes(info.begin() + 26, info.begin() + 31), (Bytes{3, 0, 1, 0, 10}));  // the line width
    std::string text;
    bool more = true;
    uint32_t counter = 0;
    // Function 20 starts at the first line and 21 goes on from where the last block ended. The
    // loop follows the register's "more" flag; the bound of 10 blocks stops it if that flag never
    // clears.
    for (int block = 0; more && block < 10; ++block) {
        Bytes r = block == 0 ? exec(20, F().u32(3).val(3, {1}).val(3, {0}).val(3, {0}))
                             : exec(21, F().u32(2).val(3, {1}).val(3, {0}));
        Reader rd(r);
        rd.seek(16);
        // Four values: the block status, the "more" flag, the line counter and the text. The u32
        // reads between them skip a type and a length at once.
        ASSERT_EQ(rd.u32(), 4u);
        rd.u32();
        EXPECT_EQ(rd.u16(), 0u);  // block status
        rd.u32();
        more = rd.u8() != 0;
        rd.u32();
        uint16_t c = rd.u16();
        // The counter gives the lines delivered so far, so it must grow with each block and end at
        // 300.
        EXPECT_GT(c, counter);
        counter = c;
        rd.u16();
        Bytes data = rd.bytes(rd.u16());
        ASSERT_TRUE(rd.ok());
        EXPECT_LE(r.size(), 1500u);
        text.append(data.begin(), data.end());
    }
    EXPECT_FALSE(more);
    EXPECT_EQ(counter, 300u);
    // 300 lines of 10 characters, joined without separators.
    ASSERT_EQ(text.size(), 3000u);
    // The last line starts at 299 * 10 = 2990. Its 7 characters are followed by zero padding, at
    // which c_str() ends.
    EXPECT_EQ(std::string(text.c_str() + 2990), "LINE299");
    exec(23, F().u32(3).val(3, {1}).val(5, LE(65535, 4)).val(3, {0}));
    EXPECT_TRUE(contents.journal[1].lines.empty());
}

// A seeded starting counter: the block counters go on from it and run over
// 65535; a generated journal gives numbered lines cut to the width.
TEST_F(RegisterTest, JournalCounterRunsOnFromItsStart)
{
    std::string err;
    ASSERT_TRUE(LoadContents("journal 1 width 20 start 65500\njgenerate 1 100\n", contents, &err)) << err;
    ASSERT_EQ(contents.journal[1].lines.size(), 100u);
    EXPECT_EQ(contents.journal[1].lines[0], "L000001 JOURNAL LINE");
    EXPECT_EQ(contents.journal[1].lines[99], "L000100 JOURNAL LINE");
    ConnectOk();
    // Runs one journal function and returns only the block's counter; the reads before it skip the
    // count, the status and the "more" flag with their types and lengths.
    auto counter = [&](uint32_t fn, const F& args) {
        uint32_t fh = AnsU32(Do(kOpenFunction, F().u32(fn).u32(kCookie)), 16);
        F f;
        f.u32(fh).raw(args.b);
        EXPECT_EQ(StatusOf(Do(kExecuteFunction, f)), 0u);
        const Bytes answer = Do(kGetExecuteResult, F().u32(fh));
        Do(kCloseFunction, F().u32(fh));
        Reader rd(answer);
        rd.seek(16);
        rd.u32();
        rd.u32();
        rd.u16();
        rd.u32();
        rd.u8();
        rd.u32();
        return rd.u16();
    };
    // 65570 does not fit into 16 bits, so the counter reads 34. The second block ends after all
    // 100 lines, and 65600 becomes 64.
    EXPECT_EQ(counter(20, F().u32(3).val(3, {1}).val(3, {0}).val(3, {0})), (65500u + 70u) & 0xFFFFu);   // 70 lines a block
    EXPECT_EQ(counter(21, F().u32(2).val(3, {1}).val(3, {0})), (65500u + 100u) & 0xFFFFu);
    // The dump is loaded into fresh contents, so both the starting counter and the lines must be
    // written in a form that the loader reads back unchanged.
    Contents back = DefaultContents();
    ASSERT_TRUE(LoadContents(DumpContents(contents), back, &err)) << err;
    EXPECT_EQ(back.journal[1].start, 65500u);
    EXPECT_EQ(back.journal[1].lines, contents.journal[1].lines);
}

TEST_F(RegisterTest, DisconnectClosesSetsAndFunctions)
{
    ConnectOk();
    Open(0);
    Do(kOpenFunction, F().u32(12).u32(1));
    // One set and one function are left open on purpose. Disconnect must release both, so that a
    // next connection does not start with handles of the last one.
    EXPECT_EQ(reg.openSets(), 1u);
    EXPECT_EQ(reg.openFunctions(), 1u);
    EXPECT_EQ(StatusOf(Do(kDisconnect)), 0u);
    EXPECT_EQ(reg.openSets(), 0u);
    EXPECT_EQ(reg.openFunctions(), 0u);
    EXPECT_FALSE(reg.connected());
}

}  // namespace

namespace {

// A Connect message for the tests below, which build a register with options of their own and so
// cannot use the fixture's helpers.
Bytes ConnectRequest()
{
    return Request(kConnect, F().raw(Text("NV900RK 4.00 00", 20)).raw(Text("ECR0", 20)).b);
}

}  // namespace

TEST(RegisterOptionsTest, BareErrorsDropThePayloadOfErrorAnswersOnly)
{
    Contents contents = DefaultContents();
    RegisterOptions options;
    options.bareErrors = true;
    Register reg(contents, options);
    // Not connected yet: the error comes as the header alone.
    Bytes refused = reg.Execute(Request(kGetCount, F().u32(1).b));
    EXPECT_EQ(16u, refused.size());
    // The length field says 16 as well, so a receiver that goes by it does not wait for a payload.
    EXPECT_EQ(16u, AnsU32(refused, 0));
    EXPECT_EQ(static_cast<uint32_t>(kStNotConnected), StatusOf(refused));
    // Success keeps its payload.
    Bytes a = reg.Execute(ConnectRequest());
    EXPECT_EQ(0u, StatusOf(a));
    // The option must leave good answers alone: 16 bytes of header and both 20-byte texts.
    EXPECT_EQ(56u, a.size());
}

TEST(RegisterOptionsTest, StartConnectedAnswersTheFirstConnectWithAlreadyConnected)
{
    Contents contents = DefaultContents();
    RegisterOptions options;
    options.startConnected = true;
    Register reg(contents, options);
    // The register behaves as if an earlier session had never been closed. A Disconnect ends that
    // state, although no Connect came before it, and the next Connect then succeeds.
    EXPECT_EQ(static_cast<uint32_t>(kStAlreadyConnected), StatusOf(reg.Execute(ConnectRequest())));
    EXPECT_EQ(0u, StatusOf(reg.Execute(Request(kDisconnect))));
    EXPECT_EQ(0u, StatusOf(reg.Execute(ConnectRequest())));
}
