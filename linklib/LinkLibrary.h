// The engine of Portavo: the line with its worker, the station table, the
// request transaction and every station export's request and answer. The
// exports of portavo.dll forward to one instance of this class; tests drive
// it directly with a scripted line and run-time.
//
// Threads: every public operation but PollPass runs on the caller's thread;
// PollPass runs on the worker. The station table is changed only by the
// caller, under m_tableLock; the worker takes a reference to one station at
// a time under the same lock, so a station removed from the table is freed
// only after the poll that uses it has ended.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "linklib/LinkLine.h"
#include "linklib/LinkRequests.h"
#include "linklib/LinkStation.h"
#include "linklib/Portavo.h"

namespace linklib {

class CLinkLibrary {
public:
    CLinkLibrary(ILinkLine& line, ILinkRuntime& runtime);
    ~CLinkLibrary();
    CLinkLibrary(const CLinkLibrary&) = delete;
    CLinkLibrary& operator=(const CLinkLibrary&) = delete;

    // Line.
    int CreateComm(int port, int baud);
    int ReleaseComm();
    int DialUp(const char* number);
    void SetConnectType(int type);
    static void GetVersion(char* buffer);

    // Stations and commands (see Portavo.h).
    int Connect(int addr, char* text1, char* text2, int* status);
    int Disconnect(int addr, int* status);
    int OpenSet(int addr, int setId, const char* name, const char* key, int* handle, int* status);
    int CloseSet(int addr, int* handle, int* status);
    int ClearSet(int addr, int* handle, int* status);
    int SetFilter(int addr, int* handle, int count, const FilterCondition* conditions,
                  int* status);
    int CreateObject(int addr, int* handle, int* count, uint32_t* list, int* status);
    int ReleaseObject(int addr, int* handle, int* count, uint32_t* list, int* status);
    int SetHeader(int addr, int* handle, int count, const HeaderEntry* entries, int* status);
    int AddObject(int addr, int* handle, const LinkRecordBlock* block, int* status);
    int RemoveObject(int addr, int* handle, uint32_t value, int* status);
    int RemoveObjectByKey(int addr, int* handle, const LinkValue* key, int* status);
    int SaveChanges(int addr, int* handle, const LinkRecordBlock* block, int* status);
    int FetchHeader(int addr, int* handle, int* count, HeaderEntry* entries, int* status);
    int BindObject(int addr, int* handle, int count, const uint16_t* memberIds, int* status);
    int FetchFirst(int addr, int* handle, int* count, const uint32_t* objects,
                   LinkRecordBlock* block, int* status);
    int FetchLast(int addr, int* handle, int* count, const uint32_t* objects,
                  LinkRecordBlock* block, int* status);
    int FetchNext(int addr, int* handle, int* count, const uint32_t* objects,
                  LinkRecordBlock* block, int* status);
    int FetchPrev(int addr, int* handle, int* count, const uint32_t* objects,
                  LinkRecordBlock* block, int* status);
    int FetchDist(int addr, int* handle, int distance, int* count, const uint32_t* objects,
                  LinkRecordBlock* block, int* status);
    int FetchByValue(int addr, int* handle, uint16_t value1, uint16_t value2,
                     const LinkValue* key, int* count, const uint32_t* objects,
                     LinkRecordBlock* block, int* status);
    int GetCount(int addr, int* handle, int* count, int* status);
    int OpenFunction(int addr, int functionId, int* handle, int* status);
    int CloseFunction(int addr, int* handle, int* status);
    int ExecuteFunction(int addr, int* handle, int count, const LinkValue* values, int* status);
    int QueryExecute(int addr, int* handle, int* state, int* status);
    int GetExecuteResult(int addr, int* handle, int* count, LinkValue* values, int* status);
    int GetRespCount(int addr, int* handle, int* count, int* status);
    int GetParameter(int addr, int parameterId, LinkValue* value, int* status);
    int SetParameter(int addr, int parameterId, const LinkValue* value, int* status);

    // Worker thread: polls every station once (the count is read again before
    // each one); returns how many were polled.
    size_t PollPass();

    // Inspection and test hooks (caller's thread).
    bool IsCreated() const { return m_created; }
    int FindStation(int addr) const;
    size_t StationCount() const;
    std::shared_ptr<CLinkStation> StationAt(size_t index) const;
    void SetWaitLimit(uint32_t ms) { m_waitLimit = ms; }
    // The shared request/answer buffer (what the last request sent).
    const uint8_t* Message() const { return m_message; }

private:
    class CCall;  // one station export in progress
    // The request is in the message buffer; on 0 the answer is there.
    int Transact(CLinkStation& station, size_t requestLength, size_t& answerLength);
    // 0 when the condition was reached within the wait limit, else 1.
    int WaitSent(CLinkStation& station);
    int WaitAnswer(CLinkStation& station, uint32_t sequence);
    bool RemoveStation(const std::shared_ptr<CLinkStation>& station);
    // Which station a station export uses: one found by address, a new one
    // (Connect), or one that leaves the table on success (Disconnect).
    enum class StationUse { Existing, New, Leaving };
    template <class Build, class Parse>
    int Exchange(StationUse use, int addr, Build&& build, Parse&& parse);
    int Fetch(FetchRequest request, int addr, int* handle, int* count, LinkRecordBlock* block,
              int* status);
    int HandleOnly(uint32_t command, int addr, int* handle, int* status);
    int ObjectList(uint32_t command, int addr, int* handle, int* count, uint32_t* list,
                   int* status);
    int SendBlock(uint32_t command, int addr, int* handle, const LinkRecordBlock* block,
                  int* status);
    int HandleAndCount(uint32_t command, int addr, int* handle, int* count, int* status);

    ILinkLine& m_line;
    ILinkRuntime& m_runtime;
    bool m_created = false;                // caller's thread
    std::atomic<bool> m_busy{false};       // an export is in progress
    uint32_t m_waitLimit = 5000;

    mutable std::mutex m_tableLock;
    std::vector<std::shared_ptr<CLinkStation>> m_stations;

    uint8_t m_message[kMessageSize] = {};  // caller's thread
    uint8_t m_frame[kMaxFrameSize] = {};   // worker only
    uint8_t m_lastPolled = 0;              // worker only
};

}  // namespace linklib
