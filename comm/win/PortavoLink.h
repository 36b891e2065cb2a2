// The register link on portavo.dll: every call of the interface goes to the
// library's export of the same name.
#pragma once

#include "comm/EcrLink.h"

class CPortavoLink : public IEcrLink {
public:
    int CreateComm(int port, int baud) override;
    int ReleaseComm() override;
    int DialUp(const char* number) override;
    void SetConnectType(int type) override;
    int Connect(int addr, char* first, char* second, int* status) override;
    int Disconnect(int addr, int* status) override;
    int OpenSet(int addr, int setId, const char* name, const char* key, int* handle,
                int* status) override;
    int CloseSet(int addr, int* handle, int* status) override;
    int ClearSet(int addr, int* handle, int* status) override;
    int SetFilter(int addr, int* handle, int count, const uint8_t* conditions, int* status) override;
    int CreateObject(int addr, int* handle, int* count, uint32_t* list, int* status) override;
    int ReleaseObject(int addr, int* handle, int* count, uint32_t* list, int* status) override;
    int SetHeader(int addr, int* handle, int count, const uint8_t* entries, int* status) override;
    int SaveChanges(int addr, int* handle, const uint8_t* block, int* status) override;
    int RemoveObjectByKey(int addr, int* handle, const uint8_t* key, int* status) override;
    int FetchHeader(int addr, int* handle, int* count, uint8_t* entries, int* status) override;
    int BindObject(int addr, int* handle, int count, const uint16_t* ids, int* status) override;
    int FetchFirst(int addr, int* handle, int* count, uint32_t* objects, uint8_t* block,
                   int* status) override;
    int FetchNext(int addr, int* handle, int* count, uint32_t* objects, uint8_t* block,
                  int* status) override;
    int GetCount(int addr, int* handle, int* count, int* status) override;
    int OpenFunction(int addr, int functionId, int* handle, int* status) override;
    int CloseFunction(int addr, int* handle, int* status) override;
    int ExecuteFunction(int addr, int* handle, int count, const uint8_t* values, int* status) override;
    int QueryExecute(int addr, int* handle, int* state, int* status) override;
    int GetExecuteResult(int addr, int* handle, int* count, uint8_t* values, int* status) override;
    int GetParameter(int addr, int id, uint8_t* value, int* status) override;
    int SetParameter(int addr, int id, const uint8_t* value, int* status) override;
};

// The program's link, set as the devices' link (SetEcrLink).
void InstallPortavoLink();
