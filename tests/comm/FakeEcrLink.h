// A scripted register behind the link interface: records every call by
// name, answers with the cookie it was given and lets a test set the link
// result, the status or the handle of any call.
#pragma once

#include "comm/EcrLink.h"
#include "comm/EcrProgress.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// Plays the register for the communication code. A call first notes its arguments, then goes
// through Next, which journals the name and takes the scripted answer, and only a successful call
// fills in its outputs. The handles go both ways: opening stores the caller's number as the cookie
// and returns setHandle, later calls must send setHandle and get the cookie back, by which the
// caller can tell that an answer belongs to it.
class CFakeEcrLink : public IEcrLink {
public:
    // The two ways a call can fail. A non-zero linkResult means that the link itself failed and
    // nothing was answered; a non-zero status is the register's refusal in an exchange that
    // worked.
    struct Answer {
        int linkResult = 0;
        int status = 0;
        bool wrongHandle = false;
    };

    // In the order made, failed calls included. SetConnectType is entered with its argument in the
    // name, for instance SetConnectType(2).
    std::vector<std::string> calls;
    // Answers by call name, taken in order; when a call's queue is empty it
    // succeeds.
    std::map<std::string, std::vector<Answer>> script;
    int setHandle = 0x700;        // the register's handle of an open set/function
    // Replaced at each open, even one that is scripted to fail.
    int cookie = 0;               // as sent with OpenSet / OpenFunction
    int count = 5;                // GetCount's answer
    int createdObjects = -1;      // CreateObject's returned count (-1: as asked)
    std::vector<std::string> connectTexts;   // first and second text of each Connect
    std::vector<uint8_t> lastFilter;
    int lastFilterCount = 0;
    std::vector<uint8_t> lastHeader;
    int lastHeaderCount = 0;
    std::vector<uint16_t> lastBind;
    // Six bytes to an entry; the count answered is the size divided by 6, so only whole entries
    // belong here.
    std::vector<uint8_t> headerAnswer;       // FetchHeader's entries
    // Taken before the answer overwrites the caller's handle with the cookie, so it should equal
    // setHandle while a set or function is open.
    int lastHandle = 0;                      // sent with the last call on a set or function
    int lastOpenSetId = -1;
    int lastOpenFunctionId = -1;
    int lastPort = 0;
    int lastBaud = 0;
    std::string lastDialled;
    std::vector<uint32_t> lastReleased;
    // Blocks FetchFirst/FetchNext answer, taken in order; when none is left
    // the answer is the end-of-data record.
    std::vector<std::vector<uint8_t>> fetchBlocks;
    // Failed fetches are counted too, unlike fetchBlocks, from which only a successful fetch
    // takes.
    std::vector<int> fetchCounts;                    // object count sent with each fetch
    std::vector<std::vector<uint8_t>> savedBlocks;   // each SaveChanges block, as long as its total
    std::vector<std::vector<uint8_t>> removedKeys;   // each RemoveObjectByKey value, head included

    // To make the third call of a name fail, queue two default answers and then the failure. Names
    // without a queue, or with one used up, get the default answer, which is success.
    Answer Next(const std::string& name)
    {
        calls.push_back(name);
        auto it = script.find(name);
        if (it == script.end() || it->second.empty())
            return Answer();
        // Copied out before the erase, which would leave a reference to the front dangling.
        Answer a = it->second.front();
        it->second.erase(it->second.begin());
        return a;
    }

    // Answers a call in the order a caller relies on: after a link failure neither status nor
    // handle is written, while a refusal by status still returns the handle. With cookie 5 a
    // wrongHandle answer returns 6.
    int Station(const std::string& name, int* status, int* handle = nullptr)
    {
        Answer a = Next(name);
        if (a.linkResult)
            return a.linkResult;
        *status = a.status;
        if (handle)
            *handle = a.wrongHandle ? cookie + 1 : cookie;
        return 0;
    }

    int OnSet(const std::string& name, int* status, int* handle)
    {
        // Must come before Station, which writes the cookie into the same variable.
        lastHandle = *handle;
        return Station(name, status, handle);
    }

    int CreateComm(int port, int baud) override
    {
        lastPort = port;
        lastBaud = baud;
        return Next("CreateComm").linkResult;
    }
    int ReleaseComm() override { return Next("ReleaseComm").linkResult; }
    int DialUp(const char* number) override
    {
        lastDialled = number;
        return Next("DialUp").linkResult;
    }
    // The scripted answer is dropped, as the interface has no result to return here.
    void SetConnectType(int type) override { Next("SetConnectType(" + std::to_string(type) + ")"); }

