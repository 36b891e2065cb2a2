// The register device end to end: the program's connection wrappers and its
// main window over portavo.dll, against the simulated register the harness
// serves on COM<CASMIRA_E2E_PORT>.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/win/CasmiraDlg.h"
#include "app/win/EcrFrameDevices.h"
#include "app/win/FrameSeams.h"
#include "comm/EcrCommDevice.h"
#include "comm/EcrDevice.h"
#include "comm/EcrModel.h"
#include "comm/EcrRK4.h"
#include "comm/EcrTransfer.h"
#include "comm/Profile.h"
#include "comm/SerialPort.h"
#include "comm/win/EcrWin.h"
#include "comm/win/PortavoLink.h"
#include "comm/win/ProgressDlg.h"
#include "framework/win/Afx.h"
#include "records/FieldDesc.h"
#include "records/ResultCodes.h"
#include "resources/CasmiraRes.h"
#include "resources/SharedDialogs.h"

// Takes register connections through real windows and checks the result codes, the order of the
// status texts and what the profile holds afterwards. The connection tests list the ports, then
// call Prepare, Begin and End on a device; Begin climbs the steps and End undoes those that were
// reached. Status texts pass through a factory-made progress window into one static list. Profile,
// port probe, link, progress factory and the device and port lists are process-wide, so the
// fixture sets them up before each test and resets them after it. The four suites expect different
// behaviour from the register, so each needs a simulator in the matching state.
CWinApp g_testApp("Casmira");

namespace {

// Gives 0 when the variable is unset or does not start with a number, because atoi reports no
// error.
int Port()
{
    const char* p = std::getenv("CASMIRA_E2E_PORT");
    return p ? std::atoi(p) : 0;
}

// The zeroed buffer makes a window without text, or a null handle, give an empty string; longer
// texts are cut to 255 characters.
std::string Text(HWND h)
{
    char buf[256] = "";
    GetWindowTextA(h, buf, sizeof buf);
    return buf;
}

// The real progress window; each status text is read back from the window
// as it is shown.
class CShownProgress : public CProgressWindow {
public:
    CShownProgress() : CProgressWindow(nullptr, OverMainWindow) {}
    // The list is static because the factory creates the windows and the tests never hold one; it
    // outlives each window and has to be cleared between the phases a test compares.
    static std::vector<std::string>& Shown()
    {
        static std::vector<std::string> shown;
        return shown;
    }
    // The base call comes first so that the label already carries the new text when it is read
    // back. Without a window the id is recorded instead, so a missing window shows up as a
    // mismatch in the expected list.
    void SetStatus(unsigned id) override
    {
        CProgressWindow::SetStatus(id);
        if (Dialog().GetSafeHwnd())
            Shown().push_back(Text(GetDlgItem(Dialog().m_hWnd, IDC_PROGRESS_STATUS)));
        else
            Shown().push_back("(no window) " + std::to_string(id));
    }
};

// The real probe, asked only about this suite's port and two ports no suite
// serves: opening the ports of suites running beside this one could refuse
// their own opening for a moment.
class COwnPortsProbe : public IPortProbe {
public:
    bool IsPortPresent(uint32_t n) override
    {
        // Ports outside the three are reported absent without reaching the real probe, so they are
        // not opened.
        if (n != static_cast<uint32_t>(Port()) && n != 19 && n != 29)
            return false;
        return m_real.IsPortPresent(n);
    }

private:
    CComPortProbe m_real;
};

std::unique_ptr<IEcrProgress> MakeShownProgress()
{
    return std::make_unique<CShownProgress>();
}

// Two PLU fields as the simulator's PLU set has them.
const EcrAttrRow kPluRows[] = {
    {0, 0, 5, 4, 1, 3, 3, 3, 3, 3},
    {2, 2, 6, 20, 1, 3, 1, 1, 1, 1},
};

class DeviceTest : public ::testing::Test {
protected:
    // The in-memory profile and the narrowed probe go in before the tests list ports, so neither
    // the user's settings nor foreign ports take part. The previous progress factory is kept for
    // TearDown.
    void SetUp() override
    {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
        InitCommonControlsEx(&icc);
        SetCasmiraProfile(&m_profile);
        SetPortProbe(&m_probe);
        InstallPortavoLink();
        InstallEcrSeams();
        m_oldFactory = SetEcrProgressFactory(&MakeShownProgress);
        RegisterEcrAttrRows(0, ECR_KIND_RECORD_SET, false, kPluRows, 2);
        GetSerialPortList().Clear();
        GetEcrDeviceList().Clear();
        CShownProgress::Shown().clear();
    }
    // Devices are cleared before the ports they may be using. The global pointers are then reset,
    // because m_profile and m_probe die with the fixture.
    void TearDown() override
    {
        GetEcrDeviceList().Clear();
        GetSerialPortList().Clear();
        SetEcrProgressFactory(m_oldFactory);
        SetEcrLink(nullptr);
        SetPortProbe(nullptr);
        SetCasmiraProfile(nullptr);
    }

