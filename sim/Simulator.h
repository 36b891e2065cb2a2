// The simulator's engine: bytes from the line in, bytes to the line out.
// It finds the host's frames in the byte stream by their content (a
// pseudo-terminal carries no breaks), hands each valid frame to the station
// of its address, and applies the options: emulated line timing, injected
// faults and a Hayes modem in front of the link. It knows nothing of file
// descriptors, so tests drive it directly with their own clock.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "sim/Bytes.h"
#include "sim/Contents.h"
#include "sim/Register.h"
#include "sim/Station.h"

namespace sim {

struct SimOptions {
    std::vector<uint8_t> addresses{2};  // link addresses answered (one register each)
    unsigned baud = 0;                  // emulated line speed; 0: replies at once
    RegisterOptions reg;
    StationFaults station;
    // Faults on the frames addressed to a station: no reply at all (dropped)
    // or a reply with one byte changed (corrupted); every Nth and/or at a rate.
    unsigned dropEvery = 0;
    unsigned corruptEvery = 0;
    double dropRate = 0;
    double corruptRate = 0;
    unsigned rejectEvery = 0;  // every Nth frame is answered with a frame reject
    uint32_t seed = 1;
    long silentAfterRequests = -1;  // the register falls silent after this many requests
    long silentAfterFrames = -1;    // ... or after this many frames
    // Hayes modem: answers its commands in numeric form; the dial command
    // with dialResult ('0', '1' connect; other digits fail; -1 no answer).
    bool modem = false;
    int dialResult = '1';
};

struct SimCounters {
    unsigned long framesIn = 0;   // valid frames addressed to a station
    unsigned long bytesIn = 0;    // their bytes
    unsigned long framesOut = 0;  // reply frames sent
    unsigned long bytesOut = 0;
    unsigned long foreign = 0;    // valid frames for other addresses (no reply)
    unsigned long garbage = 0;    // bytes that belonged to no valid frame
    unsigned long dropped = 0;
    unsigned long corrupted = 0;
    unsigned long modemLines = 0;
    std::map<uint32_t, unsigned long> commands{};  // requests executed, by command code
};

struct Output {
    Bytes bytes;
    uint64_t delayUs = 0;  // send this long after the input that caused it arrived
};

// Finds frames sent by the host in a byte stream.
class FrameSplitter {
public:
    void Feed(const uint8_t* data, size_t n) { buf_.insert(buf_.end(), data, data + n); }
    // The next whole, valid host frame (source address 0x01); bytes that
    // cannot begin one are skipped and counted in *skipped.
    bool Next(Bytes* frame, unsigned long* skipped);
    size_t pending() const { return buf_.size(); }
    void Clear() { buf_.clear(); }

private:
    Bytes buf_;
};

class Simulator {
public:
    Simulator(Contents& contents, SimOptions options);

    // Bytes that arrived at nowUs; replies are appended to out.
    void Input(const uint8_t* data, size_t n, uint64_t nowUs, std::vector<Output>* out);
    // Nothing arrived for a while: a partial frame will not be completed.
    void Idle();

    Station* station(uint8_t address);
    Register* reg(uint8_t address);
    const SimCounters& counters() const { return counters_; }
    bool silent() const { return silent_; }
    bool carrier() const { return carrier_; }
    // A Disconnect was answered during the last Input (contents worth saving).
    bool disconnectedNow() const { return disconnectedNow_; }

    std::string CountersText() const;

private:
    void ModemInput(const uint8_t* data, size_t n, std::vector<Output>* out);
    void Frames(uint64_t nowUs, std::vector<Output>* out);

    Contents& c_;
    SimOptions opt_;
    std::vector<std::unique_ptr<Register>> regs_;
    std::vector<std::unique_ptr<Station>> stations_;
    FrameSplitter splitter_;
    SimCounters counters_;
    std::mt19937 rng_;
    unsigned long addressed_ = 0;  // frames addressed to a station, for every-Nth faults
    unsigned long requests_ = 0;
    bool silent_ = false;
    bool carrier_ = false;         // modem: connected and in data mode
    std::string modemLine_;
    bool disconnectedNow_ = false;
};

}  // namespace sim
