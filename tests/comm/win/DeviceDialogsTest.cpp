// The "Serial Port Properties", register properties and "Settings" dialogs
// on real windows, driven with window messages; and the progress window a
// transfer shows over the main window.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "comm/EcrCommDevice.h"
#include "comm/EcrDevice.h"
#include "comm/EcrRK4.h"
#include "comm/Profile.h"
#include "comm/SerialPort.h"
#include "comm/win/DeviceDialogs.h"
#include "comm/win/EcrWin.h"
#include "comm/win/ProgressDlg.h"
#include "framework/win/Afx.h"
#include "resources/Devices.h"
#include "resources/SharedDialogs.h"

namespace {

// Text longer than 255 characters is cut to fit the buffer, and a control without text gives an
// empty string.
std::string Text(HWND h)
{
    char buf[256] = "";
    GetWindowTextA(h, buf, sizeof buf);
    return buf;
}

// Sends the dialog the notification a button would send, and returns after the handler has
// finished. The button itself sees no click, so a check box does not change its mark: a test must
// set the mark first and then call this.
void Click(CDialog* d, int id)
{
    HWND button = GetDlgItem(d->m_hWnd, id);
    SendMessageA(d->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// CB_SETCURSEL does not make a combo box notify its parent, so the selection change is sent by
// hand. Without it the dialog's handler would never learn of the new choice.
void Choose(CDialog* d, int id, int index)
{
    HWND combo = GetDlgItem(d->m_hWnd, id);
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(d->m_hWnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// One message box as the code under test asked for it; a null text or caption is kept as an empty
// string.
struct Box {
    std::string text;
    std::string caption;
    UINT type;
};

// Gives each test a memory profile, two serial ports and no register, and records message boxes
// instead of showing them. The dialogs are modal, so each test sets an init hook that works the
// controls and closes the dialog from inside the call that opened it.
class DeviceDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS};
        InitCommonControlsEx(&icc);
        SetCasmiraProfile(&m_profile);
        GetSerialPortList().Clear();
        GetEcrDeviceList().Clear();
        // The gap between 1 and 3 keeps list index and port number apart: index 1 is COM3, so code
        // that mixes them up picks a wrong port.
        for (uint32_t n : {1u, 3u})
            GetSerialPortList().Add(std::make_unique<CSerialPort>(n));
        InstallDeviceDialogs();
        // Answering IDOK at once keeps a real box from waiting for a user. The previous hook is
        // kept so that TearDown can put it back.
        m_oldBox = AfxSetMessageBoxHook([this](HWND, const char* text, const char* caption, UINT type) {
            m_boxes.push_back({text ? text : "", caption ? caption : "", type});
            return IDOK;
        });
    }
    // The init hook refers to locals of the finished test, and the box hook and the profile point
    // into this fixture. All three must be withdrawn before the fixture goes away.
    void TearDown() override
    {
        CDialog::SetInitHook(nullptr);
        AfxSetMessageBoxHook(m_oldBox);
        GetSerialPortList().Clear();
        GetEcrDeviceList().Clear();
        SetCasmiraProfile(nullptr);
    }
    static HWND Item(CDialog* d, int id) { return GetDlgItem(d->m_hWnd, id); }

    CMemoryProfile m_profile;
    std::vector<Box> m_boxes;
    MessageBoxHook m_oldBox;
};

TEST_F(DeviceDialogsTest, ModemAt38400IsRefusedThenAcceptedAt19200)
{
    int step = 0;
    // The hook is called for every dialog that opens, hence the check of the template id before
    // touching controls.
    CDialog::SetInitHook([&](CDialog* d) {
        if (d->GetTemplateId() != IDD_SERIAL_PORT)
            return;
        EXPECT_EQ("Serial Port Properties", Text(d->m_hWnd));
        EXPECT_EQ("COM3", Text(Item(d, IDC_PORT_NUMBER)));
        HWND speed = Item(d, IDC_PORT_SPEED);
        // The three entries are 9600, 19200 and 38400 in this order, so index 1 chosen further
        // down means 19200.
        ASSERT_EQ(3, SendMessageA(speed, CB_GETCOUNT, 0, 0));
        char item[32] = "";
        SendMessageA(speed, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(item));
        EXPECT_STREQ("  9 600 Bd", item);
        EXPECT_EQ(2, SendMessageA(speed, CB_GETCURSEL, 0, 0));   // 38400
        EXPECT_FALSE(IsWindowEnabled(Item(d, IDC_PORT_PHONE)));

        CheckDlgButton(d->m_hWnd, IDC_PORT_USE_MODEM, BST_CHECKED);
        Click(d, IDC_PORT_USE_MODEM);
        EXPECT_TRUE(IsWindowEnabled(Item(d, IDC_PORT_PHONE)));
        SetWindowTextA(Item(d, IDC_PORT_PHONE), "0 800 123");
        // The modem is now on while 38400 is still selected, so this OK must bring up the error
        // box and leave the dialog open for a second try.
        Click(d, IDOK);
        step = 1;
        EXPECT_TRUE(IsWindow(d->m_hWnd));
        Choose(d, IDC_PORT_SPEED, 1);
        Click(d, IDOK);
        step = 2;
    });
    EditSerialPort(1);
    // A failed ASSERT inside the hook leaves just the lambda, not the test. The step counter shows
    // that the hook got as far as the second OK.
    EXPECT_EQ(2, step);
    ASSERT_EQ(1u, m_boxes.size());
    EXPECT_EQ("Only 9600Bd and 19200Bd speeds are supported for modem communication!", m_boxes[0].text);
    EXPECT_EQ("", m_boxes[0].caption);
    // The mask removes the button and default-button bits, leaving the icon to compare.
    EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), m_boxes[0].type & MB_ICONMASK);
    CSerialPort* port = FindSerialPort(3);
    EXPECT_EQ(19200u, port->GetBaudRate());
    EXPECT_TRUE(port->UsesModem());
    EXPECT_EQ("0 800 123", port->GetPhoneNumber());
}

