// A small primary station for driving the simulator in tests: builds the
// host's frames, feeds them to the engine and reads its replies. It is
// deliberately simple (no time-outs, no retries of its own): tests script
// every frame where the exchange itself is under test, and use Transact where
// they only need a request carried.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "linklib/Frame.h"
#include "sim/Register.h"
#include "sim/Simulator.h"

namespace simtest {

using sim::Bytes;

inline Bytes UFrame(uint8_t addr, uint8_t control)
{
    Bytes f(linklib::kMaxFrameSize);
    f.resize(linklib::BuildUFrame(f.data(), addr, linklib::kHostAddress, control));
    return f;
}
inline Bytes SFrame(uint8_t addr, uint8_t type, unsigned nr)
{
    Bytes f(linklib::kMaxFrameSize);
    f.resize(linklib::BuildSFrame(f.data(), addr, linklib::kHostAddress, type, nr));
    return f;
}
inline Bytes IFrame(uint8_t addr, unsigned ns, unsigned nr, const uint8_t* data, size_t n)
{
    Bytes f(linklib::kMaxFrameSize);
    f.resize(linklib::BuildIFrame(f.data(), addr, linklib::kHostAddress, ns, nr, data, n));
    return f;
}

struct Reply {
    bool any = false;
    linklib::FrameStatus status = linklib::FrameStatus::Incomplete;
    linklib::ParsedFrame f;
    Bytes bytes;
    uint64_t delayUs = 0;
    bool isU(uint8_t c) const { return any && f.kind == linklib::FrameClass::U && (f.control | 0x10) == c; }
    bool isS(uint8_t type) const
    {
        return any && f.kind == linklib::FrameClass::S && linklib::ControlSType(f.control) == type;
    }
    bool isI() const { return any && f.kind == linklib::FrameClass::I; }
    unsigned nr() const { return linklib::ControlNR(f.control); }
    unsigned ns() const { return linklib::ControlNS(f.control); }
};

class TestHost {
public:
    TestHost(sim::Simulator& s, uint8_t addr) : sim_(s), addr_(addr) {}

    // Sends raw bytes; returns the one reply (or none).
    Reply Send(const Bytes& frame)
    {
        std::vector<sim::Output> out;
        sim_.Input(frame.data(), frame.size(), now_, &out);
        now_ += 1000;
        Reply r;
        if (out.empty()) return r;
        EXPECT_EQ(out.size(), 1u) << "one frame in reply to one frame";
        r.any = true;
        r.bytes = out[0].bytes;
        r.delayUs = out[0].delayUs;
        held_ = r.bytes;  // ParsedFrame points into the held copy
        r.status = linklib::ParseFrame(held_.data(), held_.size(), r.f);
        if (r.status == linklib::FrameStatus::Ok && r.f.kind == linklib::FrameClass::I)
            r.bytes.assign(r.f.data, r.f.data + r.f.length);
        return r;
    }

    Reply Snrm() { vs_ = vr_ = 0; return Send(UFrame(addr_, linklib::kSNRM)); }
    Reply Rr() { return Send(SFrame(addr_, linklib::kRR, vr_)); }

    // Carries a request and returns the answer; fails the test when the
    // station does not behave as a clean link expects.
    Bytes Transact(const Bytes& request)
    {
        if (!up_) {
            Reply r = Snrm();
            EXPECT_TRUE(r.isU(linklib::kUA));
            up_ = true;
        }
        int attempts = 0;
        for (size_t off = 0; off < request.size();) {
            if (++attempts > 100) {
                ADD_FAILURE() << "request segments never acknowledged";
                return Bytes();
            }
            size_t n = std::min<size_t>(250, request.size() - off);
            Reply r = Send(IFrame(addr_, vs_, vr_, request.data() + off, n));
            if (!r.any || r.status != linklib::FrameStatus::Ok) {
                ADD_FAILURE() << "no clean reply to a request segment";
                return Bytes();
            }
            if (r.f.kind == linklib::FrameClass::S && r.nr() == ((vs_ + 1) & 7)) {
                vs_ = (vs_ + 1) & 7;
                off += n;
            } else if (r.isI() && r.nr() == ((vs_ + 1) & 7)) {
                vs_ = (vs_ + 1) & 7;
                off += n;
                TakeSegment(r);
            }
        }
        for (int polls = 0; polls < 100; ++polls) {
            if (Complete()) break;
            Reply r = Rr();
            if (r.isI() && r.ns() == vr_) TakeSegment(r);
        }
        if (!Complete()) {
            ADD_FAILURE() << "answer did not complete";
            return Bytes();
        }
        Bytes a = answer_;
        answer_.clear();
        Rr();  // acknowledges the last segment
        return a;
    }

    uint64_t now_ = 0;
    unsigned vs_ = 0, vr_ = 0;
    bool up_ = false;

private:
    void TakeSegment(const Reply& r)
    {
        answer_.insert(answer_.end(), r.bytes.begin(), r.bytes.end());
        vr_ = (vr_ + 1) & 7;
    }
    bool Complete() const { return answer_.size() >= 4 && answer_.size() >= sim::GetLE(Bytes(answer_.begin(), answer_.begin() + 4)); }

    sim::Simulator& sim_;
    uint8_t addr_;
    Bytes held_;
    Bytes answer_;
};

// Answer fields.
inline uint32_t AnsU32(const Bytes& a, size_t at) { return at + 4 <= a.size() ? static_cast<uint32_t>(sim::GetLE(Bytes(a.begin() + at, a.begin() + at + 4))) : 0xDEADBEEF; }
inline uint32_t AnsU16(const Bytes& a, size_t at) { return at + 2 <= a.size() ? a[at] | (a[at + 1] << 8) : 0xDEADBEEF; }
inline uint32_t StatusOf(const Bytes& a) { return AnsU32(a, 12); }
inline uint32_t Handle(const Bytes& a) { return AnsU32(a, 8); }

}  // namespace simtest
