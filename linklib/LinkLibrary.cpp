/*
 * Turns each blocking station call into one request and one answer that a polling worker carries.
 * The caller's thread builds the request in m_message and queues it on the station; PollPass, on
 * the worker, has the station exchange frames over the line and signals when its state changes, so
 * that the waiting caller can look again. Station calls end in Exchange, which takes a build and a
 * parse lambda and does the checks, the waiting and the table changes around them. CreateComm has
 * to succeed first; ReleaseComm or the destructor undoes it in the order worker, stations, port.
 */
#include "linklib/LinkLibrary.h"

#include <algorithm>
#include <cstring>

#include "framework/SecureWipe.h"

#include "linklib/LinkMessages.h"

namespace linklib {

// One export in progress: refuses a second one entered meanwhile (from a
// window message dispatched during a wait), which would overwrite the shared
// message buffer.
class CLinkLibrary::CCall {
public:
    // exchange returns the old flag, so the guard has entered only if that was false. An outer
    // export turns false into true and enters; one nested inside it reads true and is refused.
    // Acquire here pairs with the release in the destructor, so the next export sees what the last
    // one wrote.
    explicit CCall(CLinkLibrary& library)
        : m_library(library), m_entered(!library.m_busy.exchange(true, std::memory_order_acq_rel)) {}
    ~CCall()
    {
        // A refused guard must leave the flag alone: clearing it would let a third call in while
        // the outer export is still using the message buffer.
        if (m_entered)
            m_library.m_busy.store(false, std::memory_order_release);
    }
    bool Entered() const { return m_entered; }

private:
    CLinkLibrary& m_library;
    bool m_entered;
};

// Both references are kept for the object's whole life and are used again in the destructor, so
// the line and the run-time must outlive the library.
CLinkLibrary::CLinkLibrary(ILinkLine& line, ILinkRuntime& runtime)
    : m_line(line), m_runtime(runtime)
{
    // Exchange refuses a station beyond this number, so adding one never has to reallocate the
    // vector while the worker waits for the lock.
    m_stations.reserve(LINK_MAX_STATIONS);
}

CLinkLibrary::~CLinkLibrary()
{
    // After a ReleaseComm there is nothing left to undo. Otherwise the worker goes first, because
    // PollPass uses both the stations and the port; the table is then cleared without its lock.
    if (m_created) {
        m_runtime.StopWorker();
        m_stations.clear();
        m_line.ClosePort();
    }
}

// ------------------------------------------------------------------ line --

int CLinkLibrary::CreateComm(int port, int baud)
{
    CCall call(*this);
    if (!call.Entered())
        return LINK_FAILURE;
    // A second create without a release fails here, before the open port, the worker or the table
    // is touched.
    if (m_created)
        return LINK_CREATE_FAILED;
    if (m_line.OpenPort(port, baud) != 0)
        return LINK_CREATE_FAILED;
    m_created = true;
    {
        // The table is emptied before the worker starts, so the first pass finds no station until
        // a Connect adds one.
        std::lock_guard<std::mutex> lock(m_tableLock);
        m_stations.clear();
    }
    // Starting the worker comes last because it may call PollPass at once, which needs the port
    // open. If it fails, the port is closed and m_created reset, so CreateComm can be tried again.
    if (!m_runtime.StartWorker(*this)) {
        m_line.ClosePort();
        m_created = false;
        return LINK_CREATE_FAILED;
    }
    return LINK_OK;
}

int CLinkLibrary::ReleaseComm()
{
    CCall call(*this);
    if (!call.Entered())
        return LINK_FAILURE;
    if (!m_created)
        return LINK_NOT_CREATED;
    // Stopping the worker before the rest keeps PollPass from using a closed port. No request is
    // sent to the stations here; a caller that wants them told calls Disconnect first.
    m_runtime.StopWorker();
    {
        std::lock_guard<std::mutex> lock(m_tableLock);
        m_stations.clear();
    }
    m_line.ClosePort();
    m_created = false;
    return LINK_OK;
}

int CLinkLibrary::DialUp(const char* number)
{
    CCall call(*this);
    if (!call.Entered())
        return LINK_DIAL_NO_CONNECTION;
    // Does not test m_created; the line itself decides what dialling without an open port gives. A
    // null number is passed on as an empty string, and the line's result is returned unchanged.
    return m_line.ModemDial(number ? number : "");
}

// Takes no CCall, so the type is stored even while an export is in progress.
void CLinkLibrary::SetConnectType(int type) { m_line.StoreConnectType(type); }

void CLinkLibrary::GetVersion(char* buffer)
{
    // Five bytes are four characters and the terminating zero, so the buffer needs room for at
    // least five. A null buffer is ignored.
    if (buffer)
        std::memcpy(buffer, "3.02", 5);
}

// -------------------------------------------------------- station table --

int CLinkLibrary::FindStation(int addr) const
{
    // The mutex is not recursive, so this must not be called with m_tableLock held. If two entries
    // share an address, the one added first is found.
    std::lock_guard<std::mutex> lock(m_tableLock);
    for (size_t i = 0; i < m_stations.size(); ++i)
        if (m_stations[i]->GetAddress() == addr)
            return static_cast<int>(i);
    return -1;
}

size_t CLinkLibrary::StationCount() const
{
    std::lock_guard<std::mutex> lock(m_tableLock);
    return m_stations.size();
}

std::shared_ptr<CLinkStation> CLinkLibrary::StationAt(size_t index) const
{
    std::lock_guard<std::mutex> lock(m_tableLock);
    // An index past the end gives null. The returned reference keeps the station alive even if it
    // leaves the table afterwards.
    return index < m_stations.size() ? m_stations[index] : nullptr;
}

bool CLinkLibrary::RemoveStation(const std::shared_ptr<CLinkStation>& station)
{
    // The worker may still hold its own reference for the poll in progress;
    // the station is freed when that poll has ended.
    std::lock_guard<std::mutex> lock(m_tableLock);
    // Searches by object and not by address, so a failed Connect takes out its own entry and not
    // another one with the same address.
    auto it = std::find(m_stations.begin(), m_stations.end(), station);
    if (it == m_stations.end())
        return false;
    m_stations.erase(it);
    return true;
}

size_t CLinkLibrary::PollPass()
{
    size_t polled = 0;
    for (size_t i = 0;; ++i) {
        std::shared_ptr<CLinkStation> station;
        {
            // The lock covers only the bounds check and the copy of the reference. Holding it
            // during Poll would make the caller's table look-ups wait for the serial line. With
            // two stations, indexes 0 and 1 are polled, index 2 ends the loop and 2 is returned.
            std::lock_guard<std::mutex> lock(m_tableLock);
            if (i >= m_stations.size())
                break;
            station = m_stations[i];
        }
        // Both flags are read before and after the poll, since the caller's two waits depend on
        // them: one for the request being sent, one for the answer being complete. A poll that
        // changes neither wakes nobody.
        bool pendingBefore = station->IsSendPending();
        bool completeBefore = station->IsAnswerComplete();
        station->Poll(m_line, m_lastPolled, m_frame);
        ++polled;
        if (pendingBefore != station->IsSendPending() ||
            completeBefore != station->IsAnswerComplete())
            m_runtime.Signal();
    }
    return polled;
}

// ----------------------------------------------------------- transaction --

int CLinkLibrary::WaitSent(CLinkStation& station)
{
    return m_runtime.WaitUntil([&] { return !station.IsSendPending(); }, m_waitLimit) ? 0 : 1;
}

int CLinkLibrary::WaitAnswer(CLinkStation& station, uint32_t sequence)
{
    // A complete answer to an earlier request (whose wait ran out) is
    // dropped here, never taken for this one.
    auto answered = [&] {
        station.DiscardStaleAnswer(sequence);
        return station.HasAnswerFor(sequence);
    };
    // The condition also changes the station: it drops a stale answer before it looks for the
    // wanted one. The order matters, since a leftover answer is cleared away in the same check
    // that tests for the new one.
    return m_runtime.WaitUntil(answered, m_waitLimit) ? 0 : 1;
}

// Each wait has the full limit to itself. With the default of 5000 ms, an earlier send, this send
// and the answer can together hold the caller for about 15000 ms before LINK_FAILURE.
int CLinkLibrary::Transact(CLinkStation& station, size_t requestLength, size_t& answerLength)
{
    // An earlier request whose wait ran out may still be on its way.
    if (station.IsSendPending() && WaitSent(station) != 0)
        return LINK_FAILURE;
    uint32_t sequence = 0;
    // QueueRequest sets the sequence number that ties the answer to this request; WaitAnswer
    // accepts no other.
    if (!station.QueueRequest(m_message, requestLength, sequence))
        return LINK_FAILURE;
    if (WaitSent(station) != 0)
        return LINK_FAILURE;
    if (WaitAnswer(station, sequence) != 0)
        return LINK_FAILURE;
    // The buffer still holds the request. Clearing it first keeps request bytes from standing
    // behind a shorter answer.
    std::memset(m_message, 0, sizeof m_message);
    if (!station.TakeAnswer(m_message, answerLength))
        return LINK_FAILURE;
    return LINK_OK;
}

// One station export: checks the line, finds the station (Connect appends a
// new one instead), builds the request with build(message), transacts it and
// hands the answer to parse(answer, received), which writes the caller's
// variables only when it accepts the answer. The station table follows the
// whole exchange: a new station stays, and a leaving one goes, only when the
// answer was accepted.
template <class Build, class Parse>
int CLinkLibrary::Exchange(StationUse use, int addr, Build&& build, Parse&& parse)
{
    // Held until the return, so the build, the waits, the parse and the table change all happen
    // under one guard. It comes before every other check because even those read state that an
    // outer call may be changing.
    CCall call(*this);
    if (!call.Entered())
        return LINK_FAILURE;
    if (!m_created)
        return LINK_NOT_CREATED;
    std::shared_ptr<CLinkStation> station;
    if (use == StationUse::New) {
        station = std::make_shared<CLinkStation>(static_cast<uint8_t>(addr));
        // A full table is refused before anything is sent or changed.
        std::lock_guard<std::mutex> lock(m_tableLock);
        // This lock lasts to the end of the branch, so the size test and the append are one step
        // for the worker. FindStation or StationAt called in here would deadlock.
        if (m_stations.size() >= LINK_MAX_STATIONS)
            return LINK_FAILURE;
        // The station has to be in the table before its request is queued, because PollPass serves
        // only stations it finds there; otherwise the wait for sending would run out.
        m_stations.push_back(station);
    } else {
        // Each of the two calls locks for itself. The index stays valid in between because only
        // the caller's thread changes the table, and a nested export is refused by the guard.
        int index = FindStation(addr);
        if (index >= 0)
            station = StationAt(static_cast<size_t>(index));
        if (!station)
            return LINK_NO_STATION;
    }
    // A length of 0 means the builder refused its arguments; nothing is sent and the call ends in
    // LINK_FAILURE.
    size_t length = build(m_message);
    size_t received = 0;
    // The order of the terms matters: Transact replaces the request in m_message with the answer
    // and sets received, and parse reads both.
    bool done = length != 0 && Transact(*station, length, received) == LINK_OK &&
                parse(static_cast<const uint8_t*>(m_message), received);
    // A Connect that fails at any step takes its new entry out again. A Disconnect without an
    // accepted answer leaves the station in the table, where it goes on being polled and the call
    // can be repeated. The local reference keeps the object valid until the return.
    if ((use == StationUse::New && !done) || (use == StationUse::Leaving && done))
        RemoveStation(station);
    return done ? LINK_OK : LINK_FAILURE;
}

// ------------------------------------------------------------ connecting --

namespace {

// Lets a request be built from an optional in/out argument: a null pointer is sent as 0.
int Get(const int* p) { return p ? *p : 0; }

}  // namespace

// Both texts go out with the request and are handed to the parser for the reply, so they must be
// writable buffers and not literals.
int CLinkLibrary::Connect(int addr, char* text1, char* text2, int* status)
{
    return Exchange(
        StationUse::New, addr, [&](uint8_t* m) { return BuildConnect(m, text1, text2); },
        [&](const uint8_t* a, size_t n) { return ParseConnect(a, n, text1, text2, status); });
}

int CLinkLibrary::Disconnect(int addr, int* status)
{
    return Exchange(
        StationUse::Leaving, addr, [](uint8_t* m) { return BuildDisconnect(m); },
        [&](const uint8_t* a, size_t n) { return ParseStatus(a, n, status); });
}

// ----------------------------------------------------------- record sets --

int CLinkLibrary::HandleOnly(uint32_t command, int addr, int* handle, int* status)
{
    return Exchange(
        StationUse::Existing, addr,
        [&](uint8_t* m) { return BuildHandleOnly(m, command, Get(handle)); },
        [&](const uint8_t* a, size_t n) { return ParseHandleStatus(a, n, handle, status); });
}

int CLinkLibrary::OpenSet(int addr, int setId, const char* name, const char* key, int* handle,
                          int* status)
{
    // The handle is read as well as written: its present value goes into the request before an
    // accepted answer replaces it, so the caller must initialise it.
    return Exchange(
        StationUse::Existing, addr,
        [&](uint8_t* m) { return BuildOpenSet(m, setId, name, key, Get(handle)); },
        [&](const uint8_t* a, size_t n) { return ParseOpened(a, n, handle, status); });
}

int CLinkLibrary::CloseSet(int addr, int* handle, int* status)
{
    return HandleOnly(kCmdCloseSet, addr, handle, status);
}

int CLinkLibrary::ClearSet(int addr, int* handle, int* status)
{
    return HandleOnly(kCmdClearSet, addr, handle, status);
}

int CLinkLibrary::SetFilter(int addr, int* handle, int count, const FilterCondition* conditions,
                            int* status)
{
    return Exchange(
        StationUse::Existing, addr,
        [&](uint8_t* m) { return BuildSetFilter(m, Get(handle), count, conditions); },
        [&](const uint8_t* a, size_t n) { return ParseHandleStatus(a, n, handle, status); });
}

int CLinkLibrary::ObjectList(uint32_t command, int addr, int* handle, int* count, uint32_t* list,
                             int* status)
{
    // Read once before the exchange because the parser may overwrite *count. The same number goes
    // into the request and limits the answer: 3 gives a limit of 3, while -1 gives 0 instead of
    // the huge value a plain cast to size_t would make.
    const int given = Get(count);
    return Exchange(
        StationUse::Existing, addr,
        [&](uint8_t* m) { return BuildObjectList(m, command, Get(handle), given, list); },
        [&](const uint8_t* a, size_t n) {
            return ParseObjectList(a, n, handle, count, list,
                                   static_cast<size_t>(std::max(given, 0)), status);
        });
}

int CLinkLibrary::CreateObject(int addr, int* handle, int* count, uint32_t* list, int* status)
{
    return ObjectList(kCmdCreateObject, addr, handle, count, list, status);
}

int CLinkLibrary::ReleaseObject(int addr, int* handle, int* count, uint32_t* list, int* status)
{
    return ObjectList(kCmdReleaseObject, addr, handle, count, list, status);
}

int CLinkLibrary::SetHeader(int addr, int* handle, int count, const HeaderEntry* entries,
                            int* status)
{
    return Exchange(
        StationUse::Existing, addr,
        [&](uint8_t* m) { return BuildSetHeader(m, Get(handle), count, entries); },
        [&](const uint8_t* a, size_t n) { return ParseHandleStatus(a, n, handle, status); });
}

// The record block is only read, while the handle is passed to the parser as well and can come
// back changed.
int CLinkLibrary::SendBlock(uint32_t command, int addr, int* handle, const LinkRecordBlock* block,
                            int* status)
{
    return Exchange(
        StationUse::Existing, addr,
        [&](uint8_t* m) { return BuildBlock(m, command, Get(handle), block); },
        [&](const uint8_t* a, size_t n) { return ParseHandleStatus(a, n, handle, status); });
}

int CLinkLibrary::AddObject(int addr, int* handle, const LinkRecordBlock* block, int* status)
{
    return SendBlock(kCmdAddObject, addr, handle, block, status);
}

int CLinkLibrary::SaveChanges(int addr, int* handle, const LinkRecordBlock* block, int* status)
{
    return SendBlock(kCmdSaveChanges, addr, handle, block, status);
}

int CLinkLibrary::RemoveObject(int addr, int* handle, uint32_t value, int* status)
{
    return Exchange(
        StationUse::Existing, addr,
        [&](uint8_t* m) { return BuildRemoveObject(m, Get(handle), value); },
        [&](const uint8_t* a, size_t n) { return ParseHandleStatus(a, n, handle, status); });
}

int CLinkLibrary::RemoveObjectByKey(int addr, int* handle, const LinkValue* key, int* status)
{
    return Exchange(
        StationUse::Existing, addr,
        [&](uint8_t* m) { return BuildRemoveObjectByKey(m, Get(handle), key); },
        [&](const uint8_t* a, size_t n) { return ParseHandleStatus(a, n, handle, status); });
}

int CLinkLibrary::FetchHeader(int addr, int* handle, int* count, HeaderEntry* entries,
                              int* status)
{
    // Only the handle is sent; count is purely an output. The caller gives no array size and
    // kMessageSize is passed in its place, so entries must have room for whatever the answer
    // brings.
    return Exchange(
        StationUse::Existing, addr,
        [&](uint8_t* m) { return BuildHandleOnly(m, kCmdFetchHeader, Get(handle)); },
        [&](const uint8_t* a, size_t n) {
            return ParseHeaderList(a, n, handle, count, entries, kMessageSize, status);
        });
}

int CLinkLibrary::BindObject(int addr, int* handle, int count, const uint16_t* memberIds,
                             int* status)
{
    return Exchange(
        StationUse::Existing, addr,
        [&](uint8_t* m) { return BuildBindObject(m, Get(handle), count, memberIds); },
        [&](const uint8_t* a, size_t n) { return ParseHandleStatus(a, n, handle, status); });
}

// ---------------------------------------------------------------- fetching --

int CLinkLibrary::Fetch(FetchRequest request, int addr, int* handle, int* count,
                        LinkRecordBlock* block, int* status)
{
    // The request is this method's own copy. Handle and count are filled in only when the message
    // is built, after the guard and the station check, and before the parser can write to the same
    // variables.
    return Exchange(
        StationUse::Existing, addr,
        [&](uint8_t* m) {
            request.handle = Get(handle);
            request.count = Get(count);
            return BuildFetch(m, request);
        },
        [&](const uint8_t* a, size_t n) {
            return ParseFetch(a, n, handle, count, block, kMessageSize, status);
        });
}

namespace {

// Sets what all fetch commands share; FetchDist and FetchByValue add their extra fields to the
// result.
FetchRequest Fetching(uint32_t command, const uint32_t* objects)
{
    FetchRequest r;
    r.command = command;
    r.objects = objects;
    return r;
}

}  // namespace

int CLinkLibrary::FetchFirst(int addr, int* handle, int* count, const uint32_t* objects,
                             LinkRecordBlock* block, int* status)
{
    return Fetch(Fetching(kCmdFetchFirst, objects), addr, handle, count, block, status);
}

int CLinkLibrary::FetchLast(int addr, int* handle, int* count, const uint32_t* objects,
                            LinkRecordBlock* block, int* status)
{
    return Fetch(Fetching(kCmdFetchLast, objects), addr, handle, count, block, status);
}

int CLinkLibrary::FetchNext(int addr, int* handle, int* count, const uint32_t* objects,
                            LinkRecordBlock* block, int* status)
{
    return Fetch(Fetching(kCmdFetchNext, objects), addr, handle, count, block, status);
}

int CLinkLibrary::FetchPrev(int addr, int* handle, int* count, const uint32_t* objects,
                            LinkRecordBlock* block, int* status)
{
    return Fetch(Fetching(kCmdFetchPrev, objects), addr, handle, count, block, status);
}

int CLinkLibrary::FetchDist(int addr, int* handle, int distance, int* count,
                            const uint32_t* objects, LinkRecordBlock* block, int* status)
{
    // The request keeps a pointer to this local. That works because Fetch returns only after the
    // message has been built and the exchange is over.
    int32_t d = distance;
    FetchRequest r = Fetching(kCmdFetchDist, objects);
    r.distance = &d;
    return Fetch(r, addr, handle, count, block, status);
}

int CLinkLibrary::FetchByValue(int addr, int* handle, uint16_t value1, uint16_t value2,
                               const LinkValue* key, int* count, const uint32_t* objects,
                               LinkRecordBlock* block, int* status)
{
    // The two values go out in this order, and the array, like the distance in FetchDist, has to
    // live until Fetch returns.
    uint16_t values[2] = {value1, value2};
    FetchRequest r = Fetching(kCmdFetchByValue, objects);
    r.values = values;
    r.key = key;
    return Fetch(r, addr, handle, count, block, status);
}

// Sends a handle alone and reads back a handle and one number. What the number means depends on
// the command: QueryExecute receives its state through the count argument.
int CLinkLibrary::HandleAndCount(uint32_t command, int addr, int* handle, int* count,
                                 int* status)
{
    return Exchange(
        StationUse::Existing, addr,
        [&](uint8_t* m) { return BuildHandleOnly(m, command, Get(handle)); },
        [&](const uint8_t* a, size_t n) {
            return ParseHandleAndCount(a, n, handle, count, status);
        });
}

int CLinkLibrary::GetCount(int addr, int* handle, int* count, int* status)
{
    return HandleAndCount(kCmdGetCount, addr, handle, count, status);
}

// ------------------------------------------------------------- functions --

int CLinkLibrary::OpenFunction(int addr, int functionId, int* handle, int* status)
{
    return Exchange(
        StationUse::Existing, addr,
        [&](uint8_t* m) { return BuildOpenFunction(m, functionId, Get(handle)); },
        [&](const uint8_t* a, size_t n) { return ParseOpened(a, n, handle, status); });
}

int CLinkLibrary::CloseFunction(int addr, int* handle, int* status)
{
    return HandleOnly(kCmdCloseFunction, addr, handle, status);
}

int CLinkLibrary::ExecuteFunction(int addr, int* handle, int count, const LinkValue* values,
                                  int* status)
{
    const int rc = Exchange(
        StationUse::Existing, addr,
        [&](uint8_t* m) { return BuildExecuteFunction(m, Get(handle), count, values); },
        [&](const uint8_t* a, size_t n) { return ParseHandleStatus(a, n, handle, status); });
    // The arguments (a password among them) stay in the message when no
    // answer replaced them.
    SecureWipe(m_message, sizeof m_message);
    return rc;
}

int CLinkLibrary::QueryExecute(int addr, int* handle, int* state, int* status)
{
    return HandleAndCount(kCmdQueryExecute, addr, handle, state, status);
}

int CLinkLibrary::GetExecuteResult(int addr, int* handle, int* count, LinkValue* values,
                                   int* status)
{
    // The count is not sent, only returned. As in FetchHeader, the limit passed is kMessageSize,
    // so the size of the values array is the caller's responsibility.
    return Exchange(
        StationUse::Existing, addr,
        [&](uint8_t* m) { return BuildHandleOnly(m, kCmdGetExecuteResult, Get(handle)); },
        [&](const uint8_t* a, size_t n) {
            return ParseValueList(a, n, handle, count, values, kMessageSize, status);
        });
}

int CLinkLibrary::GetRespCount(int addr, int* handle, int* count, int* status)
{
    return HandleAndCount(kCmdGetRespCount, addr, handle, count, status);
}

// ------------------------------------------------------------ parameters --

int CLinkLibrary::GetParameter(int addr, int parameterId, LinkValue* value, int* status)
{
    // Parameters belong to the station and not to an open set or function, so the request carries
    // an id and no handle.
    return Exchange(
        StationUse::Existing, addr, [&](uint8_t* m) { return BuildGetParameter(m, parameterId); },
        [&](const uint8_t* a, size_t n) {
            return ParseParameter(a, n, value, kMessageSize, status);
        });
}

int CLinkLibrary::SetParameter(int addr, int parameterId, const LinkValue* value, int* status)
{
    return Exchange(
        StationUse::Existing, addr,
        [&](uint8_t* m) { return BuildSetParameter(m, parameterId, value); },
        [&](const uint8_t* a, size_t n) { return ParseStatus(a, n, status); });
}

}  // namespace linklib
