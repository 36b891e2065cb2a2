// Helpers of the end-to-end tests: portavo.dll under Wine against the
// simulated register that the harness serves on a COM port.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "linklib/Portavo.h"

namespace e2e {

// The COM port number the harness serves for this test program.
inline int Port()
{
    const char* p = std::getenv("CASMIRA_E2E_PORT");
    return p ? std::atoi(p) : 0;
}

// The simulator's contents as it last wrote them (after each Disconnect),
// read through Wine's Z: drive.
inline std::string Dump()
{
    const char* p = std::getenv("CASMIRA_E2E_DUMP");
    if (!p) return std::string();
    std::string path = std::string("Z:") + p;
    for (char& c : path)
        if (c == '/') c = '\\';
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

inline bool Has(const std::string& text, const std::string& line)
{
    return text.find(line) != std::string::npos;
}

// Little-endian packing of request structures.
struct Buf {
    std::vector<uint8_t> b;
    Buf& u8(uint8_t v)
    {
        b.push_back(v);
        return *this;
    }
    Buf& u16(uint16_t v)
    {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
        return *this;
    }
    Buf& u32(uint32_t v)
    {
        u16(static_cast<uint16_t>(v));
        return u16(static_cast<uint16_t>(v >> 16));
    }
    Buf& u64(uint64_t v)
    {
        u32(static_cast<uint32_t>(v));
        return u32(static_cast<uint32_t>(v >> 32));
    }
    Buf& text(const std::string& s, size_t n)
    {
        for (size_t i = 0; i < n; ++i) b.push_back(i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
        return *this;
    }
    Buf& value(uint16_t type, const std::vector<uint8_t>& data)
    {
        u16(type).u16(static_cast<uint16_t>(data.size()));
        b.insert(b.end(), data.begin(), data.end());
        return *this;
    }
    template <class T>
    const T* as() const
    {
        return reinterpret_cast<const T*>(b.data());
    }
};

inline uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t Get32(const uint8_t* p) { return Get16(p) | (static_cast<uint32_t>(Get16(p + 2)) << 16); }

// The PLU fields the program transmits (0-24: 75 value bytes).
inline std::vector<HeaderEntry> PluHeader()
{
    std::vector<HeaderEntry> h = {{0, 5, 4}, {1, 8, 8}, {2, 6, 20}, {3, 0, 8}, {4, 0, 8}, {5, 1, 8}};
    for (uint16_t id = 6; id <= 24; ++id) h.push_back({id, 3, 1});
    return h;
}

// One PLU record as a transmit block: key, name and price vary.
inline Buf PluBlock(uint32_t object, uint32_t key, const std::string& name, uint64_t price)
{
    Buf v;
    v.u32(key).u64(key * 1000003ull).text(name, 20).u64(price).u64(price / 2).u64(0);
    for (int i = 6; i <= 24; ++i) v.u8(i == 7 ? 1 : static_cast<uint8_t>(i % 2));
    Buf b;
    b.u16(static_cast<uint16_t>(12 + v.b.size())).u16(static_cast<uint16_t>(6 + v.b.size())).u16(25);
    b.u32(object).u16(0);
    b.b.insert(b.b.end(), v.b.begin(), v.b.end());
    return b;
}

// A link session on one station: line created and the register connected.
class Session {
public:
    explicit Session(int addr = 2, int baud = 19200) : addr_(addr)
    {
        created_ = CreateComm(Port(), baud) == LINK_OK;
        SetConnectType(0);
        char t1[20] = "NV900RK 4.00 00";
        char t2[20] = "E2E";
        int st = -1;
        connected_ = created_ && Connect(addr_, t1, t2, &st) == LINK_OK && st == 0;
    }
    ~Session()
    {
        int st = 0;
        if (connected_) Disconnect(addr_, &st);
        if (created_) ReleaseComm();
    }
    bool ok() const { return created_ && connected_; }
    int addr() const { return addr_; }

private:
    int addr_;
    bool created_ = false;
    bool connected_ = false;
};

// An open record set or function: the register's handle, and the cookie
// that every answer must carry back in the handle argument.
struct Handle {
    int addr = 2;
    int reg = 0;
    int cookie = 0;
    int tmp = 0;
    // The handle argument of the next call (the answer overwrites it).
    int* arg()
    {
        tmp = reg;
        return &tmp;
    }
    bool echoed() const { return tmp == cookie; }
};

inline Handle OpenPluSet(int addr, int cookie)
{
    Handle h;
    h.addr = addr;
    h.cookie = cookie;
    h.reg = cookie;
    int st = -1;
    EXPECT_EQ(OpenSet(addr, 0, "", "", &h.reg, &st), LINK_OK);
    EXPECT_EQ(st, 0);
    EXPECT_NE(h.reg, cookie) << "OpenSet answers the register's own handle";
    return h;
}

// Transmits PLU records with keys first..last (names "E2E<key>", price
// key * 100), as the program does: header, one object, one SaveChanges each.
inline void TransmitPlus(int addr, uint32_t first, uint32_t last)
{
    Handle h = OpenPluSet(addr, 0x7101);
    int st = -1;
    std::vector<HeaderEntry> hdr = PluHeader();
    ASSERT_EQ(SetHeader(addr, h.arg(), static_cast<int>(hdr.size()), hdr.data(), &st), LINK_OK);
    ASSERT_EQ(st, 0);
    ASSERT_TRUE(h.echoed());
    int count = 1;
    uint32_t objects[4] = {1, 0, 0, 0};
    ASSERT_EQ(CreateObject(addr, h.arg(), &count, objects, &st), LINK_OK);
    ASSERT_EQ(st, 0);
    ASSERT_EQ(count, 1);
    for (uint32_t k = first; k <= last; ++k) {
        Buf b = PluBlock(objects[0], k, "E2E" + std::to_string(k), k * 100ull);
        ASSERT_EQ(SaveChanges(addr, h.arg(), b.as<LinkRecordBlock>(), &st), LINK_OK) << k;
        ASSERT_EQ(st, 0) << k;
        ASSERT_TRUE(h.echoed()) << k;
    }
    ASSERT_EQ(ReleaseObject(addr, h.arg(), &count, objects, &st), LINK_OK);
    ASSERT_EQ(CloseSet(addr, h.arg(), &st), LINK_OK);
    EXPECT_EQ(st, 0);
}

struct Plu {
    uint32_t key;
    std::string name;
    uint64_t price;
    bool operator==(const Plu& o) const { return key == o.key && name == o.name && price == o.price; }
};

// Receives the PLUs with keys first..last (fields 0, 2 and 3) as the
// program does: count, filter, header, bind, four objects, fetch blocks
// until a record's status is nonzero.
inline std::vector<Plu> ReceivePlus(int addr, uint32_t first, uint32_t last)
{
    std::vector<Plu> out;
    Handle h = OpenPluSet(addr, 0x7102);
    int st = -1, n = -1;
    EXPECT_EQ(GetCount(addr, h.arg(), &n, &st), LINK_OK);
    Buf f;
    f.u16(0).u16(2).u16(5).u16(4).u32(first).u16(0).u16(1).u16(5).u16(4).u32(last);
    EXPECT_EQ(SetFilter(addr, h.arg(), 2, f.as<FilterCondition>(), &st), LINK_OK);
    EXPECT_EQ(st, 0);
    std::vector<uint8_t> hdr(LINK_MESSAGE_SIZE);
    EXPECT_EQ(FetchHeader(addr, h.arg(), &n, reinterpret_cast<HeaderEntry*>(hdr.data()), &st), LINK_OK);
    EXPECT_EQ(st, 0);
    uint16_t ids[3] = {0, 2, 3};
    EXPECT_EQ(BindObject(addr, h.arg(), 3, ids, &st), LINK_OK);
    int count = 4;
    uint32_t objects[4] = {1, 2, 3, 4};
    EXPECT_EQ(CreateObject(addr, h.arg(), &count, objects, &st), LINK_OK);
    EXPECT_EQ(count, 4);
    std::vector<uint8_t> block(LINK_MESSAGE_SIZE);
    for (int fetch = 0; fetch < 100000; ++fetch) {
        int c = 4;
        int r = (fetch == 0 ? FetchFirst : FetchNext)(addr, h.arg(), &c, objects,
                                                     reinterpret_cast<LinkRecordBlock*>(block.data()), &st);
        EXPECT_EQ(r, LINK_OK);
        EXPECT_EQ(st, 0);
        EXPECT_TRUE(h.echoed());
        if (r != LINK_OK || st != 0) break;
        uint16_t total = Get16(&block[0]);
        uint16_t stride = Get16(&block[2]);
        EXPECT_EQ(stride, 6 + 4 + 20 + 8);
        bool end = false;
        for (size_t off = 6; off + 6 <= total && !end; off += stride) {
            if (Get16(&block[off + 4]) != 0) {
                end = true;
                break;
            }
            Plu p;
            p.key = Get32(&block[off + 6]);
            p.name = std::string(reinterpret_cast<const char*>(&block[off + 10]), 20).c_str();
            p.price = Get32(&block[off + 30]) | (static_cast<uint64_t>(Get32(&block[off + 34])) << 32);
            out.push_back(p);
        }
        if (end) break;
    }
    EXPECT_EQ(ReleaseObject(addr, h.arg(), &count, objects, &st), LINK_OK);
    EXPECT_EQ(CloseSet(addr, h.arg(), &st), LINK_OK);
    return out;
}

}  // namespace e2e
