// The "Serial Port" and "Ecr device" profile sections, read and written back.
#include "comm/EcrDevice.h"
#include "comm/EcrRK4.h"
#include "comm/Profile.h"
#include "comm/SerialPort.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Takes the place of the PC's ports: a number is present when it is in the set given at
// construction. Each number asked for is recorded, refused ones too, so a test can check the range
// and the order of a scan.
class CSetProbe : public IPortProbe {
public:
    explicit CSetProbe(std::set<uint32_t> present) : m_present(std::move(present)) {}
    bool IsPortPresent(uint32_t n) override
    {
        probed.push_back(n);
        return m_present.count(n) != 0;
    }
    std::vector<uint32_t> probed;

private:
    std::set<uint32_t> m_present;
};

class DeviceProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The profile is installed by address and the two lists are global, so every test starts
        // by emptying the lists and ends by taking the pointer out again, before the member it
        // points to is destroyed.
        SetCasmiraProfile(&profile);
        InstallEcrSeams();   // as the program's start-up does
        GetSerialPortList().Clear();
        GetEcrDeviceList().Clear();
    }
    void TearDown() override
    {
        GetSerialPortList().Clear();
        GetEcrDeviceList().Clear();
        SetPortProbe(nullptr);
        SetCasmiraProfile(nullptr);
    }
    void LoadPorts(std::set<uint32_t> present)
    {
        CSetProbe probe(std::move(present));
        // The probe is a local object installed by address, so it has to be taken out again before
        // this method returns.
        SetPortProbe(&probe);
        LoadSerialPorts();
        SetPortProbe(nullptr);
    }

    CMemoryProfile profile;
};

TEST_F(DeviceProfileTest, SerialPortLineFormats)
{
    CSerialPort port(3);
    // A line is number, rate, modem flag and phone number. The phone number comes last and is
    // empty on a fresh port, which leaves the closing semicolon.
    EXPECT_EQ("3;38400;0;", port.FormatProfileLine());
    port.SetBaudRate(9600);
    port.SetUseModem(1);
    // The semicolon inside the phone number needs no escaping, because everything after the third
    // separator belongs to the number.
    port.SetPhoneNumber("0,123;456");
    EXPECT_EQ("3;9600;1;0,123;456", port.FormatProfileLine());

    CSerialPort back(3);
    back.ApplyProfileLine(port.FormatProfileLine());
    EXPECT_EQ(9600u, back.GetBaudRate());
    EXPECT_TRUE(back.UsesModem());
    EXPECT_EQ("0,123;456", back.GetPhoneNumber());
    EXPECT_EQ(3u, GetProfileLineComNumber("3;9600;1;x"));
}

TEST_F(DeviceProfileTest, ShortSerialPortLineKeepsTheMissingFields)
{
    CSerialPort port(2);
    // The line ends after the rate, so the modem flag and the phone number stay as the constructor
    // set them.
    port.ApplyProfileLine("2;19200");
    EXPECT_EQ(19200u, port.GetBaudRate());
    EXPECT_FALSE(port.UsesModem());
    EXPECT_EQ("", port.GetPhoneNumber());
}

