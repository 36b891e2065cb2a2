// Portavo (portavo.dll): the register link library, as its callers see it.
//
// The library is the primary station of a polled serial link to Norva-900RK
// registers. It keeps one line (a COM port, optionally through a Hayes modem)
// with up to 32 stations, one per connected register, and carries one request
// at a time: each station export builds a request message, waits (dispatching
// the calling thread's window messages) up to 5000 ms for it to be sent and up
// to 5000 ms for the answer, and copies the answer's fields back.
//
// Every export but DialUp, GetVersion and SetConnectType returns a LinkResult.
// On LINK_OK the register's own status is in the last argument (0 success,
// otherwise the register's result code); the other out-arguments are written
// as each function says. On any other result no out-argument is touched.
//
// "handle" arguments are passed by address: the value goes into the request,
// and the answer's handle is written back. OpenSet and OpenFunction send the
// caller's cookie and get the register's handle back; every later call sends
// that handle and gets back the answer's handle field.
//
// Out-buffers for record blocks, value lists, header lists and parameter
// values must hold LINK_MESSAGE_SIZE (1500) bytes; text buffers of Connect
// hold 20 bytes. An object list given with a count holds that many u32. An
// answer that would not fit these buffers, or that is shorter than the fields
// it claims, is refused with LINK_FAILURE. A register may answer an error
// (nonzero status) with the 16-byte header alone: the status arrives, and
// the fields the answer does not carry keep the values the caller gave.
//
// Calling convention: __stdcall in Windows builds (32-bit names decorated
// Name@N), nothing elsewhere. All exports run on the caller's thread; an
// export called while another is in progress (say from a window message
// dispatched during a wait) is refused with LINK_FAILURE.
#pragma once

#include <cstdint>

#if defined(_WIN32)
#define PORTAVO_API __stdcall
#else
#define PORTAVO_API
#endif

// LinkResult: what the exports return.
enum LinkResult : int {
    LINK_OK = 0,             // the answer arrived; register status in the last argument
    LINK_FAILURE = 1,        // not sent or not answered in time, refused answer, busy,
                             // or (Connect) the station table is full
    LINK_NOT_CREATED = 2,    // CreateComm has not succeeded
    LINK_NO_STATION = 3,     // no station with that link address (Connect first)
    LINK_CREATE_FAILED = 4,  // CreateComm: line already exists or the port cannot be opened
};

// DialUp results.
enum LinkDialResult : int {
    LINK_DIAL_CONNECTED = 0,
    LINK_DIAL_NO_CONNECTION = 1,
    LINK_DIAL_PORT_NOT_OPEN = 2,
};

constexpr unsigned LINK_MESSAGE_SIZE = 1500;  // requests, answers and out-buffers
constexpr unsigned LINK_TEXT_SIZE = 20;       // Connect's texts, OpenSet's name
constexpr unsigned LINK_KEY_SIZE = 10;        // OpenSet's key text
constexpr unsigned LINK_MAX_STATIONS = 32;

#pragma pack(push, 1)

// A typed value: u16 type, u16 length, then length bytes. Lists of values are
// packed back to back; a LinkValue* points at the first one.
struct LinkValue {
    uint16_t type;
    uint16_t length;
    // length bytes follow
};

// A member description: the register's field id, type and length.
struct HeaderEntry {
    uint16_t memberId;
    uint16_t type;
    uint16_t length;
};

// A filter condition: field id, operator code (passed through), type, length,
// then length bytes of the comparison value. Lists are packed back to back.
struct FilterCondition {
    uint16_t memberId;
    uint16_t op;
    uint16_t type;
    uint16_t length;
    // length bytes follow
};

// A block of records: total length (these 6 bytes included), record length,
// count, then records of {u32 object handle, u16 record status, member
// values back to back}.
struct LinkRecordBlock {
    uint16_t totalLength;
    uint16_t recordLength;
    uint16_t count;
    // records follow
};

// The request and answer message. A request is {u32 total length, u32
// command, fields}; an answer {u32 total length, u32 (unused), u32 handle,
// u32 register status, payload from byte 16}.
struct LinkMessage {
    uint32_t length;
    uint32_t command;
    uint8_t fields[LINK_MESSAGE_SIZE - 8];
};

#pragma pack(pop)

static_assert(sizeof(LinkValue) == 4, "LinkValue header is 4 bytes");
static_assert(sizeof(HeaderEntry) == 6, "HeaderEntry is 6 bytes");
static_assert(sizeof(FilterCondition) == 8, "FilterCondition header is 8 bytes");
static_assert(sizeof(LinkRecordBlock) == 6, "LinkRecordBlock header is 6 bytes");
static_assert(sizeof(LinkMessage) == LINK_MESSAGE_SIZE, "LinkMessage is 1500 bytes");

