// The link-library calls a register device makes, behind an interface: the
// Windows build forwards them to portavo.dll, the tests to a fake register
// or to the library's engine. The calls are the library's exports with their
// own arguments and structures (linklib/Portavo.h): every station call
// returns a LinkResult and, when it is LINK_OK, the register's status in
// *status; handles go out with the request and the answer's handle comes
// back in them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "linklib/LinkMessages.h"
#include "linklib/Portavo.h"

// Every call of the link, as X(result, name, parameters, arguments). The
// interface and the links that forward to the library are written from this
// one list.
#define ECR_LINK_CALLS(X)                                                                          \
    X(int, CreateComm, (int port, int baud), (port, baud))                                        \
    X(int, ReleaseComm, (), ())                                                                    \
    X(int, DialUp, (const char* number), (number))                                                 \
    X(void, SetConnectType, (int type), (type))                                                    \
    X(int, Connect, (int addr, char* text1, char* text2, int* status),                             \
      (addr, text1, text2, status))                                                                \
    X(int, Disconnect, (int addr, int* status), (addr, status))                                    \
    X(int, OpenSet,                                                                                \
      (int addr, int setId, const char* name, const char* key, int* handle, int* status),          \
      (addr, setId, name, key, handle, status))                                                    \
    X(int, CloseSet, (int addr, int* handle, int* status), (addr, handle, status))                 \
    X(int, ClearSet, (int addr, int* handle, int* status), (addr, handle, status))                 \
    X(int, SetFilter,                                                                              \
      (int addr, int* handle, int count, const FilterCondition* conditions, int* status),          \
      (addr, handle, count, conditions, status))                                                   \
    X(int, CreateObject, (int addr, int* handle, int* count, uint32_t* list, int* status),         \
      (addr, handle, count, list, status))                                                         \
    X(int, ReleaseObject, (int addr, int* handle, int* count, uint32_t* list, int* status),        \
      (addr, handle, count, list, status))                                                         \
    X(int, SetHeader, (int addr, int* handle, int count, const HeaderEntry* entries, int* status), \
      (addr, handle, count, entries, status))                                                      \
    X(int, SaveChanges, (int addr, int* handle, const LinkRecordBlock* block, int* status),        \
      (addr, handle, block, status))                                                               \
    X(int, RemoveObjectByKey, (int addr, int* handle, const LinkValue* key, int* status),          \
      (addr, handle, key, status))                                                                 \
    X(int, FetchHeader, (int addr, int* handle, int* count, HeaderEntry* entries, int* status),    \
      (addr, handle, count, entries, status))                                                      \
    X(int, BindObject, (int addr, int* handle, int count, const uint16_t* memberIds, int* status), \
      (addr, handle, count, memberIds, status))                                                    \
    X(int, FetchFirst,                                                                             \
      (int addr, int* handle, int* count, const uint32_t* objects, LinkRecordBlock* block,         \
       int* status),                                                                               \
      (addr, handle, count, objects, block, status))                                               \
    X(int, FetchNext,                                                                              \
      (int addr, int* handle, int* count, const uint32_t* objects, LinkRecordBlock* block,         \
       int* status),                                                                               \
      (addr, handle, count, objects, block, status))                                               \
    X(int, GetCount, (int addr, int* handle, int* count, int* status),                             \
      (addr, handle, count, status))                                                               \
    X(int, OpenFunction, (int addr, int functionId, int* handle, int* status),                     \
      (addr, functionId, handle, status))                                                          \
    X(int, CloseFunction, (int addr, int* handle, int* status), (addr, handle, status))            \
    X(int, ExecuteFunction, (int addr, int* handle, int count, const LinkValue* values,            \
                             int* status),                                                         \
      (addr, handle, count, values, status))                                                       \
    X(int, QueryExecute, (int addr, int* handle, int* state, int* status),                         \
      (addr, handle, state, status))                                                               \
    X(int, GetExecuteResult, (int addr, int* handle, int* count, LinkValue* values, int* status),  \
      (addr, handle, count, values, status))                                                       \
    X(int, GetParameter, (int addr, int parameterId, LinkValue* value, int* status),               \
      (addr, parameterId, value, status))                                                          \
    X(int, SetParameter, (int addr, int parameterId, const LinkValue* value, int* status),         \
      (addr, parameterId, value, status))

class IEcrLink {
public:
    virtual ~IEcrLink() = default;

#define ECR_LINK_DECLARE(result, name, params, args) virtual result name params = 0;
    ECR_LINK_CALLS(ECR_LINK_DECLARE)
#undef ECR_LINK_DECLARE
};

// The declaration of every call in a class that implements the interface.
#define ECR_LINK_OVERRIDE(result, name, params, args) result name params override;

// The link the register devices use; the program sets the one on
// portavo.dll at start-up. Null until then: a transfer without a link fails
// as a link failure would.
IEcrLink* GetEcrLink();
IEcrLink* SetEcrLink(IEcrLink* link);

// A request's own fields ahead of a list: length, command, handle, count.
constexpr size_t kLinkRequestHead = 16;

// A packed list of the library's structures (header entries, filter
// conditions, member ids, values) in a message-sized buffer. Lists going out
// are written through the bounds-checked message writer, which stops at what
// fits in a request beside its own fields; answers are read back through the
// reader, which never reads past the buffer. The link takes and fills the
// list as the library's structure.
template <class T>
class CLinkList {
public:
    linklib::CMessageWriter& Writer() { return m_writer; }
    linklib::CMessageReader Reader() const { return linklib::CMessageReader(m_bytes, sizeof m_bytes); }
    bool ok() const { return m_writer.ok(); }
    // The library's structures are packed byte images: the buffer is one.
    const T* Get() const { return reinterpret_cast<const T*>(m_bytes); }
    T* Get() { return reinterpret_cast<T*>(m_bytes); }

private:
    uint8_t m_bytes[LINK_MESSAGE_SIZE] = {};
    linklib::CMessageWriter m_writer{m_bytes, LINK_MESSAGE_SIZE - kLinkRequestHead};
};
