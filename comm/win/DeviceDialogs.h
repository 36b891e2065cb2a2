// The dialogs of the register devices and serial ports: "Settings" (the
// current device's model and port), the register properties (name and link
// address) and "Serial Port Properties" (speed, modem, telephone number).
#pragma once

#include <memory>

#include "comm/EcrDevice.h"
#include "comm/SerialPort.h"
#include "framework/win/Afx.h"

class CSerialPortDlg : public CDialog {
public:
    CSerialPortDlg(CSerialPort& port, CWnd* parent = nullptr);

    // The choices, valid after OK.
    int m_nSpeedIndex = -1;
    int m_bUseModem = 0;
    CString m_strPhone;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id, UINT code) override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    void EnablePhone();
    CSerialPort& m_port;
};

// Runs the properties dialog on the port list's entry at index; on OK the
// entry takes the chosen speed, modem flag and telephone number.
void EditSerialPort(int index, CWnd* parent = nullptr);

class CEcrPropertiesDlg : public CDialog {
public:
    CEcrPropertiesDlg(CEcrDevice& device, CWnd* parent = nullptr);

    CString m_strName;
    int m_nAddress = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    CEcrDevice& m_device;
};

class CEcrSettingsDlg : public CDialog {
public:
    CEcrSettingsDlg(CEcrDevice& device, CWnd* parent = nullptr);

    CEcrSettingsModel& GetModel() { return m_model; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id, UINT code) override;
    void OnOK() override;

private:
    CEcrSettingsModel m_model;
};

// Installs the dialogs behind EditEcrSettings and CEcrCommDevice::Configure.
void InstallDeviceDialogs();
