// The casmira-sim program as the harness runs it: options, the linked
// pseudo-terminal, the dump after a Disconnect and at the end.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "TestHost.h"

namespace {

// A file that does not exist reads as an empty string, which the wait for the ready file relies
// on.
std::string ReadFile(const std::string& path)
{
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Runs the program with the arguments; returns its pid.
pid_t Spawn(std::vector<std::string> args, const std::string& log)
{
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        std::vector<char*> argv;
        // The program path becomes argv[0]. The pointers collected next point into these strings,
        // so args must not change after that, and execv needs the null at the end.
        args.insert(args.begin(), CASMIRA_SIM_PROGRAM);
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit leaves the child without running the exit handlers
        // copied from the test process.
        _exit(127);
    }
    return pid;
}

// Waits up to 5 s (500 times 10 ms) and returns the exit code, 128 if a signal ended the program,
// or -1 if it had to be killed. The last waitpid collects the killed child, so no zombie stays
// behind.
int Wait(pid_t pid)
{
    int status = 0;
    for (int i = 0; i < 500; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

// An answer has no end mark at this level, so it counts as complete after 10 ms of quiet following
// the first bytes. With no answer at all the loop gives up after about 3 s and returns nothing.
sim::Bytes Exchange(int fd, const sim::Bytes& frame)
{
    EXPECT_EQ(write(fd, frame.data(), frame.size()), static_cast<ssize_t>(frame.size()));
    sim::Bytes got;
    for (int tries = 0; tries < 300; ++tries) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 10) <= 0) {
            if (!got.empty()) break;
            continue;
        }
        uint8_t buf[300];
        ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0) got.insert(got.end(), buf, buf + n);
    }
    return got;
}

TEST(Program, RefusesBadOptions)
{
    std::string log = ::testing::TempDir() + "sim-prog.log";
    // The exit codes differ by cause: 2 for a mistake in the options, 1 for a seed that cannot be
    // loaded, 0 for the help.
    EXPECT_EQ(Wait(Spawn({"--tty", "/tmp/x", "--baud", "fast"}, log)), 2);
    EXPECT_NE(ReadFile(log).find("bad value 'fast' for --baud"), std::string::npos);
    EXPECT_EQ(Wait(Spawn({"--frobnicate"}, log)), 2);
    EXPECT_EQ(Wait(Spawn({"--baud", "9600"}, log)), 2) << "no line given";
    EXPECT_EQ(Wait(Spawn({"--tty", "/tmp/x", "--load", "/nonexistent/seed"}, log)), 1);
    EXPECT_EQ(Wait(Spawn({"--help"}, log)), 0);
    EXPECT_NE(ReadFile(log).find("--silent-after-requests"), std::string::npos);
}

TEST(Program, ServesTheLinkAndDumpsWhatReachedIt)
{
    std::string dir = ::testing::TempDir();
    std::string link = dir + "sim-prog-com", ready = dir + "sim-prog.ready", dump = dir + "sim-prog.dump";
    // A ready file left by an earlier run would end the wait below before this program has opened
    // its line.
    unlink(ready.c_str());
    pid_t pid = Spawn({"--tty", link, "--ready", ready, "--dump", dump, "--address", "5",
                       "--load", std::string(CASMIRA_TEST_DATA) + "/seed.txt"},
                      dir + "sim-prog.log");
    for (int i = 0; i < 500 && ReadFile(ready).empty(); ++i) usleep(10000);
    ASSERT_FALSE(ReadFile(ready).empty());
    EXPECT_NE(ReadFile(dump).find("\"BREAD\""), std::string::npos) << "the seed, dumped at the start";

    int fd = open(link.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    // SNRM, a Connect, then a SetParameter and a Disconnect, each answered.
    ASSERT_EQ(Exchange(fd, simtest::UFrame(5, linklib::kSNRM)).size(), 5u);
    unsigned vs = 0, vr = 0;
    // One full exchange: the request in an information frame, a poll that fetches the answer, and
    // a second RR that acknowledges it. Without the last step the station would still hold the
    // answer and refuse the next request.
    auto transact = [&](const sim::Bytes& req) {
        sim::Bytes ack = Exchange(fd, simtest::IFrame(5, vs, vr, req.data(), req.size()));
        EXPECT_EQ(ack.size(), 5u);
        // Sequence numbers run modulo 8.
        vs = (vs + 1) & 7;
        sim::Bytes ans = Exchange(fd, simtest::SFrame(5, linklib::kRR, vr));
        vr = (vr + 1) & 7;
        EXPECT_EQ(Exchange(fd, simtest::SFrame(5, linklib::kRR, vr)).size(), 5u);
        // The message lies between 4 bytes of frame head and 2 of CRC. An answer too short to hold
        // any gives 0xFFFF, which fails the comparison with 0.
        return ans.size() > 6 ? simtest::StatusOf(sim::Bytes(ans.begin() + 4, ans.end() - 2)) : 0xFFFFu;
    };
    sim::Bytes c(40, 0);
    c[0] = 'N';
    EXPECT_EQ(transact(sim::Request(sim::kConnect, c)), 0u);
    sim::Bytes p;
    sim::Put32(p, 4242);
    sim::PutBytes(p, sim::PutValue(sim::LinkVal{3, {7}}));
    EXPECT_EQ(transact(sim::Request(sim::kSetParameter, p)), 0u);
    EXPECT_EQ(transact(sim::Request(sim::kDisconnect)), 0u);
    close(fd);
    // The program is still running here, so this is the dump written at the Disconnect. The line
    // gives id, type, length and value: 4242, 3, 1, 7.
    EXPECT_NE(ReadFile(dump).find("param 4242 3 1 7\n"), std::string::npos) << ReadFile(dump);
    // The seeded write log goes on with the write of this session.
    EXPECT_NE(ReadFile(dump).find("wrote-param 1409\nwrote-param 300\nwrote-param 4242\n"), std::string::npos)
        << ReadFile(dump);

    kill(pid, SIGTERM);
    EXPECT_EQ(Wait(pid), 0);
    EXPECT_NE(access(link.c_str(), F_OK), 0) << "the link is removed at the end";
}

}  // namespace