    CMemoryProfile m_profile;
    COwnPortsProbe m_probe;
    EcrProgressFactory m_oldFactory = nullptr;
};

// The empty classes only give each group its own suite name, so a filter can run it against a
// register that answers, stays silent, is absent or still holds a connection.
class DeviceLink : public DeviceTest {};
class DeviceSilent : public DeviceTest {};
class DeviceNoPort : public DeviceTest {};
class DeviceReconnect : public DeviceTest {};

TEST_F(DeviceLink, ProbeFindsTheServedPortOnly)
{
    // Three port numbers can pass the probe's filter, but just the served one exists, hence 1.
    EXPECT_EQ(1, LoadSerialPorts());
    ASSERT_NE(nullptr, GetSerialPort(0));
    EXPECT_EQ(static_cast<uint32_t>(Port()), GetSerialPort(0)->GetComNumber());
}

TEST_F(DeviceLink, ConnectOpenSetCloseRelease)
{
    ASSERT_EQ(1, LoadSerialPorts());
    CEcrRK4 device;   // on the first port found
    EXPECT_EQ(static_cast<uint32_t>(Port()), device.GetComPort());
    ASSERT_TRUE(device.Prepare(ECR_MODE_DELETE, true, 0, 0, 0, false));
    EXPECT_EQ(RC_OK, device.Begin());
    EXPECT_EQ(RC_OK, device.End());
    EXPECT_EQ((std::vector<std::string>{"Creating communication...", "Connecting ECR...",
                                        "Openning Set...", "Closing Set...", "Disconnecting ECR...",
                                        "Releasing communication..."}),
              CShownProgress::Shown());
    // Everything Begin opened was closed: ending again calls nothing.
    CShownProgress::Shown().clear();
    // A repeated End must return RC_OK and show no status, so callers may end a device that is
    // already down.
    EXPECT_EQ(RC_OK, device.End());
    EXPECT_TRUE(CShownProgress::Shown().empty());
}

TEST_F(DeviceLink, ReceiveAndTransmitSetUpAgainstTheRegister)
{
    ASSERT_EQ(1, LoadSerialPorts());
    CEcrRK4 device;
    device.Prepare(ECR_MODE_RECEIVE, true, 0, kAllKeys, kAllKeys, false);
    EXPECT_EQ(RC_OK, device.Begin());
    // Receiving sets up four record objects, while the transmit below sets up one.
    EXPECT_EQ(4, device.GetTransfer().GetObjectCount());
    EXPECT_EQ(RC_OK, device.End());

    device.Prepare(ECR_MODE_TRANSMIT, false, 0, 0, 0, false);
    EXPECT_EQ(RC_OK, device.Begin());
    EXPECT_EQ(1, device.GetTransfer().GetObjectCount());
    EXPECT_EQ(RC_OK, device.End());
    // The same device connects again: nothing was left connected.
    device.Prepare(ECR_MODE_TRANSMIT, true, 219, 0, 0, false);
    EXPECT_EQ(RC_OK, device.Begin());
    // The opening texts are dropped so that only the closing half is compared. With 219 passed to
    // Prepare the device closes a function here, not a set.
    CShownProgress::Shown().clear();
    EXPECT_EQ(RC_OK, device.End());
    EXPECT_EQ((std::vector<std::string>{"Closing Function...", "Disconnecting ECR...",
                                        "Releasing communication..."}),
              CShownProgress::Shown());
}

TEST_F(DeviceLink, ProgramStartsWithTheProfileAndWritesItBackOnClose)
{
    // An INI of its own in the temporary folder.
    char dir[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, dir);
    std::string ini = std::string(dir) + "casmira-device-e2e.ini";
    DeleteFileA(ini.c_str());
    // The application object is shared by the whole program, so its profile name is put back at
    // the end.
    CString oldName = g_testApp.m_strProfileName;
    g_testApp.m_strProfileName = ini.c_str();
    std::string port = std::to_string(Port());
    WritePrivateProfileStringA("Ecr device", "Count", "1", ini.c_str());
    // The name itself contains a semicolon: the first three fields are split off and the rest of
    // the line is the name. Link address 7 and "Till; one" are expected back from this line.
    WritePrivateProfileStringA("Ecr device", "ECR1", ("102;7;" + port + ";Till; one").c_str(), ini.c_str());
    WritePrivateProfileStringA("Serial Port", "Count", "2", ini.c_str());
    WritePrivateProfileStringA("Serial Port", "PORT1", (port + ";9600;0;").c_str(), ini.c_str());
    // The second port is one the probe refuses, so it has to disappear from the list; the Count
    // read at the end is 1, not 2.
    WritePrivateProfileStringA("Serial Port", "PORT2", "7;19200;1;555", ini.c_str());

    CAppProfile appProfile;
    SetCasmiraProfile(&appProfile);
    CEcrFrameDevices devices;
    // Installed before the window is created, because the current device is expected to exist as
    // soon as Create returns.
    SetFrameDevices(&devices);
    {
        CCasmiraDlg dlg;
        ASSERT_TRUE(dlg.Create());
        ASSERT_NE(nullptr, GetCurrentEcr());
        EXPECT_EQ("Till; one", GetCurrentEcr()->GetName());
        EXPECT_EQ(7u, GetCurrentEcr()->GetLinkAddress());
        HWND bar = GetDlgItem(dlg.m_hWnd, IDC_STATUSBAR);
        char pane[128] = "";
        // Panes count from zero: 2 shows the model and protocol, 3 the port and speed.
        SendMessageA(bar, SB_GETTEXTA, 2, reinterpret_cast<LPARAM>(pane));
        EXPECT_STREQ("Norva-900RK - protocol v4.0", pane);
        SendMessageA(bar, SB_GETTEXTA, 3, reinterpret_cast<LPARAM>(pane));
        EXPECT_EQ("COM" + port + ":9600Bd", std::string(pane));

        // Changing the speed after loading proves that closing writes the live port back: PORT1
        // goes in with 9600 and must come out with 19200.
        GetSerialPort(0)->SetBaudRate(19200);   // as if set in the port dialog
        dlg.SendMessage(WM_CLOSE);
        // The window is destroyed here only if closing left it standing, so that it is gone before
        // devices is.
        if (dlg.GetSafeHwnd())
            dlg.DestroyWindow();
    }
    // Both globals point at locals of this test and must let go of them before it returns.
    SetFrameDevices(nullptr);
    SetCasmiraProfile(&m_profile);
    g_testApp.m_strProfileName = oldName;

    char value[256] = "";
    GetPrivateProfileStringA("Ecr device", "ECR1", "", value, sizeof value, ini.c_str());
    EXPECT_EQ("102;7;" + port + ";Till; one", std::string(value));
    GetPrivateProfileStringA("Serial Port", "PORT1", "", value, sizeof value, ini.c_str());
    EXPECT_EQ(port + ";19200;0;", std::string(value));
    EXPECT_EQ(1u, GetPrivateProfileIntA("Serial Port", "Count", 0, ini.c_str()));
    // Closing the program also empties the device list, so there is no current device any more.
    EXPECT_EQ(nullptr, GetCurrentEcr());
    DeleteFileA(ini.c_str());
}

TEST_F(DeviceSilent, SilentRegisterTimesOutAndReleasesTheLine)
{
    ASSERT_EQ(1, LoadSerialPorts());
    CEcrRK4 device;
    device.Prepare(ECR_MODE_DELETE, true, 0, 0, 0, false);
    EXPECT_EQ(RC_TIMEOUT, device.Begin());
    // Begin got no further than the line, so End has just the line to release: the texts below
    // contain neither a set nor a "Disconnecting ECR..." step.
    EXPECT_EQ(RC_OK, device.End());
    EXPECT_EQ((std::vector<std::string>{"Creating communication...", "Connecting ECR...",
                                        "Releasing communication..."}),
              CShownProgress::Shown());
}

// The register still holds a connection and answers the first Connect with
// 12301 and nothing else: the device logs out and in again.
TEST_F(DeviceReconnect, ConnectionStillHeldIsDroppedAndMadeAgain)
{
    ASSERT_EQ(1, LoadSerialPorts());
    CEcrRK4 device;
    ASSERT_TRUE(device.Prepare(ECR_MODE_DELETE, true, 0, 0, 0, false));
    EXPECT_EQ(RC_OK, device.Begin());
    // After the second login both steps must count as open, or End would leave out their closing
    // calls.
    EXPECT_TRUE(device.GetTransfer().IsOpen(CEcrTransfer::STEP_LOGIN));
    EXPECT_TRUE(device.GetTransfer().IsOpen(CEcrTransfer::STEP_SET));
    EXPECT_EQ(RC_OK, device.End());
    // The repeated login shows no text of its own: "Disconnecting ECR..." is followed directly by
    // the set being opened.
    EXPECT_EQ((std::vector<std::string>{"Creating communication...", "Connecting ECR...",
                                        "Disconnecting ECR...", "Openning Set...",
                                        "Closing Set...", "Disconnecting ECR...",
                                        "Releasing communication..."}),
              CShownProgress::Shown());
}

TEST_F(DeviceNoPort, MissingPortGivesCodeThreeAndTheTwoLineMessage)
{
    EXPECT_EQ(0, LoadSerialPorts());   // nothing behind any port
    // The device takes its COM number from the profile line, so it can name a port that the empty
    // port list does not contain.
    ASSERT_TRUE(AddEcrDevice(CreateEcrDeviceFromProfileLine("102;2;" + std::to_string(Port()) + ";x")));
    CEcrDevice* device = GetCurrentEcr();
    device->Prepare(ECR_MODE_DELETE, true, 0, 0, 0, false);
    EXPECT_EQ(RC_PORT_NOT_FOUND, device->Begin());
    EXPECT_EQ(RC_OK, device->End());

    // The main window shows the code as two lines.
    class CLoaded : public CEcrFrameDevices {
    public:
        // Reports success without loading anything, so the device added above stays the current
        // one.
        bool Load() override { return true; }
    } devices;
    SetFrameDevices(&devices);
    std::vector<std::string> boxes;
    // The hook collects the text and answers OK, since a real message box would wait for a user.
    // It captures boxes by reference and therefore has to be removed before this test returns.
    MessageBoxHook old = AfxSetMessageBoxHook([&](HWND, const char* text, const char*, UINT) {
        boxes.push_back(text ? text : "");
        return IDOK;
    });
    {
        CCasmiraDlg dlg;
        ASSERT_TRUE(dlg.Create());
        // SendMessage returns after the handler has run, so the text is already in boxes when the
        // window is destroyed.
        dlg.SendMessage(WM_CASMIRA_ERROR, RC_PORT_NOT_FOUND, 0);
        dlg.DestroyWindow();
    }
    AfxSetMessageBoxHook(old);
    SetFrameDevices(nullptr);
    ASSERT_EQ(1u, boxes.size());
    // The first line is the text of RC_CANNOT_CREATE_COMM, not of the code that was sent; the
    // second names the device's port, for example "(COM5)" for port 5.
    std::string expected = std::string(AfxLoadString(RC_CANNOT_CREATE_COMM).GetString()) +
                           "\r\nCommunication Port (COM" + std::to_string(Port()) + ")";
    EXPECT_EQ(expected, boxes[0]);
}

} // namespace
