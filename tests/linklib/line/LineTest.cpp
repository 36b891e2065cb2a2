// The Win32 serial line on a COM port that the test prefix maps to a raw
// pseudo-terminal; tests/linklib/pty_far_end.py is at the other end (it
// echoes frames, stays silent on frames starting 0xEE, plays a modem, and
// logs what it received). CASMIRA_LINE_PORT names the port.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "linklib/LineDiscipline.h"
#include "linklib/Portavo.h"
#include "linklib/win/WinCommPort.h"

using namespace linklib;

namespace {

int Port()
{
    const char* p = std::getenv("CASMIRA_LINE_PORT");
    return p ? std::atoi(p) : 0;
}

// What the far end has received so far.
std::string FarLog()
{
    const char* dir = std::getenv("CASMIRA_TTY_DIR");
    if (!dir)
        return {};
    std::string path = std::string("Z:") + dir + "/com" + std::to_string(Port()) + ".farlog";
    for (char& c : path)
        if (c == '/')
            c = '\\';
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The far end may take a moment to log what was written; wait for it by
// content, never by time.
std::string FarLogEndingWith(const std::string& tail)
{
    std::string log;
    for (int i = 0; i < 500; ++i) {
        log = FarLog();
        if (log.size() >= tail.size() && log.compare(log.size() - tail.size(), tail.size(), tail) == 0)
            break;
        Sleep(10);
    }
    return log;
}

struct Line {
    CWinCommPort port;
    CLineDiscipline line{port};
    ~Line() { line.ClosePort(); }
};

class LineOnPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (Port() == 0)
            GTEST_SKIP() << "CASMIRA_LINE_PORT is not set (run through CTest)";
    }
};

}  // namespace

TEST_F(LineOnPty, OpenRefusesOtherRatesAndConfiguresABinaryLine)
{
    Line l;
    EXPECT_EQ(87, l.line.OpenPort(Port(), 57600));
    EXPECT_FALSE(l.port.IsOpen());
    ASSERT_EQ(0, l.line.OpenPort(Port(), 19200));

    DCB dcb = {};
    dcb.DCBlength = sizeof dcb;
    ASSERT_TRUE(GetCommState(l.port.Handle(), &dcb));
    EXPECT_EQ(19200u, dcb.BaudRate);
    EXPECT_EQ(8, dcb.ByteSize);
    EXPECT_EQ(NOPARITY, dcb.Parity);
    EXPECT_EQ(ONESTOPBIT, dcb.StopBits);
    EXPECT_FALSE(dcb.fOutX);
    EXPECT_FALSE(dcb.fInX);

    // (The port is opened without sharing; Wine does not enforce that on
    // serial devices, so a second open is not tried here.)

    l.line.ClosePort();
    EXPECT_EQ(0, l.line.OpenPort(Port(), 9600));
}

// Writes are bounded by the port's own time-outs; the read time-outs and the
// handshake settings stay as the driver had them.
TEST_F(LineOnPty, WritesAreBoundedAndTheRestStaysAsTheDriverHadIt)
{
    Line l;
    ASSERT_EQ(0, l.port.Open(Port()));
    COMMTIMEOUTS driver = {};
    ASSERT_TRUE(GetCommTimeouts(l.port.Handle(), &driver));
    DCB before = {};
    before.DCBlength = sizeof before;
    ASSERT_TRUE(GetCommState(l.port.Handle(), &before));
    l.port.Close();

    ASSERT_EQ(0, l.line.OpenPort(Port(), 9600));
    COMMTIMEOUTS t = {};
    ASSERT_TRUE(GetCommTimeouts(l.port.Handle(), &t));
    EXPECT_EQ(2u, t.WriteTotalTimeoutMultiplier);
    EXPECT_EQ(400u, t.WriteTotalTimeoutConstant);
    EXPECT_EQ(driver.ReadIntervalTimeout, t.ReadIntervalTimeout);
    EXPECT_EQ(driver.ReadTotalTimeoutMultiplier, t.ReadTotalTimeoutMultiplier);
    EXPECT_EQ(driver.ReadTotalTimeoutConstant, t.ReadTotalTimeoutConstant);
    DCB after = {};
    after.DCBlength = sizeof after;
    ASSERT_TRUE(GetCommState(l.port.Handle(), &after));
    EXPECT_EQ(before.fOutxCtsFlow, after.fOutxCtsFlow);
    EXPECT_EQ(before.fOutxDsrFlow, after.fOutxDsrFlow);
    EXPECT_EQ(before.fRtsControl, after.fRtsControl);
    EXPECT_EQ(before.fDtrControl, after.fDtrControl);
}