extern "C" {

// Line (ordinals 1-3, 39, 40).
int PORTAVO_API CreateComm(int port, int baud);                              // @1
int PORTAVO_API ReleaseComm(void);                                           // @2
int PORTAVO_API DialUp(const char* number);                                  // @3

// Stations. text1/text2: 20-byte buffers, sent and overwritten by the answer.
int PORTAVO_API Connect(int addr, char* text1, char* text2, int* status);    // @4
int PORTAVO_API Disconnect(int addr, int* status);                           // @5

// Record sets.
int PORTAVO_API OpenSet(int addr, int setId, const char* name, const char* key, int* handle,
                        int* status);                                        // @6
int PORTAVO_API CloseSet(int addr, int* handle, int* status);                // @7
int PORTAVO_API ClearSet(int addr, int* handle, int* status);                // @8
int PORTAVO_API SetFilter(int addr, int* handle, int count, const FilterCondition* conditions,
                          int* status);                                      // @9
// count in: ids given in list (and room for as many handles); out: handles returned.
int PORTAVO_API CreateObject(int addr, int* handle, int* count, uint32_t* list,
                             int* status);                                   // @10
int PORTAVO_API ReleaseObject(int addr, int* handle, int* count, uint32_t* list,
                              int* status);                                  // @11
int PORTAVO_API SetHeader(int addr, int* handle, int count, const HeaderEntry* entries,
                          int* status);                                      // @12
int PORTAVO_API AddObject(int addr, int* handle, const LinkRecordBlock* block,
                          int* status);                                      // @13
int PORTAVO_API RemoveObject(int addr, int* handle, uint32_t value, int* status);  // @14
int PORTAVO_API RemoveObjectByKey(int addr, int* handle, const LinkValue* key,
                                  int* status);                              // @15
int PORTAVO_API SaveChanges(int addr, int* handle, const LinkRecordBlock* block,
                            int* status);                                    // @16
int PORTAVO_API FetchHeader(int addr, int* handle, int* count, HeaderEntry* entries,
                            int* status);                                    // @17
int PORTAVO_API BindObject(int addr, int* handle, int count, const uint16_t* memberIds,
                           int* status);                                     // @18

// Fetching: count in: object handles in objects; out: the count answered.
int PORTAVO_API FetchFirst(int addr, int* handle, int* count, const uint32_t* objects,
                           LinkRecordBlock* block, int* status);             // @19
int PORTAVO_API FetchLast(int addr, int* handle, int* count, const uint32_t* objects,
                          LinkRecordBlock* block, int* status);              // @20
int PORTAVO_API FetchNext(int addr, int* handle, int* count, const uint32_t* objects,
                          LinkRecordBlock* block, int* status);              // @21
int PORTAVO_API FetchPrev(int addr, int* handle, int* count, const uint32_t* objects,
                          LinkRecordBlock* block, int* status);              // @22
int PORTAVO_API FetchDist(int addr, int* handle, int distance, int* count,
                          const uint32_t* objects, LinkRecordBlock* block,
                          int* status);                                      // @23
int PORTAVO_API FetchByValue(int addr, int* handle, uint16_t value1, uint16_t value2,
                             const LinkValue* key, int* count, const uint32_t* objects,
                             LinkRecordBlock* block, int* status);           // @24
int PORTAVO_API GetCount(int addr, int* handle, int* count, int* status);   // @25

// Register functions.
int PORTAVO_API OpenFunction(int addr, int functionId, int* handle, int* status);  // @26
int PORTAVO_API CloseFunction(int addr, int* handle, int* status);          // @27
int PORTAVO_API ExecuteFunction(int addr, int* handle, int count, const LinkValue* values,
                                int* status);                                // @28
int PORTAVO_API QueryExecute(int addr, int* handle, int* state, int* status);  // @29
int PORTAVO_API GetExecuteResult(int addr, int* handle, int* count, LinkValue* values,
                                 int* status);                               // @30
int PORTAVO_API GetRespCount(int addr, int* handle, int* count, int* status);  // @31

// Parameters.
int PORTAVO_API GetParameter(int addr, int parameterId, LinkValue* value, int* status);  // @32
int PORTAVO_API SetParameter(int addr, int parameterId, const LinkValue* value,
                             int* status);                                   // @33

// Older names of five exports, same arguments and results.
int PORTAVO_API Connect_FOX(int addr, char* text1, char* text2, int* status);  // @34
int PORTAVO_API Disconnect_FOX(int addr, int* status);                       // @35
int PORTAVO_API CreateObject_FOX(int addr, int* handle, int* count, uint32_t* list,
                                 int* status);                               // @36
int PORTAVO_API RemoveObject_FOX(int addr, int* handle, uint32_t value, int* status);  // @37
int PORTAVO_API AddObject_FOX(int addr, int* handle, const LinkRecordBlock* block,
                              int* status);                                  // @38

// Exported as "GetVersion" (ordinal 39); declared under this name because
// kernel32 has a GetVersion of its own. Writes "3.02" and its terminator
// (the buffer holds at least 5 bytes).
void PORTAVO_API PortavoGetVersion(char* buffer);                            // @39
// 0 direct cable, any other value modem (longer pause after a line break).
void PORTAVO_API SetConnectType(int type);                                   // @40

}  // extern "C"
