#include "comm/win/PortavoLink.h"

#include "linklib/Portavo.h"

// The byte images the devices build are the library's packed structures.
namespace {
template <class T>
const T* As(const uint8_t* p) { return reinterpret_cast<const T*>(p); }
template <class T>
T* As(uint8_t* p) { return reinterpret_cast<T*>(p); }
}

int CPortavoLink::CreateComm(int port, int baud) { return ::CreateComm(port, baud); }
int CPortavoLink::ReleaseComm() { return ::ReleaseComm(); }
int CPortavoLink::DialUp(const char* number) { return ::DialUp(number); }
void CPortavoLink::SetConnectType(int type) { ::SetConnectType(type); }

int CPortavoLink::Connect(int addr, char* first, char* second, int* status)
{
    return ::Connect(addr, first, second, status);
}

int CPortavoLink::Disconnect(int addr, int* status) { return ::Disconnect(addr, status); }

int CPortavoLink::OpenSet(int addr, int setId, const char* name, const char* key, int* handle,
                          int* status)
{
    return ::OpenSet(addr, setId, name, key, handle, status);
}

int CPortavoLink::CloseSet(int addr, int* handle, int* status) { return ::CloseSet(addr, handle, status); }
int CPortavoLink::ClearSet(int addr, int* handle, int* status) { return ::ClearSet(addr, handle, status); }

int CPortavoLink::SetFilter(int addr, int* handle, int count, const uint8_t* conditions, int* status)
{
    return ::SetFilter(addr, handle, count, As<FilterCondition>(conditions), status);
}

int CPortavoLink::CreateObject(int addr, int* handle, int* count, uint32_t* list, int* status)
{
    return ::CreateObject(addr, handle, count, list, status);
}

int CPortavoLink::ReleaseObject(int addr, int* handle, int* count, uint32_t* list, int* status)
{
    return ::ReleaseObject(addr, handle, count, list, status);
}

int CPortavoLink::SetHeader(int addr, int* handle, int count, const uint8_t* entries, int* status)
{
    return ::SetHeader(addr, handle, count, As<HeaderEntry>(entries), status);
}

int CPortavoLink::SaveChanges(int addr, int* handle, const uint8_t* block, int* status)
{
    return ::SaveChanges(addr, handle, As<LinkRecordBlock>(block), status);
}

int CPortavoLink::RemoveObjectByKey(int addr, int* handle, const uint8_t* key, int* status)
{
    return ::RemoveObjectByKey(addr, handle, As<LinkValue>(key), status);
}

int CPortavoLink::FetchHeader(int addr, int* handle, int* count, uint8_t* entries, int* status)
{
    return ::FetchHeader(addr, handle, count, As<HeaderEntry>(entries), status);
}

int CPortavoLink::BindObject(int addr, int* handle, int count, const uint16_t* ids, int* status)
{
    return ::BindObject(addr, handle, count, ids, status);
}

int CPortavoLink::FetchFirst(int addr, int* handle, int* count, uint32_t* objects, uint8_t* block,
                             int* status)
{
    return ::FetchFirst(addr, handle, count, objects, As<LinkRecordBlock>(block), status);
}

int CPortavoLink::FetchNext(int addr, int* handle, int* count, uint32_t* objects, uint8_t* block,
                            int* status)
{
    return ::FetchNext(addr, handle, count, objects, As<LinkRecordBlock>(block), status);
}

int CPortavoLink::GetCount(int addr, int* handle, int* count, int* status)
{
    return ::GetCount(addr, handle, count, status);
}

int CPortavoLink::OpenFunction(int addr, int functionId, int* handle, int* status)
{
    return ::OpenFunction(addr, functionId, handle, status);
}

int CPortavoLink::CloseFunction(int addr, int* handle, int* status)
{
    return ::CloseFunction(addr, handle, status);
}

int CPortavoLink::ExecuteFunction(int addr, int* handle, int count, const uint8_t* values, int* status)
{
    return ::ExecuteFunction(addr, handle, count, As<LinkValue>(values), status);
}

int CPortavoLink::QueryExecute(int addr, int* handle, int* state, int* status)
{
    return ::QueryExecute(addr, handle, state, status);
}

int CPortavoLink::GetExecuteResult(int addr, int* handle, int* count, uint8_t* values, int* status)
{
    return ::GetExecuteResult(addr, handle, count, As<LinkValue>(values), status);
}

int CPortavoLink::GetParameter(int addr, int id, uint8_t* value, int* status)
{
    return ::GetParameter(addr, id, As<LinkValue>(value), status);
}

int CPortavoLink::SetParameter(int addr, int id, const uint8_t* value, int* status)
{
    return ::SetParameter(addr, id, As<LinkValue>(value), status);
}

void InstallPortavoLink()
{
    static CPortavoLink link;
    SetEcrLink(&link);
}