TEST_F(DeviceDialogsTest, UnusualSpeedShowsNoSelectionAndOkStores38400)
{
    // 57600 is not among the three speeds offered, so the combo box reports -1, its value for no
    // selection. OK does not keep the old speed in that case but stores 38400.
    FindSerialPort(1)->SetBaudRate(57600);
    CDialog::SetInitHook([&](CDialog* d) {
        if (d->GetTemplateId() != IDD_SERIAL_PORT)
            return;
        EXPECT_EQ(-1, SendMessageA(Item(d, IDC_PORT_SPEED), CB_GETCURSEL, 0, 0));
        Click(d, IDOK);
    });
    EditSerialPort(0);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(38400u, FindSerialPort(1)->GetBaudRate());
}

TEST_F(DeviceDialogsTest, CancelChangesNothing)
{
    FindSerialPort(1)->SetBaudRate(9600);
    CDialog::SetInitHook([&](CDialog* d) {
        if (d->GetTemplateId() != IDD_SERIAL_PORT)
            return;
        // Index 2 is 38400, which differs from the stored 9600, so a choice written before OK
        // would show up below.
        Choose(d, IDC_PORT_SPEED, 2);
        Click(d, IDCANCEL);
    });
    EditSerialPort(0);
    EXPECT_EQ(9600u, FindSerialPort(1)->GetBaudRate());
}

TEST_F(DeviceDialogsTest, PropertiesTakeNameAndAnyAddress)
{
    // This device never enters the device list; Configure edits the object it is called on.
    std::unique_ptr<CEcrDevice> device = CreateEcrDevice(102);
    CDialog::SetInitHook([&](CDialog* d) {
        if (d->GetTemplateId() != IDD_ECR_PROPERTIES)
            return;
        EXPECT_EQ("Norva-900 RK properties", Text(d->m_hWnd));
        EXPECT_EQ("Norva-900RK - protocol v4.0", Text(Item(d, IDC_ECR_TYPE)));
        EXPECT_EQ("ECR0", Text(Item(d, IDC_ECR_NAME)));
        EXPECT_EQ("2", Text(Item(d, IDC_ECR_ADDRESS)));
        EXPECT_EQ(20, SendMessageA(Item(d, IDC_ECR_NAME), EM_GETLIMITTEXT, 0, 0));
        // UDM_GETRANGE packs the upper limit into the low word and the lower limit into the high
        // word, so this reads as 2 to 32.
        LRESULT range = SendMessageA(Item(d, IDC_ECR_ADDRESS_SPIN), UDM_GETRANGE, 0, 0);
        EXPECT_EQ(2, HIWORD(range));
        EXPECT_EQ(32, LOWORD(range));
        SetWindowTextA(Item(d, IDC_ECR_NAME), "Till 2");
        // 300 lies far beyond the spin control's 32. The range limits the arrows but not typed
        // text, and the address is stored as typed.
        SetWindowTextA(Item(d, IDC_ECR_ADDRESS), "300");
        Click(d, IDOK);
    });
    device->Configure();
    EXPECT_EQ("Till 2", device->GetName());
    EXPECT_EQ(300u, device->GetLinkAddress());
}

