#include "linklib/LinkLibrary.h"

#include <algorithm>
#include <cstring>

#include "linklib/LinkMessages.h"

namespace linklib {

namespace {

void Put(int* p, int v)
{
    if (p)
        *p = v;
}

int Get(const int* p) { return p ? *p : 0; }

uint32_t AsU32(int v) { return static_cast<uint32_t>(v); }

}  // namespace

// One export in progress: refuses a second one entered meanwhile (from a
// window message dispatched during a wait), which would overwrite the shared
// message buffer.
class CLinkLibrary::CCall {
public:
    explicit CCall(CLinkLibrary& library)
        : m_library(library), m_entered(!library.m_busy.exchange(true, std::memory_order_acq_rel)) {}
    ~CCall()
    {
        if (m_entered)
            m_library.m_busy.store(false, std::memory_order_release);
    }
    bool Entered() const { return m_entered; }

private:
    CLinkLibrary& m_library;
    bool m_entered;
};

CLinkLibrary::CLinkLibrary(ILinkLine& line, ILinkRuntime& runtime)
    : m_line(line), m_runtime(runtime)
{
    m_stations.reserve(LINK_MAX_STATIONS);
}

CLinkLibrary::~CLinkLibrary()
{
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
    if (m_created)
        return LINK_CREATE_FAILED;
    if (m_line.OpenPort(port, baud) != 0)
        return LINK_CREATE_FAILED;
    m_created = true;
    {
        std::lock_guard<std::mutex> lock(m_tableLock);
        m_stations.clear();
    }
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
    return m_line.ModemDial(number ? number : "");
}

void CLinkLibrary::SetConnectType(int type) { m_line.StoreConnectType(type); }

void CLinkLibrary::GetVersion(char* buffer)
{
    if (buffer)
        std::memcpy(buffer, "3.02", 5);
}

// -------------------------------------------------------- station table --

int CLinkLibrary::FindStation(int addr) const
{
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
    return index < m_stations.size() ? m_stations[index] : nullptr;
}

bool CLinkLibrary::RemoveStation(const std::shared_ptr<CLinkStation>& station)
{
    // The worker may still hold its own reference for the poll in progress;
    // the station is freed when that poll has ended.
    std::lock_guard<std::mutex> lock(m_tableLock);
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
            std::lock_guard<std::mutex> lock(m_tableLock);
            if (i >= m_stations.size())
                break;
            station = m_stations[i];
        }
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
    return m_runtime.WaitUntil(answered, m_waitLimit) ? 0 : 1;
}

int CLinkLibrary::Transact(CLinkStation& station, size_t requestLength, size_t& answerLength)
{
    // An earlier request whose wait ran out may still be on its way.
    if (station.IsSendPending() && WaitSent(station) != 0)
        return LINK_FAILURE;
    uint32_t sequence = 0;
    if (!station.QueueRequest(m_message, requestLength, sequence))
        return LINK_FAILURE;
    if (WaitSent(station) != 0)
        return LINK_FAILURE;
    if (WaitAnswer(station, sequence) != 0)
        return LINK_FAILURE;
    std::memset(m_message, 0, sizeof m_message);
    if (!station.TakeAnswer(m_message, answerLength))
        return LINK_FAILURE;
    return LINK_OK;
}

namespace {

// The answer as far as it is to be read: its own length, bounded by the
// bytes received; an answer without its 16-byte header is refused.
bool AnswerSize(const uint8_t* message, size_t received, size_t& size)
{
    if (received < kAnswerPayload)
        return false;
    CMessageReader r(message, received);
    uint32_t declared = r.U32();
    if (declared < kAnswerPayload)
        return false;
    size = std::min<size_t>(declared, received);
    return true;
}

}  // namespace

