// CEcrTransfer: one transfer between a communicating device and its
// register. It opens, step by step, the progress window and the line, the
// login, the record set or register function and the set's objects, and
// closes what it opened in the reverse order when the transfer ends: by End,
// or when the transfer is dropped on any other road (a new Prepare, the
// device going away). Every link call on an open set or function goes
// through one helper that sends the handle, takes the answer's handle back
// and maps the outcome with the cookie check.
#pragma once

#include <cstdint>
#include <string>

class CEcrCommDevice;
struct MemberValue;
class IEcrLink;
class IProgressWindow;
using IEcrProgress = IProgressWindow;

class CEcrTransfer {
public:
    // What the transfer has open; closing walks this order backwards.
    enum Step : int {
        STEP_PROGRESS,
        STEP_LINE,
        STEP_LOGIN,
        STEP_SET,
        STEP_FUNCTION,
        STEP_OBJECTS,
        STEP_COUNT,
    };

    CEcrTransfer(CEcrCommDevice& device, uint32_t first, uint32_t last, bool nonzeroOnly);
    ~CEcrTransfer();
    CEcrTransfer(const CEcrTransfer&) = delete;
    CEcrTransfer& operator=(const CEcrTransfer&) = delete;

    // Opens what the device's set kind and mode need; the first step that
    // fails ends it with its result.
    int Begin();
    // Releases the objects, closes the set or function and logs out, each
    // only while the one before succeeded, then closes the line in every
    // case. Returns the first failure, else 0. The transfer is over then:
    // dropping it later calls nothing more.
    int End();

    // The wrappers, one per link call (each returns a ResultCode). A
    // wrapper whose step is already open, or a closing one whose step is
    // not, returns 0 without calling the link.
    int OpenComm();
    int CloseComm();
    void Dial(const std::string& number);
    int ConnectEcr();
    int DisconnectEcr();
    int OpenSet();
    int CloseSet();
    int ClearSet();
    int SetFilter();
    int CreateObjects();
    int ReleaseObjects();
    int SetHeader();
    int FetchHeader();
    int BindObjects();
    int GetRecordCount(int* count);
    // The record roads' calls on the open set: the next block of records
    // into block (the first fetch of the transfer is FetchFirst, every later
    // one FetchNext, each naming the transfer's objects), one packed record
    // saved, and the record with the key removed.
    int FetchRecords(uint8_t* block);
    int SaveRecord(const uint8_t* block);
    int RemoveRecord(const MemberValue& key);
    int OpenFunction();
    int CloseFunction();
    // The calls on the open function: its arguments (count values packed
    // in values), one query of its state, and its results into a 1500-byte
    // buffer.
    int ExecuteFunction(int count, const uint8_t* values);
    int QueryExecute(int* state);
    int GetExecuteResult(int* count, uint8_t* values);
    // One register parameter, read into a 1500-byte buffer (with the status
    // text of the road) or written; no handle goes with them.
    int GetParameter(unsigned statusText, uint16_t fieldId, uint8_t* value);
    int SetParameter(uint16_t fieldId, const uint8_t* value);

    // For the record roads: the objects of the fetch and whether the next
    // fetch is the first of the transfer.
    int GetObjectCount() const { return m_nObjectCount; }
    const uint32_t* GetObjectHandles() const { return m_nObjectHandles; }
    bool IsFirstFetch() const { return m_bFirstFetch; }
    void SetFirstFetch(bool first) { m_bFirstFetch = first; }
    // Whether a step is open now.
    bool IsOpen(Step step) const { return m_open[step]; }

private:
    static constexpr int kMaxObjects = 4;   // objects created for one fetch

    void SetOpen(Step step, bool open) { m_open[step] = open; }
    IEcrProgress& Progress() const;
    int Addr() const;
    // Sends handle, takes the answer's handle back into it and maps the
    // outcome; the cookie is compared when compareCookie is set.
    template <class Fn>
    int Call(Fn call, int& handle, bool compareCookie) const;
    // A call on the open set or function, with its handle.
    template <class Fn>
    int OnHandle(Fn call) const;
    // Opens a set or function: sends the device's cookie and keeps the
    // register's handle that comes back.
    template <class Fn>
    int OpenWithCookie(Step step, Fn call);

    CEcrCommDevice& m_device;
    uint32_t m_nFirstKey;
    uint32_t m_nLastKey;
    bool m_bNonzeroOnly;
    bool m_open[STEP_COUNT] = {};
    bool m_bEnded = false;
    bool m_bFirstFetch = true;
    uint32_t m_nCookie = 0;
    uint32_t m_nHandle = 0;
    int m_nObjectCount = 0;
    uint32_t m_nObjectHandles[kMaxObjects] = {};
};

// Whether the register serves one record per fetch for this set, so a
// receive creates a single object for it.
bool IsOneObjectPerFetch(int setId);