TEST_F(DeviceDialogsTest, SettingsChooseAPortAndReplaceTheCurrentDevice)
{
    // The profile line holds type, link address, COM port and name, separated by semicolons: type
    // 102 at address 5 on COM1.
    ASSERT_TRUE(AddEcrDevice(CreateEcrDeviceFromProfileLine("102;5;1;Shop A")));
    // Kept for comparing addresses only. OK puts another device in its place, so it must not be
    // followed after EditEcrSettings.
    CEcrDevice* before = GetCurrentEcr();
    CDialog::SetInitHook([&](CDialog* d) {
        if (d->GetTemplateId() != IDD_ECR_SETTINGS)
            return;
        EXPECT_EQ("Settings", Text(d->m_hWnd));
        HWND models = Item(d, IDC_SETTINGS_MODEL);
        ASSERT_EQ(1, SendMessageA(models, CB_GETCOUNT, 0, 0));
        EXPECT_EQ(0, SendMessageA(models, CB_GETCURSEL, 0, 0));
        HWND ports = Item(d, IDC_SETTINGS_PORT);
        ASSERT_EQ(2, SendMessageA(ports, CB_GETCOUNT, 0, 0));
        char item[32] = "";
        SendMessageA(ports, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(item));
        EXPECT_STREQ("COM3", item);
        EXPECT_EQ(0, SendMessageA(ports, CB_GETCURSEL, 0, 0));
        EXPECT_TRUE(IsWindowEnabled(ports));
        Choose(d, IDC_SETTINGS_PORT, 1);
        Click(d, IDOK);
    });
    EditEcrSettings();
    CEcrDevice* after = GetCurrentEcr();
    ASSERT_NE(nullptr, after);
    EXPECT_NE(before, after);
    EXPECT_EQ(3u, after->GetComPort());
    EXPECT_EQ("Shop A", after->GetName());
    EXPECT_EQ(5u, after->GetLinkAddress());
    // The new device took the old one's place, carrying over name and address, instead of being
    // added beside it.
    EXPECT_EQ(1, GetEcrDeviceList().GetCount());
}

TEST_F(DeviceDialogsTest, SettingsModelChoiceResetsAndCancelKeepsTheDevice)
{
    ASSERT_TRUE(AddEcrDevice(CreateEcrDeviceFromProfileLine("102;5;3;Shop A")));
    CEcrDevice* before = GetCurrentEcr();
    std::string nameAfterModel;
    CDialog::SetInitHook([&](CDialog* d) {
        // Dialogs nest here: the click on the properties button does not return until the inner
        // dialog has closed, and the hook runs a second time for that inner dialog meanwhile. The
        // Cancel for the settings therefore comes last.
        if (d->GetTemplateId() == IDD_ECR_SETTINGS) {
            Choose(d, IDC_SETTINGS_MODEL, 0);
            // The edited device is new: its properties show the defaults.
            Click(d, IDC_SETTINGS_MODEL_PROP);
            Click(d, IDCANCEL);
        } else if (d->GetTemplateId() == IDD_ECR_PROPERTIES) {
            nameAfterModel = Text(Item(d, IDC_ECR_NAME)) + "@" + Text(Item(d, IDC_ECR_ADDRESS));
            Click(d, IDCANCEL);
        }
    });
    EditEcrSettings();
    // Choosing the model again, even the same one, starts from a new device: the name is ECR0 and
    // the address 2, not Shop A and 5.
    EXPECT_EQ("ECR0@2", nameAfterModel);
    // Cancel drops the edited device, and the current one is still the same object with its old
    // name.
    EXPECT_EQ(before, GetCurrentEcr());
    EXPECT_EQ("Shop A", GetCurrentEcr()->GetName());
}

