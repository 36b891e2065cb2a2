/*
 * Holds the two pointers through which the main window reaches the current table and the register
 * devices, with built-in defaults so that neither is ever null. The default table object stores
 * nothing: each call asks the factory again, so its answers follow whichever table is open at that
 * moment.
 */
#include "app/win/FrameSeams.h"

#include "framework/win/Afx.h"
#include "records/TableFactory.h"

#include <utility>

namespace {

// The factory's current table as the menus see it: the queries are the
// table's operations asked with a nonzero argument (offered when 0).
class CCurrentTable : public IFrameTable {
public:
    FrameTableState GetState() override
    {
        FrameTableState state;
        CEditedTable* table = Open();
        if (!table)
            return state;
        state.open = true;
        state.type = table->GetType();
        state.recordCount = table->GetRecordCount();
        state.maxRecords = table->GetMaxRecords();
        state.markedCount = table->GetMarkedCount();
        state.exportMarkedOffered = table->ExportMarkedCsvCmd(true) == RC_OK;
        state.importOffered = table->ImportCsv(true) == RC_OK;
        state.exportCurrentOffered = table->ExportCurrentCsv(true) == RC_OK;
        state.convertOffered = table->ConvertCurrency(true) == RC_OK;
        return state;
    }
    HWND GetTableWindow() override
    {
        CEditedTable* table = Open();
        return table ? static_cast<HWND>(table->GetTableWindow()) : nullptr;
    }
    CWnd* GetEditor() override
    {
        CEditedTable* table = Open();
        // The cast gives null for an editor that is not a CWnd, so callers see it as no editor.
        return table ? dynamic_cast<CWnd*>(table->GetEditor()) : nullptr;
    }

private:
    // GetCurrentTable is asked only while a table is open; the callers above need just one null
    // check.
    static CEditedTable* Open() { return IsTableOpen() ? GetCurrentTable() : nullptr; }
};

class CNoDevices : public IFrameDevices {
public:
    bool Load() override { return true; }
    bool GetCurrent(FrameDeviceInfo*) override { return false; }
    void Save() override {}
};

CCurrentTable g_currentTable;
CNoDevices g_noDevices;
IFrameTable* g_table = &g_currentTable;
IFrameDevices* g_devices = &g_noDevices;

}  // namespace

void SetFrameTable(IFrameTable* table) { g_table = table ? table : &g_currentTable; }
IFrameTable& GetFrameTable() { return *g_table; }
IFrameDevices* SetFrameDevices(IFrameDevices* devices)
{
    // The pointer returned may be the built-in default. The installed object is not owned here and
    // must outlive its use.
    return std::exchange(g_devices, devices ? devices : &g_noDevices);
}
IFrameDevices& GetFrameDevices() { return *g_devices; }
