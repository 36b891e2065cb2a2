// The simulator served on a real pseudo-terminal, as the harness runs it.
#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

#include "linklib/Frame.h"
#include "sim/Serve.h"
#include "TestHost.h"

using namespace sim;

namespace {

// Reads up to n bytes, waiting for them (the test fails rather than hangs
// when they never come).
Bytes ReadSome(int fd, size_t n)
{
    Bytes b;
    for (int tries = 0; tries < 500 && b.size() < n; ++tries) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 10) <= 0) continue;
        uint8_t buf[256];
        ssize_t r = read(fd, buf, std::min(sizeof buf, n - b.size()));
        if (r > 0) b.insert(b.end(), buf, buf + r);
    }
    return b;
}

TEST(Serve, RawPtyCarriesFramesBothWaysAndTheLinkNamesIt)
{
    std::string link = ::testing::TempDir() + "sim-com1";
    Pty pty;
    std::string err;
    ASSERT_TRUE(OpenPty(&pty, link, &err)) << err;
    char target[256] = {0};
    ASSERT_GT(readlink(link.c_str(), target, sizeof target - 1), 0);
    EXPECT_EQ(pty.slavePath, target);

    Contents contents = DefaultContents();
    SimOptions o;
    Simulator engine(contents, o);
    ServeOptions so;
    so.dumpFile = ::testing::TempDir() + "sim-serve-dump.txt";
    std::atomic<bool> stop{false};
    std::thread server([&] { Serve(pty.master, engine, contents, so, stop); });

    // The far side opens the slave through the link, as Wine opens COM1.
    int fd = open(link.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    // An RR to station 2 contains 0x11 (XON) and a CRC that may hold CR or
    // LF: a raw line passes them untouched.
    Bytes snrm = simtest::UFrame(2, linklib::kSNRM);
    ASSERT_EQ(write(fd, snrm.data(), snrm.size()), 5);
    Bytes ua = ReadSome(fd, 5);
    ASSERT_EQ(ua.size(), 5u);
    EXPECT_EQ(ua[2], linklib::kUA);
    Bytes rr = simtest::SFrame(2, linklib::kRR, 0);
    EXPECT_EQ(rr[2], 0x11);
    ASSERT_EQ(write(fd, rr.data(), rr.size()), 5);
    Bytes got = ReadSome(fd, 5);
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[2] & 0x0F, 0x01);

    // Closing the slave side and opening it again keeps the line served.
    close(fd);
    fd = open(link.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, snrm.data(), snrm.size()), 5);
    EXPECT_EQ(ReadSome(fd, 5).size(), 5u);
    close(fd);

    stop = true;
    server.join();
    ClosePty(&pty);
    EXPECT_NE(access(link.c_str(), F_OK), 0) << "the link goes with the line";
}

}  // namespace