TEST_F(DeviceProfileTest, ProbesEveryPortAndAppliesOnlyFoundOnes)
{
    profile.WriteString("Serial Port", "Count", "3");
    profile.WriteString("Serial Port", "PORT1", "2;9600;1;555 1234");
    profile.WriteString("Serial Port", "PORT2", "7;19200;0;");       // not on this PC
    profile.WriteString("Serial Port", "PORT3", "1;57600;1;99");     // unusual rate kept
    CSetProbe probe({1, 2});
    SetPortProbe(&probe);
    // The result counts the ports found, not the profile entries: three entries are stored, but
    // only COM1 and COM2 answer the probe.
    EXPECT_EQ(2, LoadSerialPorts());
    SetPortProbe(nullptr);
    // The scan runs over COM1 to COM29 whatever the profile says, so a port without an entry is
    // still found.
    EXPECT_EQ(29u, probe.probed.size());
    EXPECT_EQ(1u, probe.probed.front());
    EXPECT_EQ(29u, probe.probed.back());

    ASSERT_NE(nullptr, FindSerialPort(2));
    EXPECT_EQ(9600u, FindSerialPort(2)->GetBaudRate());
    EXPECT_EQ("555 1234", FindSerialPort(2)->GetPhoneNumber());
    EXPECT_EQ(57600u, FindSerialPort(1)->GetBaudRate());
    EXPECT_EQ(nullptr, FindSerialPort(7));
    // Positions follow the order of probing, not the order of the entries: COM1 is at position 0
    // although its settings came from PORT3. A position outside the list gives null.
    EXPECT_EQ(1u, GetSerialPort(0)->GetComNumber());
    EXPECT_EQ(nullptr, GetSerialPort(2));
    EXPECT_EQ(nullptr, GetSerialPort(-1));

    // Written back: COM7's entry is gone, the rest keep their settings.
    CMemoryProfile out;
    // Saving numbers the entries afresh in list order and empties the list as it goes. COM1
    // therefore becomes PORT1 and COM2 PORT2, and a caller that still needs the ports has to load
    // them again.
    GetSerialPortList().Save(out);
    EXPECT_EQ(0, GetSerialPortCount());
    EXPECT_EQ(2, out.GetInt("Serial Port", "Count", 0));
    EXPECT_EQ("1;57600;1;99", out.GetString("Serial Port", "PORT1", ""));
    EXPECT_EQ("2;9600;1;555 1234", out.GetString("Serial Port", "PORT2", ""));
    EXPECT_FALSE(out.Has("Serial Port", "PORT3"));
}

TEST_F(DeviceProfileTest, NoPortsWritesNothing)
{
    LoadPorts({});
    EXPECT_EQ(0, GetSerialPortCount());
    CMemoryProfile out;
    GetSerialPortList().Save(out);
    // Not even Count is written for an empty list, so saving on a PC without ports leaves the
    // stored settings as they were.
    EXPECT_EQ(0u, out.KeyCount("Serial Port"));
}

TEST_F(DeviceProfileTest, SpeedChoicesOfThePortDialog)
{
    EXPECT_EQ(0, SpeedIndexFromBaud(9600));
    EXPECT_EQ(1, SpeedIndexFromBaud(19200));
    EXPECT_EQ(2, SpeedIndexFromBaud(38400));
    // A rate outside the three choices has no index. Passed through both functions it would not
    // survive: 57600 gives -1, and -1 gives 38400.
    EXPECT_EQ(-1, SpeedIndexFromBaud(57600));
    EXPECT_EQ(9600u, BaudFromSpeedIndex(0));
    EXPECT_EQ(19200u, BaudFromSpeedIndex(1));
    EXPECT_EQ(38400u, BaudFromSpeedIndex(2));
    EXPECT_EQ(38400u, BaudFromSpeedIndex(-1));   // no selection stores 38400

    // 302 comes back only when the flag is true and the index stands for 38400. With the flag
    // false the same index 2 gives 0.
    EXPECT_EQ(302, CheckSerialPortChoice(true, 2));
    EXPECT_EQ(302, CheckSerialPortChoice(true, -1));   // stored as 38400 too
    EXPECT_EQ(0, CheckSerialPortChoice(true, 0));
    EXPECT_EQ(0, CheckSerialPortChoice(true, 1));
    EXPECT_EQ(0, CheckSerialPortChoice(false, 2));
}

