// What a table needs of its editor and of the current register device.
//
// The edit dialogs (CRecordDlg and its kin) and the register devices
// (CEcrDevice) are Windows classes built elsewhere; the portable table core
// reaches them only through these two interfaces. A record dialog implements
// IRecordEditor; a register device implements IEcrDevice, and the program's
// start-up installs the device list's provider of the current device with
// SetCurrentEcrProvider. The table installs its editor as the watcher of its
// records (records/RecordWatcher.h): an editor that shows a record answers
// GetWatchedRecord with it and shows another (or nothing) when told that it
// leaves the table.
#pragma once

#include <cstdint>
#include <string>

#include "records/RecordWatcher.h"
#include "records/ResultCodes.h"

class CRecord;
class CEditedTable;
class CCsvStream;

class IRecordEditor : public IRecordWatcher {
public:
    virtual ~IRecordEditor() = default;
    // Shows a record in the dialog.
    virtual void ShowRecord(CRecord* record) = 0;
    // Stores the dialog's values into the record it shows; false when the
    // dialog refused them (it has said why and keeps them). A dialog that
    // shows no record stores nothing and checks nothing.
    virtual bool Commit() = 0;
    // Loads the shown record's values into the dialog again, which stays
    // shown or hidden as it is (after its record changed under it).
    virtual void ReloadRecord() {}
    // Caption := the dialog's own caption, a space and [name] (when `withName`).
    virtual bool UpdateCaption(const std::string& name, int withName) = 0;
    // Writes the shown record to the CSV stream; a null stream only asks
    // whether the editor can export (0 yes).
    virtual ResultCode ExportCsv(CCsvStream* file) { return RC_NOT_SUPPORTED; }
    // Gives the dialog the keyboard focus again.
    virtual void FocusEditor() {}
    // Destroys the dialog's window; the table deletes the object afterwards.
    virtual void DestroyEditorWindow() {}
};

class IEcrDevice {
public:
    virtual ~IEcrDevice() = default;
    virtual uint32_t GetModelCode() const = 0;
    // The modeless edit dialog of a table type (null for types without one).
    virtual IRecordEditor* CreateEditor(int tableType, void* parentWindow) = 0;
    virtual ResultCode Receive(CEditedTable* table, bool buildMemberList, uint32_t firstKey,
                               uint32_t lastKey, bool nonzeroOnly) = 0;
    virtual ResultCode Transmit(CEditedTable* table) = 0;
};

using EcrProvider = IEcrDevice* (*)();
// The device list's function that answers the current device, installed by
// the program's start-up. Set returns nothing; null restores the default,
// which answers no device.
EcrProvider SetCurrentEcrProvider(EcrProvider provider);
// The current register device, or null when there is none.
IEcrDevice* GetCurrentEcrDevice();