TEST_F(LineOnPty, FramesGoOutAndComeBackWhole)
{
    Line l;
    ASSERT_EQ(0, l.line.OpenPort(Port(), 9600));
    // Bytes a terminal would swallow or rewrite: XON, XOFF, CR, LF, NUL.
    const uint8_t frame[8] = {0x01, 0x02, 0x11, 0x13, 0x0D, 0x0A, 0x00, 0xFF};
    EXPECT_TRUE(l.line.BreakPending());
    ASSERT_EQ(0, l.line.WriteFrame(frame, sizeof frame));
    EXPECT_FALSE(l.line.BreakPending());
    uint8_t back[8] = {};
    ASSERT_EQ(0, l.line.ReadBytes(back, sizeof back));
    EXPECT_EQ(0, memcmp(frame, back, sizeof frame));
    EXPECT_FALSE(l.line.BreakPending());
}

TEST_F(LineOnPty, ShortArrivalTimesOutReadsNothingAndArmsABreak)
{
    Line l;
    ASSERT_EQ(0, l.line.OpenPort(Port(), 9600));
    const uint8_t three[3] = {'a', 'b', 'c'};
    ASSERT_EQ(0, l.line.WriteFrame(three, 3));
    uint8_t buf[5] = {};
    EXPECT_EQ(1, l.line.ReadBytes(buf, 5));
    EXPECT_TRUE(l.line.BreakPending());
    EXPECT_EQ(3u, l.port.InQueue());  // still queued, not read
    EXPECT_EQ(0, buf[0]);

    // The next frame purges them first.
    const uint8_t five[5] = {'v', 'w', 'x', 'y', 'z'};
    ASSERT_EQ(0, l.line.WriteFrame(five, 5));
    EXPECT_FALSE(l.line.BreakPending());
    ASSERT_EQ(0, l.line.ReadBytes(buf, 5));
    EXPECT_EQ(0, memcmp(five, buf, 5));
}

TEST_F(LineOnPty, SilentFarEndTimesOut)
{
    Line l;
    ASSERT_EQ(0, l.line.OpenPort(Port(), 38400));
    const uint8_t frame[5] = {0xEE, 1, 2, 3, 4};
    ASSERT_EQ(0, l.line.WriteFrame(frame, 5));
    uint8_t buf[5];
    EXPECT_EQ(1, l.line.ReadBytes(buf, 5));
    EXPECT_TRUE(l.line.BreakPending());
}

TEST_F(LineOnPty, DialConnectsAndCloseHangsUp)
{
    Line l;
    ASSERT_EQ(0, l.line.OpenPort(Port(), 9600));
    // The modem answers '0': connected (the failing DTR call of a pty does
    // not stop the dial).
    ASSERT_EQ(0, l.line.ModemDial("5550"));
    EXPECT_TRUE(l.line.ModemConnected());
    std::string log = FarLogEndingWith("ATDT5550\n\r");
    EXPECT_NE(std::string::npos, log.find("ATE0V0X0\n\rATDT5550\n\r"));
    l.line.ClosePort();
    EXPECT_FALSE(l.line.ModemConnected());
    log = FarLogEndingWith("+++ATH0\n\r");
    EXPECT_NE(std::string::npos, log.find("ATDT5550\n\r+++ATH0\n\r"));
}

TEST_F(LineOnPty, DialRefusedByTheModemSendsNoHangUp)
{
    Line l;
    ASSERT_EQ(0, l.line.OpenPort(Port(), 9600));
    EXPECT_EQ(1, l.line.ModemDial("5553"));
    EXPECT_FALSE(l.line.ModemConnected());
    // A frame after the refusal shows that nothing else was written between.
    const uint8_t frame[5] = {0xEE, 'E', 'N', 'D', '!'};
    ASSERT_EQ(0, l.line.WriteFrame(frame, 5));
    std::string log = FarLogEndingWith("END!");
    size_t dial = log.rfind("ATDT5553\n\r");
    ASSERT_NE(std::string::npos, dial);
    EXPECT_EQ("ATDT5553\n\r\xEE" "END!", log.substr(dial));
    l.line.ClosePort();
}

TEST_F(LineOnPty, LibraryStaysLoadedWhileItsWorkerRuns)
{
    using Create = int(PORTAVO_API*)(int, int);
    using Release = int(PORTAVO_API*)(void);
    auto get = [](HMODULE h, const char* name) {
        return reinterpret_cast<void*>(GetProcAddress(h, name));
    };
    HMODULE h = LoadLibraryA("portavo.dll");
    ASSERT_NE(nullptr, h);
    auto create = reinterpret_cast<Create>(get(h, "CreateComm"));
    ASSERT_EQ(LINK_OK, create(Port(), 9600));
    // Freed with the line created: the worker keeps the code in place.
    FreeLibrary(h);
    EXPECT_EQ(h, GetModuleHandleA("portavo.dll"));

    HMODULE again = LoadLibraryA("portavo.dll");
    ASSERT_EQ(h, again);
    EXPECT_EQ(LINK_CREATE_FAILED, reinterpret_cast<Create>(get(again, "CreateComm"))(Port(), 9600));
    EXPECT_EQ(LINK_OK, reinterpret_cast<Release>(get(again, "ReleaseComm"))());
    // Released: the worker's reference is gone with it.
    FreeLibrary(again);
    EXPECT_EQ(nullptr, GetModuleHandleA("portavo.dll"));
}