// Every station export: LINKLIB_EXCHANGE_BODY checks the line and finds the
// station; LINKLIB_RUN then builds the request (build(writer) writes what
// follows the length and the command), transacts it, and hands the answer to
// parse(reader at the payload, handle field, status), which reads into locals
// and writes the caller's variables only when everything it needs was there,
// returning false otherwise (link failure).
#define LINKLIB_EXCHANGE_BODY                                                              \
    CCall call(*this);                                                                     \
    if (!call.Entered())                                                                   \
        return LINK_FAILURE;                                                               \
    if (!m_created)                                                                        \
        return LINK_NOT_CREATED;                                                           \
    int index = FindStation(addr);                                                         \
    if (index < 0)                                                                         \
        return LINK_NO_STATION;                                                            \
    std::shared_ptr<CLinkStation> station = StationAt(static_cast<size_t>(index));         \
    if (!station)                                                                          \
        return LINK_NO_STATION;

namespace {

template <class Build>
size_t BuildRequest(uint8_t* message, uint32_t command, Build&& build)
{
    std::memset(message, 0, kMessageSize);
    CMessageWriter w(message, kMessageSize);
    w.U32(0);
    w.U32(command);
    build(w);
    return w.Finish();
}

template <class Parse>
int ParseAnswer(const uint8_t* message, size_t received, Parse&& parse)
{
    size_t size = 0;
    if (!AnswerSize(message, received, size))
        return LINK_FAILURE;
    CMessageReader header(message, size, kAnswerHandle);
    uint32_t handle = header.U32();
    int status = static_cast<int>(header.U32());
    CMessageReader payload(message, size, kAnswerPayload);
    return parse(payload, handle, status) ? LINK_OK : LINK_FAILURE;
}

}  // namespace

#define LINKLIB_RUN(command, build, parse)                                                 \
    do {                                                                                   \
        LINKLIB_EXCHANGE_BODY                                                              \
        size_t length = BuildRequest(m_message, (command), build);                         \
        if (length == 0)                                                                   \
            return LINK_FAILURE;                                                           \
        size_t received = 0;                                                               \
        if (Transact(*station, length, received) != LINK_OK)                               \
            return LINK_FAILURE;                                                           \
        return ParseAnswer(m_message, received, parse);                                    \
    } while (0)

// ------------------------------------------------------------ connecting --

int CLinkLibrary::Connect(int addr, char* text1, char* text2, int* status)
{
    CCall call(*this);
    if (!call.Entered())
        return LINK_FAILURE;
    if (!m_created)
        return LINK_NOT_CREATED;
    auto station = std::make_shared<CLinkStation>(static_cast<uint8_t>(addr));
    {
        // A full table is refused before anything is sent or changed.
        std::lock_guard<std::mutex> lock(m_tableLock);
        if (m_stations.size() >= LINK_MAX_STATIONS)
            return LINK_FAILURE;
        m_stations.push_back(station);
    }
    size_t length = BuildRequest(m_message, kCmdConnect, [&](CMessageWriter& w) {
        w.Text(text1, LINK_TEXT_SIZE);
        w.Text(text2, LINK_TEXT_SIZE);
    });
    size_t received = 0;
    if (length == 0 || Transact(*station, length, received) != LINK_OK) {
        RemoveStation(station);
        return LINK_FAILURE;
    }
    return ParseAnswer(m_message, received, [&](CMessageReader& r, uint32_t, int st) {
        uint8_t first[LINK_TEXT_SIZE], second[LINK_TEXT_SIZE];
        r.Bytes(first, sizeof first);
        r.Bytes(second, sizeof second);
        if (!r.ok())
            return false;
        if (text1)
            std::memcpy(text1, first, sizeof first);
        if (text2)
            std::memcpy(text2, second, sizeof second);
        Put(status, st);
        return true;
    });
    // A refused answer leaves the station in the table: the register took
    // the request, and Disconnect removes it.
}

