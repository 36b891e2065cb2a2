/*
 * Works out from a snapshot of the current table which menu the main window needs, which items are
 * enabled and whether the toolbar shows. It touches no window: the answers are returned as values
 * for the caller to apply. The type number drives most choices: below 100 are lists that can be
 * edited, 100 to 149 lists that are only read, and from 150 on tables without a list menu.
 */
#include "app/FrameState.h"

#include "records/TableTypes.h"
#include "resources/CasmiraRes.h"

int SelectMenuId(const FrameTableState& table, bool serviceMode)
{
    // Type 149 still gets a list menu; type 150, like no table at all, gets the plain one.
    bool listed = table.open && table.type < 150;
    if (listed)
        return serviceMode ? IDR_MENU_SERVICE_LIST : IDR_MENU_LIST;
    return serviceMode ? IDR_MENU_SERVICE : IDR_MENU_MAIN;
}

std::vector<MenuItemChange> FileItemStates(bool tableOpen, bool serviceMode)
{
    ItemState withTable = tableOpen ? ItemState::Enabled : ItemState::Grayed;
    return {
        {ItemPlace::Command, ID_FILE_CLOSE, withTable},
        {ItemPlace::Command, ID_FILE_SAVE, withTable},
        {ItemPlace::Command, ID_FILE_SAVE_AS, withTable},
        {ItemPlace::Command, ID_FILE_SERVICE_MODE, serviceMode ? ItemState::Grayed : ItemState::Enabled},
    };
}

namespace {
ItemState On(bool enabled) { return enabled ? ItemState::Enabled : ItemState::Grayed; }

// Popup positions in the list tables' menus.
const unsigned kFileExportPopup = 6;
// These positions count in the record menu, the one above in the file menu. Both menus use 6,
// which is why the changes carry FilePosition or RecordPosition. Moving a popup in the resources
// means changing its number here.
const unsigned kRecordDeletePopup = 1;
const unsigned kRecordPrintPopup = 3;
const unsigned kRecordTransmitPopup = 6;
const unsigned kRecordEcrDeletePopup = 7;
}  // namespace

std::vector<MenuItemChange> MenuSelectStates(const FrameTableState& t)
{
    std::vector<MenuItemChange> out;
    auto cmd = [&](unsigned id, ItemState s) { out.push_back({ItemPlace::Command, id, s}); };
    auto file = [&](unsigned pos, ItemState s) { out.push_back({ItemPlace::FilePosition, pos, s}); };
    auto rec = [&](unsigned pos, ItemState s) { out.push_back({ItemPlace::RecordPosition, pos, s}); };

    // Without a table only export and import are reported here; FileItemStates grays close and
    // save.
    if (!t.open) {
        cmd(ID_FILE_EXPORT, ItemState::Grayed);
        cmd(ID_FILE_IMPORT, ItemState::Grayed);
        return out;
    }
    bool hasRecords = t.recordCount > 0;
    bool marked = t.markedCount > 0;
    if (t.type < 100) {
        cmd(ID_RECORD_INSERT, On(!IsAtMaximum(t)));
        cmd(ID_RECORD_ATTRIBUTES, ItemState::Enabled);
        cmd(ID_RECORD_ECRDEL_ALL, On(t.type == TT_PLU));
        rec(kRecordDeletePopup, On(hasRecords));
        rec(kRecordPrintPopup, On(hasRecords));
        rec(kRecordTransmitPopup, On(hasRecords));
        rec(kRecordEcrDeletePopup, On(hasRecords));
        file(kFileExportPopup, On(hasRecords && t.exportMarkedOffered));
        cmd(ID_FILE_IMPORT, On(t.importOffered));
        cmd(ID_FILE_EXPORT, On(t.exportCurrentOffered));
        // The only item that is removed instead of grayed when the table does not offer it.
        cmd(ID_RECORD_RECALCULATE, t.convertOffered ? ItemState::Enabled : ItemState::Removed);
        cmd(ID_RECORD_DELETE_SELECTED, On(marked));
        cmd(ID_RECORD_PRINT_SELECTED, On(marked));
        cmd(ID_RECORD_TRANSMIT_SELECTED, On(marked));
        cmd(ID_RECORD_ECRDEL_SELECTED, On(marked));
        cmd(ID_FILE_EXPORT_SELECTED, On(marked));
        // Edit needs exactly one marked record: with two marked it is grayed, while the commands
        // on the selection stay enabled.
        cmd(ID_RECORD_EDIT, On(t.markedCount == 1));
    } else if (t.type < 150) {
        cmd(ID_RECORD_EDIT, ItemState::Grayed);
        cmd(ID_RECORD_INSERT, ItemState::Grayed);
        cmd(ID_RECORD_DELETE_SELECTED, ItemState::Grayed);
        cmd(ID_RECORD_DELETE_RANGE, ItemState::Grayed);
        cmd(ID_FILE_IMPORT, ItemState::Grayed);
        cmd(ID_RECORD_ATTRIBUTES, ItemState::Enabled);
        rec(kRecordDeletePopup, ItemState::Grayed);
        rec(kRecordTransmitPopup, ItemState::Grayed);
        rec(kRecordEcrDeletePopup, ItemState::Grayed);
        // Printing and export remain for a read-only list, since neither changes its records.
        rec(kRecordPrintPopup, On(hasRecords));
        file(kFileExportPopup, On(hasRecords && t.exportMarkedOffered));
        cmd(ID_RECORD_TRANSMIT_SELECTED, ItemState::Grayed);
        cmd(ID_RECORD_ECRDEL_SELECTED, ItemState::Grayed);
        cmd(ID_RECORD_PRINT_SELECTED, On(marked));
        cmd(ID_FILE_EXPORT_SELECTED, On(marked));
        cmd(ID_FILE_EXPORT, On(t.exportCurrentOffered));
    } else {
        // A one-record table holds its maximum: Insert would only ever
        // replace its record.
        cmd(ID_RECORD_INSERT, On(!IsAtMaximum(t)));
        cmd(ID_FILE_EXPORT, On(t.exportCurrentOffered));
    }
    return out;
}

bool IsAtMaximum(const FrameTableState& t)
{
    // A maximum of -1 means no limit. With a maximum of 1 and one record, the table is full.
    return t.maxRecords != -1 && t.recordCount >= t.maxRecords;
}

bool IsSingleRecordType(int type)
{
    // The register keeps them as parameter sets.
    const TableTypeDesc* desc = FindTableTypeDesc(type);
    // A type without a description counts as not single.
    return desc && desc->ecr.kind == kEcrKindParameters;
}

ToolBarState SelectToolBarState(const FrameTableState& t)
{
    if (!t.open)
        return {false, ButtonShow::Hide};
    // Leave makes no statement about the button, whereas Show and Hide set it.
    return {true, IsSingleRecordType(t.type) ? ButtonShow::Show : ButtonShow::Leave};
}
