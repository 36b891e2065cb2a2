// The main window's seams to the parts built beside it: the current table
// (menus by state, modal-operation brackets) and the register devices
// (loaded when the window starts, shown in the status bar, written back at
// the end).
//
// There is one current table, the table factory's (records/TableFactory.h);
// the default IFrameTable is the main window's view of it ("no table" while
// the factory holds none). The default devices answer "no device" until the
// program's start-up installs its own; tests plug in fakes.
#pragma once

#include <windows.h>

#include "app/FrameState.h"
#include "framework/CString.h"

class CWnd;

class IFrameTable {
public:
    virtual ~IFrameTable() = default;
    // The current table as the menus see it (open = false: none).
    virtual FrameTableState GetState() = 0;
    // The table's own window (list window or record dialog), null when none.
    virtual HWND GetTableWindow() = 0;
    // The table's editor, null when it has none.
    virtual CWnd* GetEditor() = 0;
};

struct FrameDeviceInfo {
    CString modelName;
    unsigned long comPort = 0;
    unsigned long baudRate = 0;   // 0 when the port is not in the port list
    bool modem = false;
    CString phone;
};

class IFrameDevices {
public:
    virtual ~IFrameDevices() = default;
    // Start-up: the serial-port list, then the register devices. False ends
    // the main window's initialisation before its menus.
    virtual bool Load() = 0;
    // The current register device, false when there is none.
    virtual bool GetCurrent(FrameDeviceInfo* info) = 0;
    // Close box: write the devices and ports back to the profile.
    virtual void Save() = 0;
};

// The seams in force. Set returns nothing; null restores the default.
void SetFrameTable(IFrameTable* table);
IFrameTable& GetFrameTable();
IFrameDevices* SetFrameDevices(IFrameDevices* devices);
IFrameDevices& GetFrameDevices();
