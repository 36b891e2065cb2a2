#include "sim/Station.h"

#include <algorithm>

namespace sim {

using namespace linklib;

Station::Station(uint8_t address, Register& reg, StationFaults faults)
    : address_(address), reg_(reg), faults_(faults)
{
}

void Station::UFrame(uint8_t control, Bytes* reply)
{
    reply->resize(kMaxFrameSize);
    reply->resize(BuildUFrame(reply->data(), kHostAddress, address_, control));
}

void Station::SFrame(uint8_t type, Bytes* reply)
{
    if (type == kRNR) ++counters_.busy;
    reply->resize(kMaxFrameSize);
    reply->resize(BuildSFrame(reply->data(), kHostAddress, address_, type, vr_));
}

// A frame that breaks the sequence: reject it; the host answers a reject with
// SNRM, after which both sides count from 0 again.
void Station::Reject(Bytes* reply)
{
    ++counters_.rejects;
    setUp_ = false;
    UFrame(kFRMR, reply);
}

void Station::RejectNow(const ParsedFrame& f, Bytes* reply)
{
    ++frames_;
    if (setUp_ && f.kind != FrameClass::U) Acknowledge(ControlNR(f.control));
    Reject(reply);
}

bool Station::Acknowledge(unsigned nr)
{
    nr &= 7;
    if (inFlight_ > 0) {
        if (nr == ((vs_ + 1) & 7)) {
            answerAcked_ += inFlight_;
            inFlight_ = 0;
            vs_ = (vs_ + 1) & 7;
            if (answerAcked_ >= answer_.size()) {
                answer_.clear();
                answerAcked_ = 0;
                ++counters_.answers;
                if (!queued_.empty()) {
                    answer_ = std::move(queued_.front().answer);
                    answerReadyAt_ = queued_.front().readyAt;
                    queued_.pop_front();
                }
            }
            return true;
        }
        return nr == vs_;  // not acknowledged: the segment goes again
    }
    return nr == vs_;
}

bool Station::CanAccept(uint64_t nowMs) const
{
    return (answer_.empty() || faults_.queueAnswers) && rnrLeft_ == 0;
}

void Station::StoreSegment(const uint8_t* data, size_t n, uint64_t nowMs)
{
    request_.insert(request_.end(), data, data + n);
    if (request_.size() < 4) return;
    uint32_t expected = static_cast<uint32_t>(GetLE(Bytes(request_.begin(), request_.begin() + 4)));
    bool sane = expected >= 8 && expected <= kMaxMessage;
    // A request that announces an impossible length is answered at once (the
    // register refuses it) rather than waited for.
    if (sane && request_.size() < expected) return;
    if (request_.size() >= 8) lastCommand_ = static_cast<uint32_t>(GetLE(Bytes(request_.begin() + 4, request_.begin() + 8)));
    Bytes answer = reg_.Execute(request_);
    if (!answer_.empty()) {
        // An earlier answer is still on its way: this one waits behind it.
        queued_.push_back({std::move(answer), nowMs + faults_.answerDelayMs});
    } else {
        answer_ = std::move(answer);
        answerAcked_ = 0;
        inFlight_ = 0;
        answerReadyAt_ = nowMs + faults_.answerDelayMs;
    }
    request_.clear();
    ++counters_.requests;
    executedNow_ = true;
}

void Station::Default(uint64_t nowMs, Bytes* reply)
{
    if (rnrLeft_ > 0) {
        --rnrLeft_;
        SFrame(kRNR, reply);
        return;
    }
    if (!answer_.empty() && !hostBusy_ && nowMs >= answerReadyAt_) {
        size_t n = std::min(kMaxSegment, answer_.size() - answerAcked_);
        inFlight_ = n;
        reply->resize(kMaxFrameSize);
        reply->resize(BuildIFrame(reply->data(), kHostAddress, address_, vs_, vr_,
                                  answer_.data() + answerAcked_, n));
        return;
    }
    SFrame(kRR, reply);
}

void Station::OnFrame(const ParsedFrame& f, uint64_t nowMs, Bytes* reply)
{
    executedNow_ = false;
    ++frames_;
    if (faults_.rnrEvery && faults_.rnrBurst && frames_ % faults_.rnrEvery == 0) rnrLeft_ = faults_.rnrBurst;

    if (f.kind == FrameClass::U) {
        uint8_t c = f.control | kPollFinal;
        if (c == kSNRM || c == kDISC) {
            // Numbers restart at 0; the request or answer in progress is kept,
            // and the segment in flight goes again with N(S) 0.
            ++counters_.resets;
            vs_ = vr_ = 0;
            inFlight_ = 0;
            setUp_ = c == kSNRM;
            UFrame(kUA, reply);
        } else {
            Reject(reply);
        }
        return;
    }
    if (!setUp_) {
        Reject(reply);
        return;
    }
    if (!Acknowledge(ControlNR(f.control))) {
        Reject(reply);
        return;
    }
    if (f.kind == FrameClass::S) {
        hostBusy_ = ControlSType(f.control) != kRR;
        Default(nowMs, reply);
        return;
    }
    unsigned ns = ControlNS(f.control);
    if (ns == vr_) {
        if (!CanAccept(nowMs)) {
            // Not taken and not acknowledged: the host sends it again later.
            if (rnrLeft_ > 0) --rnrLeft_;
            SFrame(kRNR, reply);
            return;
        }
        vr_ = (vr_ + 1) & 7;
        StoreSegment(f.data, f.length, nowMs);
        if (executedNow_ && !faults_.piggyback) {
            SFrame(kRR, reply);  // the answer follows on the next poll
            return;
        }
    } else if (ns == ((vr_ + 7) & 7)) {
        ++counters_.duplicates;  // our acknowledgement was lost; the data is already here
    } else {
        Reject(reply);
        return;
    }
    Default(nowMs, reply);
}

}  // namespace sim