int CLinkLibrary::Disconnect(int addr, int* status)
{
    LINKLIB_EXCHANGE_BODY
    size_t length = BuildRequest(m_message, kCmdDisconnect, [](CMessageWriter&) {});
    size_t received = 0;
    if (Transact(*station, length, received) != LINK_OK)
        return LINK_FAILURE;
    RemoveStation(station);
    return ParseAnswer(m_message, received, [&](CMessageReader&, uint32_t, int st) {
        Put(status, st);
        return true;
    });
}

// ----------------------------------------------------------- record sets --

int CLinkLibrary::OpenSet(int addr, int setId, const char* name, const char* key, int* handle,
                          int* status)
{
    LINKLIB_RUN(
        kCmdOpenSet,
        [&](CMessageWriter& w) {
            w.U32(AsU32(setId));
            w.Text(name, LINK_TEXT_SIZE);
            w.Text(key, LINK_KEY_SIZE);
            w.U32(AsU32(Get(handle)));
        },
        [&](CMessageReader& r, uint32_t, int st) {
            uint32_t h = r.U32();
            if (!r.ok())
                return false;
            Put(handle, static_cast<int>(h));
            Put(status, st);
            return true;
        });
}

int CLinkLibrary::HandleOnly(uint32_t command, int addr, int* handle, int* status)
{
    LINKLIB_RUN(
        command, [&](CMessageWriter& w) { w.U32(AsU32(Get(handle))); },
        [&](CMessageReader&, uint32_t h, int st) {
            Put(handle, static_cast<int>(h));
            Put(status, st);
            return true;
        });
}

int CLinkLibrary::CloseSet(int addr, int* handle, int* status)
{
    return HandleOnly(kCmdCloseSet, addr, handle, status);
}

int CLinkLibrary::ClearSet(int addr, int* handle, int* status)
{
    return HandleOnly(kCmdClearSet, addr, handle, status);
}

namespace {

// Writes a caller's list of count items of {header, u16 length at
// lengthOffset, that many bytes}; the writer's error catches a list that
// would not fit in the message.
void WritePackedList(CMessageWriter& w, const void* list, int count, size_t headerSize,
                     size_t lengthOffset)
{
    if (count < 0) {
        w.Fail();
        return;
    }
    w.U32(static_cast<uint32_t>(count));
    size_t size = 0;
    if (count > 0 && (!list || !PackedListSize(static_cast<const uint8_t*>(list),
                                               static_cast<size_t>(count), headerSize,
                                               lengthOffset, kMessageSize, size))) {
        w.Fail();
        return;
    }
    w.Bytes(list, size);
}

// Writes count followed by count fixed-size items.
void WriteCountedArray(CMessageWriter& w, const void* items, int count, size_t itemSize)
{
    if (count < 0 || static_cast<size_t>(count) > kMessageSize / itemSize ||
        (count > 0 && !items)) {
        w.Fail();
        return;
    }
    w.U32(static_cast<uint32_t>(count));
    w.Bytes(items, static_cast<size_t>(count) * itemSize);
}

// The size of a value {u16 type, u16 length, bytes}.
size_t ValueSize(const LinkValue* v) { return v ? sizeof(LinkValue) + v->length : 0; }

// A caller's block: as many bytes as its total length says.
size_t BlockSize(const LinkRecordBlock* b) { return b ? b->totalLength : 0; }

}  // namespace

int CLinkLibrary::SetFilter(int addr, int* handle, int count, const FilterCondition* conditions,
                            int* status)
{
    LINKLIB_RUN(
        kCmdSetFilter,
        [&](CMessageWriter& w) {
            w.U32(AsU32(Get(handle)));
            WritePackedList(w, conditions, count, sizeof(FilterCondition), 6);
        },
        [&](CMessageReader&, uint32_t h, int st) {
            Put(handle, static_cast<int>(h));
            Put(status, st);
            return true;
        });
}

