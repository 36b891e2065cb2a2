// CEcrRK4: the Norva-900RK with protocol version 4, the one register model
// the program knows. It completes the communicating device with what
// depends on the model: the identification it logs in with, the member list
// and set of every table type, the editors, the request dialogs and the
// record validation.
#pragma once

#include "comm/EcrCommDevice.h"

extern const char* const kRK4Identification;   // "NV900RK 4.00 00"

class CEcrRK4 : public CEcrCommDevice {
public:
    CEcrRK4();
    ~CEcrRK4() override;

    IRecordEditor* CreateEditor(int type, void* parentWindow) override;
    void GetRecordMembers(int type, bool resultList) override;
    int ValidateRecord(CRecord* record) override;
    int EditSpecial(CRecord* record) override;
};

// The table type of a record (that of its owning table), -1 without one.
int GetRecordTableType(const CRecord* record);