TEST_F(DeviceDialogsTest, SettingsWithoutPortsDisablesThePortControls)
{
    GetSerialPortList().Clear();
    ASSERT_TRUE(AddEcrDevice(CreateEcrDevice(102)));
    bool seen = false;
    CDialog::SetInitHook([&](CDialog* d) {
        if (d->GetTemplateId() != IDD_ECR_SETTINGS)
            return;
        seen = true;
        EXPECT_FALSE(IsWindowEnabled(Item(d, IDC_SETTINGS_PORT)));
        EXPECT_FALSE(IsWindowEnabled(Item(d, IDC_SETTINGS_PORT_PROP)));
        Click(d, IDOK);
    });
    EditEcrSettings();
    // All other checks sit inside the hook, so without this flag the test would also pass if the
    // dialog never opened.
    EXPECT_TRUE(seen);
}

TEST_F(DeviceDialogsTest, PortPropertiesFromTheSettingsDialog)
{
    ASSERT_TRUE(AddEcrDevice(CreateEcrDeviceFromProfileLine("102;2;3;x")));
    CDialog::SetInitHook([&](CDialog* d) {
        if (d->GetTemplateId() == IDD_ECR_SETTINGS) {
            // The profile line names COM3, so the button must open that port's dialog. The port
            // takes the new speed from that dialog's own OK, before the settings dialog is closed.
            Click(d, IDC_SETTINGS_PORT_PROP);
            Click(d, IDOK);
        } else if (d->GetTemplateId() == IDD_SERIAL_PORT) {
            EXPECT_EQ("COM3", Text(Item(d, IDC_PORT_NUMBER)));
            Choose(d, IDC_PORT_SPEED, 0);
            Click(d, IDOK);
        }
    });
    EditEcrSettings();
    EXPECT_EQ(9600u, FindSerialPort(3)->GetBaudRate());
}

TEST_F(DeviceDialogsTest, TransferProgressWindowOverTheMainWindow)
{
    // A stand-in main window: the progress window disables it while up.
    CDialog main(IDD_RANGE);
    ASSERT_TRUE(main.Create());
    // The test program may run without an application object. The pointer swap and the check that
    // the main window is disabled are then left out.
    CWnd* oldMain = AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr;
    if (AfxGetApp())
        AfxGetApp()->m_pMainWnd = &main;

    CProgressWindow progress(nullptr, CProgressWindow::OverMainWindow);
    progress.Open();
    // The handle is copied now because Close destroys the window, and IsWindow needs the old value
    // afterwards.
    HWND window = progress.Dialog().m_hWnd;
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(IsWindowVisible(window));
    if (AfxGetApp()) {
        EXPECT_FALSE(IsWindowEnabled(main.m_hWnd));
    }
    progress.SetStatus(IDS_ECR_CONNECT);
    EXPECT_EQ("Connecting ECR...", Text(GetDlgItem(window, IDC_PROGRESS_STATUS)));
    progress.SetStatus(IDS_ECR_OPEN_SET);
    EXPECT_EQ("Openning Set...", Text(GetDlgItem(window, IDC_PROGRESS_STATUS)));
    progress.Close();
    EXPECT_FALSE(IsWindow(window));
    // Close must also enable the main window again, or the user could no longer reach it after a
    // transfer.
    EXPECT_TRUE(IsWindowEnabled(main.m_hWnd));

    // The main window is a local of this test, so the application must stop pointing at it before
    // it goes.
    if (AfxGetApp())
        AfxGetApp()->m_pMainWnd = oldMain;
    main.DestroyWindow();
}

TEST_F(DeviceDialogsTest, ProbeFindsNoPortWithNothingBehindIt)
{
    // COM29 of the test prefix points at a link no harness has made.
    CComPortProbe probe;
    EXPECT_FALSE(probe.IsPortPresent(29));
}

} // namespace