int CLinkLibrary::ObjectList(uint32_t command, int addr, int* handle, int* count, uint32_t* list,
                             int* status)
{
    const int given = Get(count);
    LINKLIB_RUN(
        command,
        [&](CMessageWriter& w) {
            w.U32(AsU32(Get(handle)));
            WriteCountedArray(w, list, given, sizeof(uint32_t));
        },
        [&](CMessageReader& r, uint32_t h, int st) {
            if (st != 0) {
                Put(status, st);
                return true;
            }
            uint32_t n = r.U32();
            // The list holds as many entries as the caller gave.
            if (!r.ok() || n > static_cast<uint32_t>(std::max(given, 0)))
                return false;
            const uint8_t* items = r.Take(static_cast<size_t>(n) * 4);
            if (!items)
                return false;
            Put(handle, static_cast<int>(h));
            Put(count, static_cast<int>(n));
            if (n)
                std::memcpy(list, items, static_cast<size_t>(n) * 4);
            Put(status, st);
            return true;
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
    LINKLIB_RUN(
        kCmdSetHeader,
        [&](CMessageWriter& w) {
            w.U32(AsU32(Get(handle)));
            WriteCountedArray(w, entries, count, sizeof(HeaderEntry));
        },
        [&](CMessageReader&, uint32_t h, int st) {
            Put(handle, static_cast<int>(h));
            Put(status, st);
            return true;
        });
}

int CLinkLibrary::SendBlock(uint32_t command, int addr, int* handle, const LinkRecordBlock* block,
                            int* status)
{
    LINKLIB_RUN(
        command,
        [&](CMessageWriter& w) {
            w.U32(AsU32(Get(handle)));
            w.Bytes(block, BlockSize(block));
        },
        [&](CMessageReader&, uint32_t h, int st) {
            Put(handle, static_cast<int>(h));
            Put(status, st);
            return true;
        });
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
    LINKLIB_RUN(
        kCmdRemoveObject,
        [&](CMessageWriter& w) {
            w.U32(AsU32(Get(handle)));
            w.U32(value);
        },
        [&](CMessageReader&, uint32_t h, int st) {
            Put(handle, static_cast<int>(h));
            Put(status, st);
            return true;
        });
}

int CLinkLibrary::RemoveObjectByKey(int addr, int* handle, const LinkValue* key, int* status)
{
    LINKLIB_RUN(
        kCmdRemoveObjectByKey,
        [&](CMessageWriter& w) {
            w.U32(AsU32(Get(handle)));
            if (!key)
                w.Fail();
            else
                w.Bytes(key, ValueSize(key));
        },
        [&](CMessageReader&, uint32_t h, int st) {
            Put(handle, static_cast<int>(h));
            Put(status, st);
            return true;
        });
}

int CLinkLibrary::FetchHeader(int addr, int* handle, int* count, HeaderEntry* entries,
                              int* status)
{
    LINKLIB_RUN(
        kCmdFetchHeader, [&](CMessageWriter& w) { w.U32(AsU32(Get(handle))); },
        [&](CMessageReader& r, uint32_t h, int st) {
            if (st != 0) {
                Put(status, st);
                return true;
            }
            uint32_t n = r.U32();
            if (!r.ok() || n > kMessageSize / sizeof(HeaderEntry))
                return false;
            const uint8_t* items = r.Take(static_cast<size_t>(n) * sizeof(HeaderEntry));
            if (!items)
                return false;
            Put(handle, static_cast<int>(h));
            Put(count, static_cast<int>(n));
            if (n && entries)
                std::memcpy(entries, items, static_cast<size_t>(n) * sizeof(HeaderEntry));
            Put(status, st);
            return true;
        });
}

int CLinkLibrary::BindObject(int addr, int* handle, int count, const uint16_t* memberIds,
                             int* status)
{
    LINKLIB_RUN(
        kCmdBindObject,
        [&](CMessageWriter& w) {
            w.U32(AsU32(Get(handle)));
            WriteCountedArray(w, memberIds, count, sizeof(uint16_t));
        },
        [&](CMessageReader&, uint32_t h, int st) {
            Put(handle, static_cast<int>(h));
            Put(status, st);
            return true;
        });
}

// ---------------------------------------------------------------- fetching --

int CLinkLibrary::Fetch(uint32_t command, int addr, int* handle, const int32_t* distance,
                        const uint16_t* values, const LinkValue* key, int* count,
                        const uint32_t* objects, LinkRecordBlock* block, int* status)
{
    LINKLIB_RUN(
        command,
        [&](CMessageWriter& w) {
            w.U32(AsU32(Get(handle)));
            if (distance)
                w.U32(static_cast<uint32_t>(*distance));
            if (values) {
                w.U16(values[0]);
                w.U16(values[1]);
                if (!key)
                    w.Fail();
                else
                    w.Bytes(key, ValueSize(key));
            }
            WriteCountedArray(w, objects, Get(count), sizeof(uint32_t));
        },
        [&](CMessageReader& r, uint32_t h, int st) {
            if (st != 0) {
                Put(status, st);
                return true;
            }
            uint32_t n = r.U32();
            uint32_t total = r.PeekU16(0);
            if (!r.ok() || total > kMessageSize)
                return false;
            const uint8_t* bytes = r.Take(total);
            if (!bytes)
                return false;
            Put(handle, static_cast<int>(h));
            Put(count, static_cast<int>(n));
            if (total && block)
                std::memcpy(block, bytes, total);
            Put(status, st);
            return true;
        });
}

int CLinkLibrary::FetchFirst(int addr, int* handle, int* count, const uint32_t* objects,
                             LinkRecordBlock* block, int* status)
{
    return Fetch(kCmdFetchFirst, addr, handle, nullptr, nullptr, nullptr, count, objects, block,
                 status);
}

int CLinkLibrary::FetchLast(int addr, int* handle, int* count, const uint32_t* objects,
                            LinkRecordBlock* block, int* status)
{
    return Fetch(kCmdFetchLast, addr, handle, nullptr, nullptr, nullptr, count, objects, block,
                 status);
}

int CLinkLibrary::FetchNext(int addr, int* handle, int* count, const uint32_t* objects,
                            LinkRecordBlock* block, int* status)
{
    return Fetch(kCmdFetchNext, addr, handle, nullptr, nullptr, nullptr, count, objects, block,
                 status);
}

int CLinkLibrary::FetchPrev(int addr, int* handle, int* count, const uint32_t* objects,
                            LinkRecordBlock* block, int* status)
{
    return Fetch(kCmdFetchPrev, addr, handle, nullptr, nullptr, nullptr, count, objects, block,
                 status);
}

int CLinkLibrary::FetchDist(int addr, int* handle, int distance, int* count,
                            const uint32_t* objects, LinkRecordBlock* block, int* status)
{
    int32_t d = distance;
    return Fetch(kCmdFetchDist, addr, handle, &d, nullptr, nullptr, count, objects, block,
                 status);
}

int CLinkLibrary::FetchByValue(int addr, int* handle, uint16_t value1, uint16_t value2,
                               const LinkValue* key, int* count, const uint32_t* objects,
                               LinkRecordBlock* block, int* status)
{
    uint16_t values[2] = {value1, value2};
    return Fetch(kCmdFetchByValue, addr, handle, nullptr, values, key, count, objects, block,
                 status);
}

int CLinkLibrary::HandleAndCount(uint32_t command, int addr, int* handle, int* count,
                                 int* status)
{
    LINKLIB_RUN(
        command, [&](CMessageWriter& w) { w.U32(AsU32(Get(handle))); },
        [&](CMessageReader& r, uint32_t h, int st) {
            uint32_t n = r.U32();
            if (!r.ok())
                return false;
            Put(handle, static_cast<int>(h));
            Put(count, static_cast<int>(n));
            Put(status, st);
            return true;
        });
}

int CLinkLibrary::GetCount(int addr, int* handle, int* count, int* status)
{
    return HandleAndCount(kCmdGetCount, addr, handle, count, status);
}

// ------------------------------------------------------------- functions --

int CLinkLibrary::OpenFunction(int addr, int functionId, int* handle, int* status)
{
    LINKLIB_RUN(
        kCmdOpenFunction,
        [&](CMessageWriter& w) {
            w.U32(AsU32(functionId));
            w.U32(AsU32(Get(handle)));
        },
        [&](CMessageReader& r, uint32_t, int st) {
            uint32_t h = r.U32();
            if (!r.ok())
                return false;
            Put(handle, static_cast<int>(h));
            Put(status, st);
            return true;
        });
}

int CLinkLibrary::CloseFunction(int addr, int* handle, int* status)
{
    return HandleOnly(kCmdCloseFunction, addr, handle, status);
}

int CLinkLibrary::ExecuteFunction(int addr, int* handle, int count, const LinkValue* values,
                                  int* status)
{
    LINKLIB_RUN(
        kCmdExecuteFunction,
        [&](CMessageWriter& w) {
            w.U32(AsU32(Get(handle)));
            WritePackedList(w, values, count, sizeof(LinkValue), 2);
        },
        [&](CMessageReader&, uint32_t h, int st) {
            Put(handle, static_cast<int>(h));
            Put(status, st);
            return true;
        });
}

int CLinkLibrary::QueryExecute(int addr, int* handle, int* state, int* status)
{
    return HandleAndCount(kCmdQueryExecute, addr, handle, state, status);
}

int CLinkLibrary::GetExecuteResult(int addr, int* handle, int* count, LinkValue* values,
                                   int* status)
{
    LINKLIB_RUN(
        kCmdGetExecuteResult, [&](CMessageWriter& w) { w.U32(AsU32(Get(handle))); },
        [&](CMessageReader& r, uint32_t h, int st) {
            if (st != 0) {
                Put(status, st);
                return true;
            }
            uint32_t n = r.U32();
            if (!r.ok())
                return false;
            // The values as far as they were received, and at most what the
            // caller's 1500-byte buffer holds.
            size_t size = 0;
            size_t available = std::min<size_t>(kMessageSize, r.remaining());
            const uint8_t* start = m_message + r.pos();
            if (!PackedListSize(start, n, sizeof(LinkValue), 2, available, size))
                return false;
            Put(handle, static_cast<int>(h));
            Put(count, static_cast<int>(n));
            if (size && values)
                std::memcpy(values, start, size);
            Put(status, st);
            return true;
        });
}

int CLinkLibrary::GetRespCount(int addr, int* handle, int* count, int* status)
{
    return HandleAndCount(kCmdGetRespCount, addr, handle, count, status);
}

// ------------------------------------------------------------ parameters --

int CLinkLibrary::GetParameter(int addr, int parameterId, LinkValue* value, int* status)
{
    LINKLIB_RUN(
        kCmdGetParameter, [&](CMessageWriter& w) { w.U32(AsU32(parameterId)); },
        [&](CMessageReader& r, uint32_t, int st) {
            if (st != 0) {
                Put(status, st);
                return true;
            }
            uint32_t length = r.PeekU16(2);
            if (!r.ok() || sizeof(LinkValue) + length > kMessageSize)
                return false;
            const uint8_t* bytes = r.Take(sizeof(LinkValue) + length);
            if (!bytes)
                return false;
            if (value)
                std::memcpy(value, bytes, sizeof(LinkValue) + length);
            Put(status, st);
            return true;
        });
}

int CLinkLibrary::SetParameter(int addr, int parameterId, const LinkValue* value, int* status)
{
    LINKLIB_RUN(
        kCmdSetParameter,
        [&](CMessageWriter& w) {
            w.U32(AsU32(parameterId));
            if (!value)
                w.Fail();
            else
                w.Bytes(value, ValueSize(value));
        },
        [&](CMessageReader&, uint32_t, int st) {
            Put(status, st);
            return true;
        });
}

}  // namespace linklib
