// A scripted far end for the link core: an in-process serial line with one
// or more secondary stations behind it, and a run-time that polls on the
// caller's thread, so every exchange is deterministic.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "linklib/Frame.h"
#include "linklib/LinkLibrary.h"
#include "linklib/LinkLine.h"

namespace linklib_test {

using Bytes = std::vector<uint8_t>;

// One frame the host wrote, with whether a line break came before it.
struct Written {
    Bytes bytes;
    bool afterBreak;
};

uint32_t Le32(const uint8_t* p);
void PutLe32(Bytes& b, size_t at, uint32_t v);
Bytes Le32Bytes(uint32_t v);

// A well-behaved secondary station: answers SNRM and DISC with UA, takes the
// request's I frames, and when the request is whole asks its handler for the
// answer and sends it back in segments of segmentSize bytes.
struct SecondaryStation {
    uint8_t address = 0;
    unsigned vs = 0, vr = 0;
    Bytes request;                       // being reassembled
    std::vector<Bytes> requests;         // every complete request
    std::deque<Bytes> segments;          // answer segments still to send
    bool inFlight = false;               // segments.front() sent, not acknowledged
    size_t segmentSize = 250;
    bool busy = false;                   // answer RNR to everything
    bool silent = false;                 // answer nothing at all
    int answerDelayPolls = 0;            // polls between request and answer
    // Answers held back: polls left for each, in the order of their requests
    // (a later answer never overtakes an earlier one).
    std::deque<std::pair<int, Bytes>> delayed;
    // request -> answer; the default answers handle 0x77, status 0 and 40
    // zero bytes of payload (room for every fixed answer field).
    std::function<Bytes(const Bytes&)> handler;

    Bytes OnFrame(const linklib::ParsedFrame& f);
    void QueueAnswer(const Bytes& answer);
};

class CScriptedLine : public linklib::ILinkLine {
public:
    // Host side (ILinkLine).
    int OpenPort(int port, int baud) override;
    void ClosePort() override { open = false; }
    int ModemDial(const char* number) override { dialled.push_back(number); return dialResult; }
    void StoreConnectType(int type) override { connectType = type; }
    int WriteFrame(const uint8_t* bytes, uint16_t count) override;
    int ReadBytes(uint8_t* buffer, uint16_t count) override;
    void SetBreakPending(bool pending) override { breakPending = pending; }
    void SleepMs(unsigned) override {}

    SecondaryStation& Station(uint8_t address);

    // When set and returning true, replaces the station's reply to a frame
    // (reply may be left empty: no answer).
    std::function<bool(const Bytes& hostFrame, Bytes& reply)> intercept;

    std::map<uint8_t, SecondaryStation> stations;
    std::vector<Written> written;
    std::deque<uint8_t> rx;
    bool breakPending = true;
    bool open = false;
    int openResult = 0;
    int dialResult = 0;
    int connectType = 0;
    bool failWrites = false;
    std::vector<std::string> dialled;
};

// Polls on the caller's thread: each round of a wait is one worker pass, and
// a wait of limitMs milliseconds allows limitMs / 10 passes.
class CSteppedRuntime : public linklib::ILinkRuntime {
public:
    bool StartWorker(linklib::CLinkLibrary& library) override;
    void StopWorker() override { m_library = nullptr; ++stops; }
    bool WaitUntil(const std::function<bool()>& condition, uint32_t limitMs) override;
    void Signal() override { ++signals; }

    std::function<void()> duringWait;  // called once per round (window messages)
    bool failStart = false;
    int stops = 0;
    int signals = 0;

private:
    linklib::CLinkLibrary* m_library = nullptr;
};

// A library on a scripted line, created on COM1 at 9600 Bd.
struct Rig {
    CScriptedLine line;
    CSteppedRuntime runtime;
    linklib::CLinkLibrary lib{line, runtime};
    Rig();
    // Connect with a plain answer; returns the LinkResult.
    int ConnectStation(uint8_t address);
    // The last complete request the station received.
    const Bytes& LastRequest(uint8_t address);
};

// An answer {length, 0, handle, status, payload}.
Bytes Answer(uint32_t handle, uint32_t status, const Bytes& payload = {});

}  // namespace linklib_test
