// The Win32 worker of the link library: releasing the line never waits
// without limit for a worker held in a write.
#include <windows.h>

#include <gtest/gtest.h>

#include "linklib/LinkLibrary.h"
#include "linklib/win/WinRuntime.h"

using namespace linklib;

namespace {

// A line whose writes do not return until the test lets them: a handshake
// that never comes, in a driver that keeps no time-out.
class CHeldLine : public ILinkLine {
public:
    CHeldLine() : m_release(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~CHeldLine() override { CloseHandle(m_release); }
    int OpenPort(int, int) override { return 0; }
    void ClosePort() override {}
    int ModemDial(const char*) override { return LINK_DIAL_NO_CONNECTION; }
    void StoreConnectType(int) override {}
    int WriteFrame(const uint8_t*, uint16_t) override
    {
        InterlockedIncrement(&writes);
        WaitForSingleObject(m_release, INFINITE);
        return 1;
    }
    int ReadBytes(uint8_t*, uint16_t) override { return 1; }
    void SetBreakPending(bool) override {}
    void SleepMs(unsigned) override {}
    void Release() { SetEvent(m_release); }

    volatile LONG writes = 0;

private:
    HANDLE m_release;
};

}  // namespace

TEST(WinRuntime, ReleaseCommReturnsWhileTheWorkerIsHeldInAWrite)
{
    CHeldLine line;
    CWinRuntime runtime;
    runtime.SetStopWaitLimit(50);
    CLinkLibrary lib(line, runtime);
    lib.SetWaitLimit(200);
    ASSERT_EQ(LINK_OK, lib.CreateComm(1, 9600));
    char t1[20] = "", t2[20] = "";
    int status = 0;
    EXPECT_EQ(LINK_FAILURE, lib.Connect(2, t1, t2, &status));  // its first frame is held
    EXPECT_EQ(1, line.writes);

    EXPECT_EQ(LINK_OK, lib.ReleaseComm());
    EXPECT_TRUE(runtime.WorkerRunning()) << "still held in its write";
    // A new line cannot be created while the old worker runs.
    EXPECT_EQ(LINK_CREATE_FAILED, lib.CreateComm(1, 9600));

    // Once the write returns, the worker ends its pass and stops.
    line.Release();
    for (int i = 0; i < 200 && runtime.WorkerRunning(); ++i)
        runtime.StopWorker();
    EXPECT_FALSE(runtime.WorkerRunning());
    ASSERT_EQ(LINK_OK, lib.CreateComm(1, 9600));
    EXPECT_EQ(LINK_OK, lib.ReleaseComm());
}
