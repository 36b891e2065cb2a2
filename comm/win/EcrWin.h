// The Windows side of the register devices: the program's profile, the COM
// port probe, the progress window of a transfer, the link on portavo.dll and
// the dialogs, installed together at start-up.
#pragma once

#include <cstdint>
#include <string>

#include "comm/Profile.h"
#include "comm/SerialPort.h"

// The profile of the application object ("<program>.INI").
class CAppProfile : public IProfile {
public:
    int GetInt(const std::string& section, const std::string& key, int fallback) override;
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& fallback) override;
    bool WriteString(const std::string& section, const std::string& key,
                     const std::string& value) override;
};

// A port is present when "\\.\COM<n>" opens for reading and writing,
// exclusively, as a serial device, or is refused because another program
// holds it.
class CComPortProbe : public IPortProbe {
public:
    bool IsPortPresent(uint32_t comNumber) override;
};

// Installs the profile of the application object, the port probe and the
// sink that shows a failed receive on the main window (the
// program's start-up list calls it).
void InstallEcrWindows();

// The main window's start-up step: probe the ports, then load the devices
// (through what InstallEcrWindows set). False when the devices could not be
// set up.
bool LoadPortsAndDevices();
// The main window's closing by its title bar: write both lists back.
void SavePortsAndDevices();
