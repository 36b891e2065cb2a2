// The Windows side of the register devices: the program's profile, the COM
// port probe, the progress window of a transfer, the link on portavo.dll and
// the dialogs, installed together at start-up.
#pragma once

#include <cstdint>
#include <string>

#include "comm/EcrProgress.h"
#include "comm/Profile.h"
#include "comm/SerialPort.h"

class CProgressDlg;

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

// The device's progress window (dialog 229) over the main window.
class CWinEcrProgress : public IEcrProgress {
public:
    CWinEcrProgress();
    ~CWinEcrProgress() override;
    void Open() override;
    void Close() override;
    void SetStatus(int stringId) override;
    void SetRange(int lo, int hi) override;
    int SetPos(int pos) override;
    bool IsCancelled() override;
    CProgressDlg* GetDialog() const { return m_dlg; }

private:
    CProgressDlg* m_dlg = nullptr;
    bool m_bDisabledMain = false;
};

// Installs the profile of the application object, the port probe and the
// transfers' progress window (the program's start-up list calls it).
void InstallEcrWindows();

// The main window's start-up step: probe the ports, then load the devices
// (through what InstallEcrWindows set). False when the devices could not be
// set up.
bool LoadPortsAndDevices();
// The main window's closing by its title bar: write both lists back.
void SavePortsAndDevices();
