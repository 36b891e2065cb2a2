// The engine with a real worker thread: the hand-overs between the caller's
// thread and the worker, and stations removed while the worker polls.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "ScriptedLine.h"
#include "linklib/LinkMessages.h"

using namespace linklib;
using namespace linklib_test;

namespace {

// Lets a second thread run PollPass over and over while the test's own thread calls the library
// and waits. CThreadRuntime supplies both sides: a worker loop ended by an atomic flag, and a
// timed wait that rechecks its condition when signalled or every 2 ms. Serve computes each answer
// from its request, so an answer that reaches the wrong call shows up as a wrong number. The line
// and the runtime are declared before the library in each test, so they outlive it.
class CThreadRuntime : public ILinkRuntime {
public:
    ~CThreadRuntime() override { StopWorker(); }
    bool StartWorker(CLinkLibrary& library) override
    {
        // Cleared before the thread exists; a flag left over from an earlier StopWorker would end
        // the new loop at once.
        m_stop = false;
        m_thread = std::thread([this, &library] {
            while (!m_stop.load()) {
                // A pass that returns 0 sleeps 1 ms so that an idle line does not spin; after any
                // other result the next pass follows immediately.
                if (library.PollPass() == 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        return true;
    }
    void StopWorker() override
    {
        m_stop = true;
        // The flag is read only between passes, so the join waits for the current pass to end. The
        // joinable test lets the destructor stop a worker that was already stopped or never
        // started.
        if (m_thread.joinable())
            m_thread.join();
    }
    bool WaitUntil(const std::function<bool()>& condition, uint32_t limitMs) override
    {
        auto start = std::chrono::steady_clock::now();
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            // Time is taken before the condition is tested, so success at or past the limit still
            // counts as a time-out; a limit of 0 returns false even if the condition holds.
            auto elapsed = std::chrono::steady_clock::now() - start;
            if (condition())
                return elapsed < std::chrono::milliseconds(limitMs);
            if (elapsed >= std::chrono::milliseconds(limitMs))
                return false;
            // Signal notifies without taking the mutex, so a notification can fall between the
            // test and this wait. The 2 ms bound makes that cost a short delay, not a hang.
            m_cv.wait_for(lock, std::chrono::milliseconds(2));
        }
    }
    void Signal() override { m_cv.notify_all(); }

private:
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::condition_variable m_cv;
};

// Answers GetCount with the request's handle plus 1000, and echoes a
// parameter's value back.
Bytes Serve(const Bytes& req)
{
    uint32_t command = Le32(req.data() + 4);
    if (command == kCmdGetCount)
        return Answer(Le32(req.data() + 8), 0, Le32Bytes(Le32(req.data() + 8) + 1000));
    // The value starts at byte 12, after the command at 4 and the number at 8, and goes back
    // unchanged with its own header.
    if (command == kCmdSetParameter)
        return Answer(0, 0, Bytes(req.begin() + 12, req.end()));
    return Answer(0, 0, Bytes(40, 0));
}

}  // namespace

TEST(ThreadedLink, ManyRequestsOnSeveralStations)
{
    CScriptedLine line;
    for (uint8_t a : {2, 3, 4})
        line.Station(a).handler = Serve;
    // Makes this station split its answers more finely: the 714-byte value of i = 10 needs at
    // least 8 segments here, against 3 at the default 250.
    line.Station(3).segmentSize = 97;
    CThreadRuntime runtime;
    CLinkLibrary lib(line, runtime);
    ASSERT_EQ(LINK_OK, lib.CreateComm(1, 38400));
    char t1[20] = "", t2[20] = "";
    int st = -1;
    for (int a : {2, 3, 4})
        ASSERT_EQ(LINK_OK, lib.Connect(a, t1, t2, &st)) << a;

    for (int i = 0; i < 150; ++i) {
        // Neighbouring requests go to different stations: i = 0, 1, 2, 3 gives 2, 3, 4, 2.
        int addr = 2 + i % 3;
        int handle = i, count = -1;
        ASSERT_EQ(LINK_OK, lib.GetCount(addr, &handle, &count, &st)) << i;
        EXPECT_EQ(i, handle);
        EXPECT_EQ(i + 1000, count);
        if (i % 10 == 0) {
            Bytes value(4 + 700 + i);
            for (size_t k = 0; k < value.size(); ++k)
                value[k] = uint8_t(k + i);
            // The first four bytes become the header: 7, then the length without the header, low
            // byte first. For i = 140 the length is 840, stored as 0x48, 0x03.
            value[0] = 7, value[1] = 0;
            value[2] = uint8_t((700 + i) & 0xFF), value[3] = uint8_t((700 + i) >> 8);
            ASSERT_EQ(LINK_OK, lib.SetParameter(addr, i,
                                                reinterpret_cast<const LinkValue*>(value.data()),
                                                &st));
            EXPECT_EQ(0, st);
        }
    }
    EXPECT_EQ(LINK_OK, lib.ReleaseComm());
}

TEST(ThreadedLink, StationsComeAndGoWhileTheWorkerPolls)
{
    CScriptedLine line;
    for (uint8_t a = 2; a < 10; ++a)
        line.Station(a).handler = Serve;
    CThreadRuntime runtime;
    CLinkLibrary lib(line, runtime);
    ASSERT_EQ(LINK_OK, lib.CreateComm(1, 9600));
    char t1[20] = "", t2[20] = "";
    int st = 0;
    for (int round = 0; round < 20; ++round) {
        for (int a = 2; a < 10; ++a)
            ASSERT_EQ(LINK_OK, lib.Connect(a, t1, t2, &st));
        // Removes 9, 7, 5 and 3, so station 4 has to answer below with its neighbours gone; the
        // even ones follow in rising order.
        for (int a = 9; a >= 2; a -= 2)
            ASSERT_EQ(LINK_OK, lib.Disconnect(a, &st));
        int handle = round, count = 0;
        ASSERT_EQ(LINK_OK, lib.GetCount(4, &handle, &count, &st));
        EXPECT_EQ(round + 1000, count);
        for (int a = 2; a < 10; a += 2)
            ASSERT_EQ(LINK_OK, lib.Disconnect(a, &st));
        EXPECT_EQ(0u, lib.StationCount());
    }
    EXPECT_EQ(LINK_OK, lib.ReleaseComm());
}
