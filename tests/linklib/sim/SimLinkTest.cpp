// portavo.dll, imported by ordinal, against the simulated register: what the
// caller's thread sees while it waits. Window messages are dispatched during
// a transaction, an export called from such a message is refused without
// disturbing the transaction in progress, and a quit message survives the
// wait. CASMIRA_SIM_PORT names the COM port the simulator serves.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "linklib/Portavo.h"

namespace {

// Posts messages to a message-only window on the test's own thread, then calls an export that
// blocks. The tests run no message loop, so Proc can run only from inside such a call, and it
// leaves what it saw in g_seen. SetUp clears that record and creates the line, and TearDown
// releases it, so each test connects afresh. A port number of 0 skips everything.
int Port()
{
    const char* p = std::getenv("CASMIRA_SIM_PORT");
    return p ? std::atoi(p) : 0;
}

// Proc runs on the thread that made the window, so these fields need no lock. The odd starting
// values of nestedResult and nestedStatus show whether a nested call returned and whether it wrote
// a status.
struct Seen {
    int messages = 0;
    int nestedResult = -1;
    int nestedStatus = 12345;
    bool callNested = false;
};
Seen g_seen;

const UINT kPoke = WM_APP + 7;

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == kPoke) {
        ++g_seen.messages;
        if (g_seen.callNested) {
            int handle = 0, count = 0;
            // Runs while the outer export is still on the stack, waiting for its own answer.
            g_seen.nestedResult = GetCount(2, &handle, &count, &g_seen.nestedStatus);
        }
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

class SimLink : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (Port() == 0)
            GTEST_SKIP() << "CASMIRA_SIM_PORT is not set (run through CTest)";
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "LinklibSimTest";
        // The class stays registered for the life of the process, so from the second test on this
        // call fails and the window is made from the existing class.
        RegisterClassA(&wc);
        m_hwnd = CreateWindowA("LinklibSimTest", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               wc.hInstance, nullptr);
        ASSERT_NE(nullptr, m_hwnd);
        g_seen = Seen{};
        ASSERT_EQ(LINK_OK, CreateComm(Port(), 38400));
        SetConnectType(0);
    }
    void TearDown() override
    {
        // TearDown runs even when SetUp skipped, so the same test is needed here.
        if (Port() == 0)
            return;
        // Also reached after a failed assertion, so a broken test does not leave the line created
        // for the next one.
        ReleaseComm();
        if (m_hwnd)
            DestroyWindow(m_hwnd);
    }
    int ConnectRegister(int* status)
    {
        char t1[20] = "NV900RK 4.00 00", t2[20] = "A";
        return Connect(2, t1, t2, status);
    }

    HWND m_hwnd = nullptr;
};

}  // namespace

TEST_F(SimLink, WindowMessagesAreDispatchedWhileARequestWaits)
{
    // Both messages are queued before the call, so a count of 2 means that the wait inside Connect
    // dispatched them.
    PostMessageA(m_hwnd, kPoke, 0, 0);
    PostMessageA(m_hwnd, kPoke, 0, 0);
    int status = -1;
    ASSERT_EQ(LINK_OK, ConnectRegister(&status));
    EXPECT_EQ(0, status);
    EXPECT_EQ(2, g_seen.messages);
    EXPECT_EQ(LINK_OK, Disconnect(2, &status));
}

TEST_F(SimLink, ExportCalledFromADispatchedMessageIsRefused)
{
    int status = -1;
    ASSERT_EQ(LINK_OK, ConnectRegister(&status));
    // Set only after the connect, so the one nested call falls inside the GetCount below.
    g_seen.callNested = true;
    PostMessageA(m_hwnd, kPoke, 0, 0);
    int handle = 0, count = -1;
    ASSERT_EQ(LINK_OK, GetCount(2, &handle, &count, &status));
    EXPECT_EQ(1, g_seen.messages);
    EXPECT_EQ(LINK_FAILURE, g_seen.nestedResult);
    // A refused call leaves the caller's status variable untouched.
    EXPECT_EQ(12345, g_seen.nestedStatus);
    g_seen.callNested = false;
    // The line goes on as before.
    EXPECT_EQ(LINK_OK, Disconnect(2, &status));
    EXPECT_EQ(0, status);
}

TEST_F(SimLink, QuitMessageSurvivesTheWait)
{
    PostQuitMessage(3);
    int status = -1;
    ASSERT_EQ(LINK_OK, ConnectRegister(&status));
    MSG msg;
    // Taking the message out also keeps it from reaching the next test; the exit code 3 must have
    // come through unchanged.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(3, static_cast<int>(msg.wParam));
    EXPECT_EQ(LINK_OK, Disconnect(2, &status));
}

TEST_F(SimLink, ManyRequestsInARow)
{
    int status = -1;
    ASSERT_EQ(LINK_OK, ConnectRegister(&status));
    int handle = 0x77;
    ASSERT_EQ(LINK_OK, OpenFunction(2, 3, &handle, &status));
    for (int i = 0; i < 50; ++i) {
        // A fresh copy each round, so whatever the call writes to its handle cannot affect the
        // next request.
        int h = handle, count = -1;
        ASSERT_EQ(LINK_OK, GetRespCount(2, &h, &count, &status)) << i;
    }
    EXPECT_EQ(LINK_OK, Disconnect(2, &status));
}
