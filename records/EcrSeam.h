// What the list tables need of the current register device beyond
// IEcrDevice (records/TableSeams.h): deleting a table's marked records in
// the register and the register model's attribute list of a table type.
// A register device that offers them implements this interface beside
// IEcrDevice; the list tables find it on the current device.
#pragma once

#include "records/ResultCodes.h"

class CEditedTable;
class CFieldAttrList;

class IEcrListDevice {
public:
    virtual ~IEcrListDevice() = default;
    // Deletes the table's marked records in the register (every record of
    // the register's set when `all`).
    virtual ResultCode Delete(CEditedTable* table, bool all) = 0;
    // The register model's attribute list of a table type (the result list
    // of a register function when `resultList`); owned by the device.
    virtual CFieldAttrList* GetRecordMemberList(int tableType, bool resultList) = 0;
};

// The current device's list interface, or null (no device, or a device
// without it).
IEcrListDevice* GetCurrentEcrListDevice();