    int Connect(int, char* first, char* second, int* status) override
    {
        // Takes exactly 20 bytes of each text, zeros included, so both buffers must be at least
        // that long and a test can check the padding. Every Connect adds two entries.
        connectTexts.emplace_back(first, 20);
        connectTexts.emplace_back(second, 20);
        return Station("Connect", status);
    }
    int Disconnect(int, int* status) override { return Station("Disconnect", status); }

    int OpenSet(int, int setId, const char*, const char*, int* handle, int* status) override
    {
        // Does not go through Station because an open answers with setHandle instead of the
        // cookie. The handle is written even when the status is a refusal.
        lastOpenSetId = setId;
        cookie = *handle;
        Answer a = Next("OpenSet");
        if (a.linkResult)
            return a.linkResult;
        *status = a.status;
        *handle = setHandle;
        return 0;
    }
    int CloseSet(int, int* handle, int* status) override { return OnSet("CloseSet", status, handle); }
    int ClearSet(int, int* handle, int* status) override { return OnSet("ClearSet", status, handle); }
    int SetFilter(int, int* handle, int n, const FilterCondition* conditions, int* status) override
    {
        lastFilterCount = n;
        const auto* bytes = reinterpret_cast<const uint8_t*>(conditions);
        size_t size = 0;
        // The conditions are packed one behind the other with differing lengths, so the size of n
        // of them has to be found by walking the list. If that fails, no bytes are kept, but
        // lastFilterCount still holds n.
        if (!linklib::PackedListSize(bytes, static_cast<size_t>(n), sizeof(FilterCondition),
                                     offsetof(FilterCondition, length), LINK_MESSAGE_SIZE, size))
            size = 0;
        lastFilter.assign(bytes, bytes + size);
        return OnSet("SetFilter", status, handle);
    }
    // n goes in as the number asked for and comes back as the number made. With createdObjects at
    // 2 and 5 asked, the caller gets 2 and the handles 0x900 and 0x901. A number above the one
    // asked for needs a list with room for it.
    int CreateObject(int, int* handle, int* n, uint32_t* list, int* status) override
    {
        int r = OnSet("CreateObject", status, handle);
        if (r == 0 && *status == 0) {
            if (createdObjects >= 0)
                *n = createdObjects;
            for (int i = 0; i < *n; ++i)
                list[i] = 0x900 + static_cast<uint32_t>(i);
        }
        return r;
    }
    int ReleaseObject(int, int* handle, int* n, uint32_t* list, int* status) override
    {
        lastReleased.assign(list, list + *n);
        return OnSet("ReleaseObject", status, handle);
    }
    int SetHeader(int, int* handle, int n, const HeaderEntry* entries, int* status) override
    {
        lastHeaderCount = n;
        const auto* bytes = reinterpret_cast<const uint8_t*>(entries);
        // Header entries have a fixed size, so unlike the filter no walk is needed.
        lastHeader.assign(bytes, bytes + sizeof(HeaderEntry) * static_cast<size_t>(n));
        return OnSet("SetHeader", status, handle);
    }
    int SaveChanges(int, int* handle, const LinkRecordBlock* block, int* status) override
    {
        // The block is kept before the answer is looked up, so a refused save can be inspected as
        // well.
        const auto* bytes = reinterpret_cast<const uint8_t*>(block);
        savedBlocks.emplace_back(bytes, bytes + block->totalLength);
        return OnSet("SaveChanges", status, handle);
    }
    int RemoveObjectByKey(int, int* handle, const LinkValue* key, int* status) override
    {
        const auto* bytes = reinterpret_cast<const uint8_t*>(key);
        // The 4 bytes of head hold type and length and are not counted in the length.
        removedKeys.emplace_back(bytes, bytes + 4 + key->length);
        return OnSet("RemoveObjectByKey", status, handle);
    }
    // Serves both fetches; the name keeps their scripts and journal entries apart. The object
    // count is left as the caller sent it.
    int Fetch(const std::string& name, int* handle, int* n, LinkRecordBlock* block, int* status)
    {
        fetchCounts.push_back(*n);
        int r = OnSet(name, status, handle);
        // A block is used up only by a successful fetch, so after a scripted failure the same
        // block is still there for a retry.
        if (r == 0 && *status == 0) {
            std::vector<uint8_t> b = {12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
            if (!fetchBlocks.empty()) {
                b = fetchBlocks.front();
                fetchBlocks.erase(fetchBlocks.begin());
            }
            // The caller's buffer holds one message, so a longer test block is cut to that size.
            std::memcpy(block, b.data(), std::min<size_t>(b.size(), LINK_MESSAGE_SIZE));
        }
        return r;
    }
    int FetchHeader(int, int* handle, int* n, HeaderEntry* entries, int* status) override
    {
        int r = OnSet("FetchHeader", status, handle);
        if (r == 0 && *status == 0) {
            *n = static_cast<int>(headerAnswer.size() / 6);
            // The data pointer of an empty vector may be null, which memcpy must not be given even
            // for zero bytes.
            if (!headerAnswer.empty())
                std::memcpy(entries, headerAnswer.data(), headerAnswer.size());
        }
        return r;
    }
    int BindObject(int, int* handle, int n, const uint16_t* ids, int* status) override
    {
        lastBind.assign(ids, ids + n);
        return OnSet("BindObject", status, handle);
    }
    int FetchFirst(int, int* handle, int* n, const uint32_t*, LinkRecordBlock* block, int* status) override
    {
        return Fetch("FetchFirst", handle, n, block, status);
    }
    int FetchNext(int, int* handle, int* n, const uint32_t*, LinkRecordBlock* block, int* status) override
    {
        return Fetch("FetchNext", handle, n, block, status);
    }
    int GetCount(int, int* handle, int* n, int* status) override
    {
        int r = OnSet("GetCount", status, handle);
        // Answered whenever the link worked, whatever the status, so a caller that ignores the
        // status would still see a number.
        if (r == 0)
            *n = count;
        return r;
    }
    int OpenFunction(int, int functionId, int* handle, int* status) override
    {
        // Same exchange as OpenSet, with the id kept apart so that a test can tell which of the
        // two was opened.
        lastOpenFunctionId = functionId;
        cookie = *handle;
        Answer a = Next("OpenFunction");
        if (a.linkResult)
            return a.linkResult;
        *status = a.status;
        *handle = setHandle;
        return 0;
    }
    int CloseFunction(int, int* handle, int* status) override
    {
        return OnSet("CloseFunction", status, handle);
    }
    int ExecuteFunction(int, int* handle, int, const LinkValue*, int* status) override
    {
        return OnSet("ExecuteFunction", status, handle);
    }
    int QueryExecute(int, int* handle, int*, int* status) override
    {
        // The state is left as the caller set it; a test that waits for a running function has to
        // override this, and likewise GetExecuteResult for values.
        return OnSet("QueryExecute", status, handle);
    }
    int GetExecuteResult(int, int* handle, int*, LinkValue*, int* status) override
    {
        return OnSet("GetExecuteResult", status, handle);
    }
    // Parameters belong to no open set, so no handle is noted or answered. The value stays as the
    // caller prepared it.
    int GetParameter(int, int, LinkValue*, int* status) override { return Station("GetParameter", status); }
    int SetParameter(int, int, const LinkValue*, int* status) override
    {
        return Station("SetParameter", status);
    }
};

// A progress window that writes what it is asked into a shared journal.
class CRecordingProgress : public IEcrProgress {
public:
    static std::vector<std::string>& Journal()
    {
        // Shared by all windows and kept after they are destroyed, so a test can read what a
        // window did once the device has let go of it. Nothing here empties it between tests.
        static std::vector<std::string> journal;
        return journal;
    }
    void Open() override { Journal().push_back("open"); }
    void Close() override { Journal().push_back("close"); }
    void SetStatus(unsigned id) override { Journal().push_back("status " + std::to_string(id)); }
    void SetRange(int lo, int hi) override
    {
        Journal().push_back("range " + std::to_string(lo) + ".." + std::to_string(hi));
    }
    int SetPos(int pos) override
    {
        Journal().push_back("pos " + std::to_string(pos));
        return 0;
    }
    // Cancel is pressed at the given call of IsCancelled (counted from 1);
    // 0 never.
    static int& CancelAt()
    {
        static int at = 0;
        return at;
    }
    static int& CancelAsked()
    {
        // Counts over all windows together and only while CancelAt is above 0. It has to be set
        // back along with CancelAt, or the next test starts part of the way.
        static int n = 0;
        return n;
    }
    // Once reached, Cancel stays pressed: with CancelAt at 2 the answers are false, true, true and
    // so on.
    bool IsCancelled() override { return CancelAt() > 0 && ++CancelAsked() >= CancelAt(); }
};
