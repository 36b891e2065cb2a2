// The link-library calls a register device makes, behind an interface: the
// Windows build forwards them to portavo.dll, the tests to a fake register.
// Arguments and results are those of the library's exports: every station
// call returns a LinkResult (0 done, 1 link failure, 2 line not created,
// 3 no station, 4 line exists / port cannot be opened) and, when it is 0,
// the register's status in *status. Handles are passed by address: their
// value goes out with the request and the answer's handle comes back in it.
// Lists and blocks are packed little-endian byte images.
#pragma once

#include <cstdint>

class IEcrLink {
public:
    virtual ~IEcrLink() = default;

    virtual int CreateComm(int port, int baud) = 0;
    virtual int ReleaseComm() = 0;
    virtual int DialUp(const char* number) = 0;
    virtual void SetConnectType(int type) = 0;

    // first and second are 20-byte fields, sent and copied back.
    virtual int Connect(int addr, char* first, char* second, int* status) = 0;
    virtual int Disconnect(int addr, int* status) = 0;

    // name: 20 bytes, key: 10 bytes.
    virtual int OpenSet(int addr, int setId, const char* name, const char* key, int* handle,
                        int* status) = 0;
    virtual int CloseSet(int addr, int* handle, int* status) = 0;
    virtual int ClearSet(int addr, int* handle, int* status) = 0;
    virtual int SetFilter(int addr, int* handle, int count, const uint8_t* conditions,
                          int* status) = 0;
    // count is in/out; list holds count u32 going out and the answer's list
    // coming back (the caller's buffer holds 375 entries).
    virtual int CreateObject(int addr, int* handle, int* count, uint32_t* list, int* status) = 0;
    virtual int ReleaseObject(int addr, int* handle, int* count, uint32_t* list, int* status) = 0;
    virtual int SetHeader(int addr, int* handle, int count, const uint8_t* entries,
                          int* status) = 0;
    virtual int SaveChanges(int addr, int* handle, const uint8_t* block, int* status) = 0;
    virtual int RemoveObjectByKey(int addr, int* handle, const uint8_t* key, int* status) = 0;
    // entries: a 1500-byte buffer of 6-byte header entries.
    virtual int FetchHeader(int addr, int* handle, int* count, uint8_t* entries, int* status) = 0;
    virtual int BindObject(int addr, int* handle, int count, const uint16_t* ids, int* status) = 0;
    // block: a 1500-byte buffer.
    virtual int FetchFirst(int addr, int* handle, int* count, uint32_t* objects, uint8_t* block,
                           int* status) = 0;
    virtual int FetchNext(int addr, int* handle, int* count, uint32_t* objects, uint8_t* block,
                          int* status) = 0;
    virtual int GetCount(int addr, int* handle, int* count, int* status) = 0;

    virtual int OpenFunction(int addr, int functionId, int* handle, int* status) = 0;
    virtual int CloseFunction(int addr, int* handle, int* status) = 0;
    virtual int ExecuteFunction(int addr, int* handle, int count, const uint8_t* values,
                                int* status) = 0;
    virtual int QueryExecute(int addr, int* handle, int* state, int* status) = 0;
    // values: a 1500-byte buffer.
    virtual int GetExecuteResult(int addr, int* handle, int* count, uint8_t* values,
                                 int* status) = 0;
    // value: a 1500-byte buffer on the way in.
    virtual int GetParameter(int addr, int id, uint8_t* value, int* status) = 0;
    virtual int SetParameter(int addr, int id, const uint8_t* value, int* status) = 0;
};

// The link the register devices use; the program sets the one on
// portavo.dll at start-up. Null until then: a transfer without a link fails
// as a link failure would.
IEcrLink* GetEcrLink();
void SetEcrLink(IEcrLink* link);

constexpr int kLinkBufferSize = 1500;
constexpr int kMaxLinkObjects = kLinkBufferSize / 4;