TEST_F(DeviceProfileTest, EmptyProfileGivesTheDefaultDevice)
{
    LoadPorts({4, 6});
    // Without a Count entry the loader makes one device itself: model 102, address 2, name ECR0,
    // on the first port found. That is COM4 here, not COM6.
    ASSERT_TRUE(LoadEcrDevices());
    EXPECT_EQ(1, GetEcrDeviceList().GetCount());
    CEcrDevice* device = GetCurrentEcr();
    ASSERT_NE(nullptr, device);
    EXPECT_EQ(102u, device->GetModelCode());
    EXPECT_EQ(2u, device->GetLinkAddress());
    EXPECT_EQ("ECR0", device->GetName());
    EXPECT_EQ(4u, device->GetComPort());
    EXPECT_EQ("NV900RK 4.00 00", static_cast<CEcrRK4*>(device)->GetIdentification());
    // The table core sees the same device through its seams.
    EXPECT_EQ(static_cast<IEcrDevice*>(device), GetCurrentEcrDevice());
    // The pointer is converted to the interface before comparing, because an interface can lie at
    // its own offset inside the device and so have a different address.
    EXPECT_EQ(static_cast<IEcrListDevice*>(device), GetCurrentEcrListDevice());
}

TEST_F(DeviceProfileTest, DefaultDeviceWithoutPortsHasPortZero)
{
    LoadPorts({});
    ASSERT_TRUE(LoadEcrDevices());
    EXPECT_EQ(0u, GetCurrentEcr()->GetComPort());
}

TEST_F(DeviceProfileTest, DeviceEntriesLoadAndSaveBack)
{
    LoadPorts({1, 3});
    profile.WriteString("Ecr device", "Count", "4");
    // A device line is model, address, port and name. As with the phone number, the last field
    // runs to the end of the line, so the name in ECR3 keeps its semicolons.
    profile.WriteString("Ecr device", "ECR1", "102;5;3;Shop A");
    // Model 7 cannot be created, so this entry is dropped and the later ones move up: four entries
    // give three devices.
    profile.WriteString("Ecr device", "ECR2", "7;9;1;skipped");
    profile.WriteString("Ecr device", "ECR3", "101;3;1;Back; office;");
    profile.WriteString("Ecr device", "ECR4", "102;300;9");    // no name, port not found
    ASSERT_TRUE(LoadEcrDevices());
    ASSERT_EQ(3, GetEcrDeviceList().GetCount());

    CEcrDevice* first = GetCurrentEcr();
    EXPECT_EQ(5u, first->GetLinkAddress());
    EXPECT_EQ(3u, first->GetComPort());
    EXPECT_EQ("Shop A", first->GetName());
    EXPECT_EQ("Back; office;", GetEcrDeviceList().GetAt(1)->GetName());
    EXPECT_EQ("ECR0", GetEcrDeviceList().GetAt(2)->GetName());
    EXPECT_EQ(9u, GetEcrDeviceList().GetAt(2)->GetComPort());

    CMemoryProfile out;
    out.WriteString("Ecr device", "ECR9", "stale");
    // Saving empties the device list too. The second save then finds nothing and writes no key,
    // which is why the other profile still holds just its one stale entry at the end.
    SaveEcrDevices();   // into the program's profile
    GetEcrDeviceList().Save(out);   // already empty: nothing more
    EXPECT_EQ(nullptr, GetCurrentEcr());
    EXPECT_EQ(3, profile.GetInt("Ecr device", "Count", 0));
    EXPECT_EQ("102;5;3;Shop A", profile.GetString("Ecr device", "ECR1", ""));
    // The entry read as ECR3 with model 101 is written as ECR2 with model 102: a device is saved
    // with the model it was created as, not the code in its old line.
    EXPECT_EQ("102;3;1;Back; office;", profile.GetString("Ecr device", "ECR2", ""));
    EXPECT_EQ("102;300;9;ECR0", profile.GetString("Ecr device", "ECR3", ""));
    // A key of the earlier, longer list stays but is past Count.
    EXPECT_EQ("102;300;9", profile.GetString("Ecr device", "ECR4", ""));
    EXPECT_EQ(1u, out.KeyCount("Ecr device"));
}

