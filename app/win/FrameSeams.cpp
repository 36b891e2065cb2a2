#include "app/win/FrameSeams.h"

namespace {

class CNoTable : public IFrameTable {
public:
    FrameTableState GetState() override { return FrameTableState(); }
    HWND GetTableWindow() override { return nullptr; }
    CWnd* GetEditor() override { return nullptr; }
};

class CNoDevices : public IFrameDevices {
public:
    bool Load() override { return true; }
    bool GetCurrent(FrameDeviceInfo*) override { return false; }
    void Save() override {}
};

CNoTable g_noTable;
CNoDevices g_noDevices;
IFrameTable* g_table = &g_noTable;
IFrameDevices* g_devices = &g_noDevices;

}  // namespace

void SetFrameTable(IFrameTable* table) { g_table = table ? table : &g_noTable; }
IFrameTable& GetFrameTable() { return *g_table; }
void SetFrameDevices(IFrameDevices* devices) { g_devices = devices ? devices : &g_noDevices; }
IFrameDevices& GetFrameDevices() { return *g_devices; }
