// The request and answer of every station command as plain functions: the
// builders write a whole request into a message buffer, the parsers copy an
// answer's fields into the caller's variables. No station, no thread: the
// engine (LinkLibrary.cpp) carries the bytes between them.
//
// Builders: message holds kMessageSize bytes and is cleared first; the result
// is the request's length, 0 when it would not fit in the message or an
// argument it needs is missing (nothing is sent then).
//
// Parsers: answer holds received bytes as the station took them. Each writes
// the caller's variables (null pointers are skipped) only when it returns
// true; false refuses the answer (a link failure for the caller). An answer
// is read as far as its own length says and never beyond the bytes
// received. Fields the answer carries whatever the register's status are
// copied when they are there; when the status is not 0 and the register sent
// only the header, they keep what the caller's variables held.
#pragma once

#include <cstddef>
#include <cstdint>

#include "linklib/LinkMessages.h"
#include "linklib/LinkStation.h"
#include "linklib/Portavo.h"

namespace linklib {

// ------------------------------------------------------------- requests --

size_t BuildConnect(uint8_t* message, const char* text1, const char* text2);
size_t BuildDisconnect(uint8_t* message);
size_t BuildOpenSet(uint8_t* message, int setId, const char* name, const char* key, int handle);
// {handle} alone: CloseSet, ClearSet, FetchHeader, GetCount, CloseFunction,
// QueryExecute, GetExecuteResult, GetRespCount.
size_t BuildHandleOnly(uint8_t* message, uint32_t command, int handle);
size_t BuildSetFilter(uint8_t* message, int handle, int count, const FilterCondition* conditions);
// CreateObject, ReleaseObject: {handle, count, count u32}.
size_t BuildObjectList(uint8_t* message, uint32_t command, int handle, int count,
                       const uint32_t* list);
size_t BuildSetHeader(uint8_t* message, int handle, int count, const HeaderEntry* entries);
// AddObject, SaveChanges: {handle, the block as long as its total length}.
size_t BuildBlock(uint8_t* message, uint32_t command, int handle, const LinkRecordBlock* block);
size_t BuildRemoveObject(uint8_t* message, int handle, uint32_t value);
size_t BuildRemoveObjectByKey(uint8_t* message, int handle, const LinkValue* key);
size_t BuildBindObject(uint8_t* message, int handle, int count, const uint16_t* memberIds);

// The fetches: FetchDist adds a distance, FetchByValue two u16 and a key.
struct FetchRequest {
    uint32_t command = kCmdFetchFirst;
    int handle = 0;
    const int32_t* distance = nullptr;   // FetchDist
    const uint16_t* values = nullptr;    // FetchByValue: two values ...
    const LinkValue* key = nullptr;      // ... and the key
    int count = 0;
    const uint32_t* objects = nullptr;
};
size_t BuildFetch(uint8_t* message, const FetchRequest& request);

size_t BuildOpenFunction(uint8_t* message, int functionId, int handle);
size_t BuildExecuteFunction(uint8_t* message, int handle, int count, const LinkValue* values);
size_t BuildGetParameter(uint8_t* message, int parameterId);
size_t BuildSetParameter(uint8_t* message, int parameterId, const LinkValue* value);

// -------------------------------------------------------------- answers --

// The header every answer starts with; size is the answer's own length,
// bounded by the bytes received. False when the 16 header bytes are not
// there or the length field says they are not.
struct AnswerHead {
    uint32_t handle = 0;
    int status = 0;
    size_t size = 0;
};
bool ParseAnswerHead(const uint8_t* answer, size_t received, AnswerHead& head);

// Disconnect, SetParameter: the status.
bool ParseStatus(const uint8_t* answer, size_t received, int* status);
// The commands that get the header's handle back.
bool ParseHandleStatus(const uint8_t* answer, size_t received, int* handle, int* status);
// Connect: both 20-byte texts from +16, always.
bool ParseConnect(const uint8_t* answer, size_t received, char* text1, char* text2, int* status);
// OpenSet, OpenFunction: the register's handle from +16, always.
bool ParseOpened(const uint8_t* answer, size_t received, int* handle, int* status);
// GetCount, QueryExecute, GetRespCount: the header's handle and a u32 from
// +16, always.
bool ParseHandleAndCount(const uint8_t* answer, size_t received, int* handle, int* count,
                         int* status);
// CreateObject, ReleaseObject, on success: count and count u32 from +16;
// refused when more than capacity entries.
bool ParseObjectList(const uint8_t* answer, size_t received, int* handle, int* count,
                     uint32_t* list, size_t capacity, int* status);
// FetchHeader, on success: count and count entries; capacity in bytes.
bool ParseHeaderList(const uint8_t* answer, size_t received, int* handle, int* count,
                     HeaderEntry* entries, size_t capacity, int* status);
// The fetches, on success: count and the block as long as its total length;
// capacity in bytes.
bool ParseFetch(const uint8_t* answer, size_t received, int* handle, int* count,
                LinkRecordBlock* block, size_t capacity, int* status);
// GetExecuteResult, on success: count and count values; capacity in bytes.
bool ParseValueList(const uint8_t* answer, size_t received, int* handle, int* count,
                    LinkValue* values, size_t capacity, int* status);
// GetParameter, on success: one value; capacity in bytes.
bool ParseParameter(const uint8_t* answer, size_t received, LinkValue* value, size_t capacity,
                    int* status);

}  // namespace linklib
