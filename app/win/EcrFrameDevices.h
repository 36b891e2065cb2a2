// The register devices and serial ports as the main window sees them: loaded
// when it starts, the current device in its status bar, written back when it
// is closed by its title bar. The program's start-up installs it
// (InstallCasmiraServices).
#pragma once

#include "app/win/FrameSeams.h"

class CEcrFrameDevices : public IFrameDevices {
public:
    bool Load() override;
    bool GetCurrent(FrameDeviceInfo* info) override;
    void Save() override;
};
