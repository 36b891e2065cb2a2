// The register's side of the polled link: a secondary station in normal
// response mode with stop-and-wait (window 1). It answers every valid frame
// addressed to it with exactly one frame: UA to SNRM and DISC, RR or RNR, or
// an information frame carrying the next segment of its answer. A request
// arrives in information frames of at most 250 bytes; once it is whole, the
// register executes it and the answer goes back the same way.
#pragma once

#include <cstdint>
#include <deque>

#include "linklib/Frame.h"
#include "sim/Bytes.h"
#include "sim/Register.h"

namespace sim {

struct StationFaults {
    unsigned answerDelayMs = 0;  // an answer is held back this long after its request
    unsigned rnrEvery = 0;       // every Nth frame starts a burst of receive-not-ready ...
    unsigned rnrBurst = 0;       // ... this many frames long
    bool piggyback = false;      // the first answer segment acknowledges the request's last
    bool queueAnswers = false;   // new requests are taken while earlier answers wait their turn
};

struct StationCounters {
    unsigned long requests = 0;     // whole requests executed
    unsigned long answers = 0;      // answers completely acknowledged by the host
    unsigned long duplicates = 0;   // repeated information frames ignored
    unsigned long resets = 0;       // SNRM and DISC received
    unsigned long rejects = 0;      // FRMR sent
    unsigned long busy = 0;         // RNR sent
};

class Station {
public:
    Station(uint8_t address, Register& reg, StationFaults faults = StationFaults());

    uint8_t address() const { return address_; }

    // One valid frame from the host addressed to this station, received at
    // nowMs. Writes the one reply frame into reply.
    void OnFrame(const linklib::ParsedFrame& frame, uint64_t nowMs, Bytes* reply);

    // Answers the frame with a frame reject (an injected fault): the frame's
    // acknowledgement is taken, its information is not, and the host must set
    // the link up again. Nothing is lost or repeated by the reset.
    void RejectNow(const linklib::ParsedFrame& frame, Bytes* reply);

    // The command code of the last request executed (for the simulator's
    // bookkeeping) and whether one was executed during the last OnFrame.
    uint32_t lastCommand() const { return lastCommand_; }
    bool executedNow() const { return executedNow_; }

    const StationCounters& counters() const { return counters_; }
    bool linkSetUp() const { return setUp_; }
    bool answerPending() const { return !answer_.empty() || !queued_.empty(); }

private:
    void UFrame(uint8_t control, Bytes* reply);
    void SFrame(uint8_t type, Bytes* reply);
    void Reject(Bytes* reply);
    bool Acknowledge(unsigned nr);  // false: N(R) makes no sense
    bool CanAccept(uint64_t nowMs) const;
    void StoreSegment(const uint8_t* data, size_t n, uint64_t nowMs);
    void Default(uint64_t nowMs, Bytes* reply);

    uint8_t address_;
    Register& reg_;
    StationFaults faults_;
    StationCounters counters_;

    bool setUp_ = false;  // SNRM received (and no DISC or reject since)
    unsigned vs_ = 0;     // N(S) of the answer segment in flight or next
    unsigned vr_ = 0;     // N(S) expected next from the host
    bool hostBusy_ = false;

    Bytes request_;       // request being reassembled
    Bytes answer_;        // answer being sent (empty: none)
    size_t answerAcked_ = 0;
    size_t inFlight_ = 0; // length of the segment sent and not yet acknowledged
    uint64_t answerReadyAt_ = 0;
    struct Queued {
        Bytes answer;
        uint64_t readyAt;
    };
    std::deque<Queued> queued_;  // answers behind answer_ (queueAnswers)

    unsigned long frames_ = 0;
    unsigned rnrLeft_ = 0;
    uint32_t lastCommand_ = 0xFFFFFFFF;
    bool executedNow_ = false;
};

}  // namespace sim