TEST_F(DeviceProfileTest, EntriesThatAllFailStillLoad)
{
    profile.WriteString("Ecr device", "Count", "2");
    profile.WriteString("Ecr device", "ECR1", "7;2;1;x");
    // Count is present here, so no default device is made even though no entry could be used.
    // Loading still succeeds, and callers must be ready for a null current device.
    EXPECT_TRUE(LoadEcrDevices());
    EXPECT_EQ(nullptr, GetCurrentEcr());
    EXPECT_EQ(1, ValidateRecordForEcr(nullptr));   // no device
    SetRecordValidator(nullptr);
}

TEST_F(DeviceProfileTest, DamagedCountReadsNoMoreThanTheListHolds)
{
    profile.WriteString("Ecr device", "Count", "2000000000");
    // More lines exist than the list can hold, so the stop at 99 comes from the list's limit and
    // not from a missing key.
    for (int i = 1; i <= 120; ++i)
        profile.WriteString("Ecr device", "ECR" + std::to_string(i), "102;2;1;d" + std::to_string(i));
    EXPECT_TRUE(LoadEcrDevices());
    EXPECT_EQ(99, GetEcrDeviceList().GetCount());
    EXPECT_EQ("d99", GetEcrDeviceList().GetAt(98)->GetName());
}

TEST_F(DeviceProfileTest, ListLimits)
{
    for (int i = 0; i < 99; ++i)
        EXPECT_TRUE(AddEcrDevice(CreateEcrDevice(102)));
    EXPECT_FALSE(AddEcrDevice(CreateEcrDevice(102)));
    EXPECT_FALSE(SetEcrDeviceAt(CreateEcrDevice(102), 100));
    // A full list refuses another device but still accepts one at position 99; position 100 is
    // past the limit.
    EXPECT_TRUE(SetEcrDeviceAt(CreateEcrDevice(102), 99));
    EXPECT_EQ(nullptr, CreateEcrDevice(7));
    EXPECT_EQ(nullptr, CreateEcrDevice(103));
    EXPECT_NE(nullptr, CreateEcrDevice(101));
}

TEST_F(DeviceProfileTest, ModelNames)
{
    EXPECT_EQ("Norva-900RK - protocol v4.0", GetEcrModelName(102));
    EXPECT_EQ("", GetEcrModelName(500));
    int listed = 0;
    for (const EcrModelRow& row : GetEcrModelList())
        listed += row.listed ? 1 : 0;
    // The table has 17 rows, but only one of them is marked as listed.
    EXPECT_EQ(1, listed);
    EXPECT_EQ(17u, GetEcrModelList().size());
}

TEST_F(DeviceProfileTest, SettingsModelClonesAndResets)
{
    LoadPorts({1, 3});
    ASSERT_TRUE(AddEcrDevice(CreateEcrDeviceFromProfileLine("102;5;3;Shop A")));
    CEcrDevice* current = GetCurrentEcr();

    // The settings work on a copy, so nothing reaches the current device until the result is put
    // in its place. The port index is a position in the port list: COM3 is second of {1, 3}, hence
    // 1.
    CEcrSettingsModel settings(*current);
    EXPECT_EQ(3u, settings.GetComPort());
    EXPECT_EQ(1, settings.GetPortIndex());
    EXPECT_EQ("Shop A", settings.GetEdited()->GetName());
    EXPECT_EQ(5u, settings.GetEdited()->GetLinkAddress());
    EXPECT_NE(current, settings.GetEdited());

    // Choosing the model starts the copy again from the defaults, so the name and address taken
    // over from the device are lost.
    settings.ChooseModel();
    EXPECT_EQ("ECR0", settings.GetEdited()->GetName());
    EXPECT_EQ(2u, settings.GetEdited()->GetLinkAddress());

    settings.ChoosePort(0);
    // The result takes the place of the current device instead of being added, so the list keeps
    // its length. The test does not use the old pointer after this.
    ReplaceCurrentEcr(settings.TakeResult());
    EXPECT_EQ(1u, GetCurrentEcr()->GetComPort());
    EXPECT_EQ("ECR0", GetCurrentEcr()->GetName());
    EXPECT_EQ(1, GetEcrDeviceList().GetCount());
}

} // namespace
