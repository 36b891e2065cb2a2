// The program's composition root: after InstallCasmiraServices every seam
// answers with the program's own part, without loading anything first.
#include <gtest/gtest.h>

#include <memory>

#include "app/win/EcrFrameDevices.h"
#include "app/win/FrameSeams.h"
#include "app/win/Services.h"
#include "comm/EcrDevice.h"
#include "comm/EcrLink.h"
#include "comm/EcrProgress.h"
#include "comm/EcrRK4.h"
#include "comm/Profile.h"
#include "comm/SerialPort.h"
#include "comm/win/PortavoLink.h"
#include "framework/TextUtil.h"
#include "records/ListedTable.h"
#include "records/LogFile.h"
#include "records/ProgressSeam.h"
#include "records/RecordStore.h"
#include "records/TableSeams.h"
#include "records/win/RecordUiWin.h"
#include "resources/SharedIds.h"

namespace {

TEST(ServicesTest, EverySeamAnswersWithTheProgramsPart)
{
    InstallCasmiraServices();
    EXPECT_NE(dynamic_cast<CEcrFrameDevices*>(&GetFrameDevices()), nullptr);
    EXPECT_NE(dynamic_cast<CRecordUiWin*>(&GetRecordUi()), nullptr);
    EXPECT_NE(dynamic_cast<CPortavoLink*>(GetEcrLink()), nullptr);
    EXPECT_NE(GetConfigureDeviceHook(), nullptr);
    // The portable code reads its texts from the resource module.
    EXPECT_EQ(LoadStringFromSource(IDS_DONE), "Done.");

    // The tables see the device list's current device as soon as there is
    // one: no device load has to run first.
    GetEcrDeviceList().Clear();
    EXPECT_EQ(GetCurrentEcrDevice(), nullptr);
    auto device = std::make_unique<CEcrRK4>();
    CEcrRK4* held = device.get();
    ASSERT_TRUE(AddEcrDevice(std::move(device)));
    EXPECT_EQ(GetCurrentEcrDevice(), static_cast<IEcrDevice*>(held));

    // Back to the defaults for the other tests of this program (the text
    // services stay: every test program with windows has them).
    GetEcrDeviceList().Clear();
    SetFrameDevices(nullptr);
    SetRecordUi(nullptr);
    SetCurrentEcrProvider(nullptr);
    SetRecordValidator(nullptr);
    SetConfigureDeviceHook(nullptr);
    SetEditSettingsHook(nullptr);
    SetEcrLink(nullptr);
    SetCasmiraProfile(nullptr);
    SetPortProbe(nullptr);
    SetEcrProgressFactory(nullptr);
    SetProgressWindowFactory(nullptr);
    SetRecordListFactory(nullptr);
    SetLogLauncher(nullptr);
}

}  // namespace
