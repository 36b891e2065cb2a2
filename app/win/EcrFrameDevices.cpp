/*
 * Answers the main window's device questions by forwarding them to the register and serial-port
 * functions, keeping no state of its own.
 */
#include "app/win/EcrFrameDevices.h"

#include "comm/EcrDevice.h"
#include "comm/SerialPort.h"
#include "comm/win/EcrWin.h"

bool CEcrFrameDevices::Load()
{
    return LoadPortsAndDevices();
}

bool CEcrFrameDevices::GetCurrent(FrameDeviceInfo* info)
{
    CEcrDevice* device = GetCurrentEcr();
    if (!device)
        return false;
    // A null info only asks whether there is a current device; the result is still true.
    if (info) {
        info->modelName = GetEcrModelName(device->GetModelCode()).c_str();
        info->comPort = device->GetComPort();
        CSerialPort* port = FindSerialPort(device->GetComPort());
        info->baudRate = port ? port->GetBaudRate() : 0;
        info->modem = port && port->UsesModem();
        info->phone = port ? port->GetPhoneNumber().c_str() : "";
    }
    return true;
}

void CEcrFrameDevices::Save()
{
    SavePortsAndDevices();
}
