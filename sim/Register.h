// The register's command set: takes one request message and gives the answer
// message, working on the register's contents. One Register per link
// address; several may share one Contents (one register answering on several
// addresses) or have their own.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim/Bytes.h"
#include "sim/Contents.h"

namespace sim {

// Command codes of the request messages.
enum Command : uint32_t {
    kConnect = 0, kDisconnect = 1, kOpenSet = 2, kCloseSet = 3, kClearSet = 4, kSetFilter = 5,
    kCreateObject = 6, kReleaseObject = 7, kSetHeader = 8, kAddObject = 9, kRemoveObject = 10,
    kRemoveObjectByKey = 11, kSaveChanges = 12, kBindObject = 13, kFetchHeader = 14,
    kFetchFirst = 15, kFetchLast = 16, kFetchNext = 17, kFetchPrev = 18, kFetchDist = 19,
    kFetchByValue = 20, kGetCount = 21,
    kOpenFunction = 1000, kCloseFunction = 1001, kExecuteFunction = 1002, kQueryExecute = 1003,
    kGetExecuteResult = 1004, kGetRespCount = 1005,
    kGetParameter = 2000, kSetParameter = 2001,
};

// The register's status codes.
enum Status : uint32_t {
    kStIdentifier = 12289,        // incorrect operation or data identifier
    kStDataType = 12290,
    kStDataLength = 12291,
    kStDataValue = 12292,
    kStOperator = 12293,
    kStCommandParam = 12295,
    kStCannotChangeSystem = 12296,  // e.g. a wrong service password
    kStCannotChangeItem = 12297,
    kStCannotCreateObject = 12299,
    kStNotConnected = 12300,
    kStAlreadyConnected = 12301,
    kStNoSet = 12302,
    kStSetOperation = 12303,
    kStNoObject = 12304,
    kStObjectSize = 12305,
    kStObjectNumber = 12306,
    kStNoKey = 12308,
    kStFunctionNotCreated = 12312,
    kStNoFunction = 12313,
    kStFunctionExecuting = 12314,
    kStFunctionParamCount = 12315,
    kStNotExecuted = 12316,
    kStFunctionParams = 12317,
    kStCommand = 12321,
    kStPacketLength = 12322,
    kStConnectString = 12323,
};

constexpr size_t kMaxMessage = 1500;
constexpr uint16_t kEndOfSet = 1;  // record status that ends a fetched set

struct RegisterOptions {
    std::string identification = "NV900RK 4.00 00";  // what the register answers in Connect
    int busyQueries = 0;   // QueryExecute answers "running" this many times before 3
    int fetchPerObject = 1;  // records per object handle in one fetched block
    bool bareErrors = false;     // an answer with a nonzero status is the 16-byte header alone
    bool startConnected = false; // a host is already logged in (Connect answers 12301 once)
    // Functions whose every run is refused: the function does nothing and
    // answers its result value alone, the code given here (0 included).
    std::map<uint32_t, uint32_t> forcedResults{};
};

class Register {
public:
    Register(Contents& contents, RegisterOptions options = RegisterOptions());

    // One request in, one answer out (at most 1500 bytes, never empty).
    Bytes Execute(const uint8_t* request, size_t size);
    Bytes Execute(const Bytes& request) { return Execute(request.data(), request.size()); }

    bool connected() const { return connected_; }
    size_t openSets() const { return sets_.size(); }
    size_t openFunctions() const { return functions_.size(); }
    // Forgets every connection, set and function (the register was switched off).
    void Reset();

private:
    struct Cond {
        uint16_t field;
        uint16_t op;
        Bytes value;
    };
    struct SetSession {
        uint32_t setId = 0;
        uint32_t cookie = 0;
        std::vector<FieldDef> header;      // layout of transmitted records (SetHeader)
        std::vector<uint16_t> bound;       // fields of fetched records (BindObject)
        std::vector<Cond> filter;
        std::vector<uint32_t> objects;     // created object handles
        bool positioned = false;           // a fetch has run
        bool forward = true;
        uint64_t lastKey = 0;              // key of the last record delivered
        bool atEnd = false;
    };
    struct FunctionSession {
        uint32_t function = 0;
        uint32_t cookie = 0;
        bool executed = false;
        int busyLeft = 0;
        std::vector<LinkVal> results;
        uint32_t journalLine = 0;   // journal: next line to send
        uint8_t journalKind = 0;
    };

    Bytes Answer(uint32_t command, uint32_t handle, uint32_t status, const Bytes& payload = Bytes());

    Bytes DoConnect(Reader& r);
    Bytes DoSet(uint32_t cmd, Reader& r, size_t size);
    Bytes DoFunction(uint32_t cmd, Reader& r);
    Bytes DoParameter(uint32_t cmd, Reader& r);

    uint32_t SaveRecords(SetSession& s, RecordSet& set, Reader& r, bool insertOnly);
    bool Matches(const SetSession& s, const RecordSet& set, const Record& rec) const;
    // One block of the records after the position, one record (or the
    // per-object number) for each object handle the request names.
    Bytes FetchBlock(SetSession& s, RecordSet& set, uint32_t cmd, int32_t distance, const Bytes* fromKey,
                     const std::vector<uint32_t>& objects, uint32_t* count);
    uint32_t RunFunction(FunctionSession& f, const std::vector<LinkVal>& args);

    Contents& c_;
    RegisterOptions opt_;
    bool connected_ = false;
    uint32_t nextHandle_ = 0x5E7A0001;
    uint32_t nextObject_ = 0x0B1E0001;
    std::map<uint32_t, SetSession> sets_;
    std::map<uint32_t, FunctionSession> functions_;
    size_t journalPos_[2] = {0, 0};  // next journal line to send, per kind
};

// Builders of request messages, for tests and tools that play the host.
Bytes Request(uint32_t command, const Bytes& fields = Bytes());
Bytes PutValue(const LinkVal& v);

}  // namespace sim
