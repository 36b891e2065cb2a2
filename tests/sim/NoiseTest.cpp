// Damaged input never crashes the simulator or makes it answer out of
// bounds: mutated requests straight to the register, line noise to the
// engine (fixed seeds, so every run checks the same cases).
#include <gtest/gtest.h>

#include <random>

#include "sim/Register.h"
#include "sim/Simulator.h"
#include "TestHost.h"

using namespace sim;

namespace {

// Valid requests of every command, as starting points for mutation.
std::vector<Bytes> Seeds()
{
    // Packs the words as 32-bit fields and appends the tail as it is, which suits requests that
    // end in 16-bit fields or values.
    auto f = [](std::initializer_list<uint32_t> words, const Bytes& tail = Bytes()) {
        Bytes b;
        for (uint32_t w : words) Put32(b, w);
        PutBytes(b, tail);
        return b;
    };
    Bytes texts(40, 'A');
    // A block with one record of one 4-byte field: total length 16, record length 10, field count
    // 1, then the object, a zero status and the key 7.
    Bytes block;
    Put16(block, 12 + 4);
    Put16(block, 6 + 4);
    Put16(block, 1);
    Put32(block, 0x0B1E0001);
    Put16(block, 0);
    Put32(block, 7);
    std::vector<Bytes> s = {
        Request(kConnect, texts),
        Request(kOpenSet, f({0}, Bytes(34, 0))),
        Request(kSetFilter, f({0x5E7A0002, 1}, Bytes{0, 0, 2, 0, 5, 0, 4, 0, 1, 0, 0, 0})),
        Request(kCreateObject, f({0x5E7A0002, 2, 1, 2})),
        Request(kSetHeader, f({0x5E7A0002, 1}, Bytes{0, 0, 5, 0, 4, 0})),
        Request(kSaveChanges, f({0x5E7A0002}, block)),
        Request(kBindObject, f({0x5E7A0002, 2}, Bytes{0, 0, 2, 0})),
        Request(kFetchFirst, f({0x5E7A0002, 1, 0x0B1E0001})),
        Request(kFetchDist, f({0x5E7A0002, 0xFFFFFFFE, 1, 0x0B1E0001})),
        Request(kFetchByValue, f({0x5E7A0002}, Bytes{0, 0, 0, 0, 5, 0, 4, 0, 3, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0x1E, 0x0B})),
        Request(kRemoveObjectByKey, f({0x5E7A0002}, Bytes{5, 0, 4, 0, 7, 0, 0, 0})),
        Request(kOpenFunction, f({35, 1})),
        Request(kExecuteFunction, f({0x5E7A0003, 1}, Bytes{6, 0, 6, 0, '0', '1', '0', '1', '2', '4'})),
        Request(kGetExecuteResult, f({0x5E7A0003})),
        Request(kSetParameter, f({9}, Bytes{7, 0, 3, 0, 1, 2, 3})),
        Request(kGetParameter, f({9})),
    };
    return s;
}

TEST(Noise, MutatedRequestsGetBoundedAnswers)
{
    std::mt19937 rng(20240217);
    Contents c = DefaultContents();
    // One register serves all rounds, so whatever an earlier request opened, connected or changed
    // is the state the next damaged one meets.
    Register reg(c);
    std::vector<Bytes> seeds = Seeds();
    for (int round = 0; round < 20000; ++round) {
        Bytes r = seeds[rng() % seeds.size()];
        switch (rng() % 4) {
        case 0:  // flip bytes
            // The mask is 1 to 255, never 0, so each flip changes the byte it hits.
            for (int k = 0, n = 1 + rng() % 4; k < n; ++k) r[rng() % r.size()] ^= static_cast<uint8_t>(1 + rng() % 255);
            break;
        case 1:  // cut short
            // The new size is 0 to size - 1: always shorter, and sometimes an empty request.
            r.resize(rng() % r.size());
            break;
        case 2:  // claim another length
            // The first four bytes hold the length. Values from 0 to 2999 fall below the header
            // size, inside the message and far beyond it.
            if (r.size() >= 4) SetLE(r, 0, rng() % 3000, 4);
            break;
        default:  // grow with noise
            for (int k = 0, n = rng() % 1600; k < n && r.size() < 1500; ++k) r.push_back(static_cast<uint8_t>(rng()));
            break;
        }
        Bytes a = reg.Execute(r);
        // Whatever came in, the answer has at least its 16-byte header, does not exceed the
        // largest message, and states its real size.
        ASSERT_GE(a.size(), 16u);
        ASSERT_LE(a.size(), kMaxMessage);
        ASSERT_EQ(GetLE(Bytes(a.begin(), a.begin() + 4)), a.size()) << "an answer's length is its own";
    }
}

TEST(Noise, LineNoiseNeverBreaksTheStation)
{
    std::mt19937 rng(77);
    Contents c = DefaultContents();
    SimOptions o;
    o.addresses = {2, 3};
    Simulator engine(c, o);
    std::vector<Output> out;
    Bytes noise;
    for (int round = 0; round < 3000; ++round) {
        noise.clear();
        size_t n = rng() % 300;
        for (size_t i = 0; i < n; ++i) noise.push_back(static_cast<uint8_t>(rng()));
        // Now and then a valid frame in the noise.
        if (round % 7 == 0) {
            Bytes f = simtest::UFrame(static_cast<uint8_t>(2 + rng() % 2), linklib::kSNRM);
            // An empty noise buffer needs its own case, because rng() % 0 is undefined; the frame
            // then goes in at the start.
            noise.insert(noise.begin() + static_cast<std::ptrdiff_t>(n ? rng() % n : 0), f.begin(), f.end());
        }
        out.clear();
        // The virtual time moves on by 1000 us a round. Bytes left over from one round stay in
        // front of the next, so frames can also form across rounds.
        engine.Input(noise.data(), noise.size(), round * 1000ull, &out);
        for (const Output& x : out) {
            linklib::ParsedFrame pf;
            // Noise may draw an answer when it happens to hold a valid frame, but any answer must
            // itself be a well-formed frame addressed to the host.
            ASSERT_EQ(linklib::ParseFrame(x.bytes.data(), x.bytes.size(), pf), linklib::FrameStatus::Ok);
            ASSERT_EQ(pf.dest, linklib::kHostAddress);
        }
        if (round % 50 == 0) engine.Idle();
    }
    // The line still works afterwards.
    engine.Idle();
    simtest::TestHost host(engine, 2);
    Bytes c2(40, 'N');
    uint32_t st = simtest::StatusOf(host.Transact(Request(kConnect, c2)));
    // Either status shows that the request crossed the link whole and was answered; which one
    // depends on what the register was left with.
    EXPECT_TRUE(st == 0 || st == kStAlreadyConnected) << st;
}

}  // namespace
