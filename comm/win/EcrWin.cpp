#include "comm/win/EcrWin.h"

#include "comm/EcrDevice.h"
#include "comm/RecordTransfer.h"
#include "comm/win/ProgressDlg.h"
#include "framework/win/Afx.h"
#include "records/RecordUi.h"
#include "resources/SharedIds.h"

#include <cstdio>

// ---------------------------------------------------------------- profile

int CAppProfile::GetInt(const std::string& section, const std::string& key, int fallback)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return fallback;
    return static_cast<int>(app->GetProfileInt(section.c_str(), key.c_str(), fallback));
}

std::string CAppProfile::GetString(const std::string& section, const std::string& key,
                                   const std::string& fallback)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return fallback;
    return app->GetProfileString(section.c_str(), key.c_str(), fallback.c_str()).GetString();
}

bool CAppProfile::WriteString(const std::string& section, const std::string& key,
                              const std::string& value)
{
    CWinApp* app = AfxGetApp();
    return app && app->WriteProfileString(section.c_str(), key.c_str(), value.c_str());
}

// -------------------------------------------------------------- the probe

bool CComPortProbe::IsPortPresent(uint32_t comNumber)
{
    char name[32];
    std::snprintf(name, sizeof name, "\\\\.\\COM%u", static_cast<unsigned>(comNumber));
    HANDLE h = ::CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        // A serial device answers with its line settings. Wine opens a COM
        // name whose device is missing as a handle of unknown type that has
        // none: that is no port.
        DCB dcb = {};
        dcb.DCBlength = sizeof dcb;
        bool serial = ::GetCommState(h, &dcb) != FALSE;
        ::CloseHandle(h);
        return serial;
    }
    // Held by another program: present all the same.
    return ::GetLastError() == ERROR_ACCESS_DENIED;
}

// -------------------------------------------------------------- start-up

namespace {
CAppProfile g_appProfile;
CComPortProbe g_probe;

// A receive that failed once records were coming: the main window shows it.
void SendErrorToMainWindow(int result)
{
    if (HWND main = static_cast<HWND>(GetRecordUi().GetMainWindow()))
        ::SendMessage(main, WM_CASMIRA_ERROR, static_cast<WPARAM>(result), 0);
}
}

void InstallEcrWindows()
{
    SetCasmiraProfile(&g_appProfile);
    SetPortProbe(&g_probe);
    SetTransferErrorSink(&SendErrorToMainWindow);
}

bool LoadPortsAndDevices()
{
    LoadSerialPorts();
    return LoadEcrDevices();
}

void SavePortsAndDevices()
{
    SaveEcrDevices();
    SaveSerialPorts();
}
