// The register devices and serial ports as the main window sees them: loaded
// when it starts, the current device in its status bar, written back when it
// is closed by its title bar.
#pragma once

#include "app/win/FrameSeams.h"

class CEcrFrameDevices : public IFrameDevices {
public:
    bool Load() override;
    bool GetCurrent(FrameDeviceInfo* info) override;
    void Save() override;
};

// Sets the program's link on portavo.dll, its profile, port probe, progress
// windows and dialogs, and returns the main window's seam to the devices
// (the caller installs it with SetFrameDevices).
IFrameDevices* InstallEcrDevices();
