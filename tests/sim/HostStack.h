// Portavo's portable engine (the real host side of the link) wired to the
// simulator through an in-process line with a virtual clock: every frame
// costs its line time and pauses, every read time-out its 400 ms, and the
// caller's waits poll the worker on the caller's thread. Exchanges are
// deterministic and take no real time, whatever the waits and faults.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "linklib/LinkLibrary.h"
#include "linklib/LinkLine.h"
#include "sim/Simulator.h"

namespace simtest {

struct VirtualClock {
    uint64_t us = 0;
};

class SimLine : public linklib::ILinkLine {
public:
    SimLine(sim::Simulator& s, VirtualClock& clock) : sim_(s), clock_(clock) {}

    int OpenPort(int port, int baud) override
    {
        if (baud != 9600 && baud != 19200 && baud != 38400) return 87;
        baud_ = static_cast<unsigned>(baud);
        open_ = true;
        return 0;
    }
    void ClosePort() override { open_ = false; }
    int ModemDial(const char* number) override
    {
        if (!open_) return 2;
        Write("ATE0V0X0\n\r");
        clock_.us += 1000000;
        rx_.clear();
        Write(std::string("ATDT") + number + "\n\r");
        if (rx_.empty()) return 1;
        char c = static_cast<char>(rx_.front());
        rx_.clear();
        if (c != '0' && c != '1') return 1;
        modem_ = true;
        clock_.us += 1000000;
        return 0;
    }
    void StoreConnectType(int type) override { connectType_ = type; }

    int WriteFrame(const uint8_t* bytes, uint16_t count) override
    {
        rx_.clear();  // both queues purged
        if (breakPending_) {
            ++breaks;
            clock_.us += 10000 + ((modem_ || connectType_) ? 800000 : 7000);
        } else {
            clock_.us += 1000;
        }
        breakPending_ = false;
        ++framesWritten;
        clock_.us += static_cast<uint64_t>(count) * 10 * 1000000 / baud_;
        std::vector<sim::Output> out;
        sim_.Input(bytes, count, clock_.us, &out);
        for (const sim::Output& o : out) {
            rx_.insert(rx_.end(), o.bytes.begin(), o.bytes.end());
            readyAt_ = clock_.us + o.delayUs;
        }
        return 0;
    }
    int ReadBytes(uint8_t* buffer, uint16_t count) override
    {
        if (rx_.size() < count) {
            clock_.us += 400000;
            breakPending_ = true;
            ++timeouts;
            return 1;
        }
        if (readyAt_ > clock_.us) clock_.us = readyAt_;
        for (uint16_t i = 0; i < count; ++i) {
            buffer[i] = rx_.front();
            rx_.pop_front();
        }
        return 0;
    }
    void SetBreakPending(bool pending) override { breakPending_ = pending; }
    void SleepMs(unsigned ms) override { clock_.us += ms * 1000ULL; }

    unsigned long framesWritten = 0, timeouts = 0, breaks = 0;

private:
    void Write(const std::string& text)
    {
        std::vector<sim::Output> out;
        sim_.Input(reinterpret_cast<const uint8_t*>(text.data()), text.size(), clock_.us, &out);
        for (const sim::Output& o : out) rx_.insert(rx_.end(), o.bytes.begin(), o.bytes.end());
    }

    sim::Simulator& sim_;
    VirtualClock& clock_;
    std::deque<uint8_t> rx_;
    uint64_t readyAt_ = 0;
    unsigned baud_ = 19200;
    bool open_ = false;
    bool modem_ = false;
    int connectType_ = 0;
    bool breakPending_ = true;
};

// The worker's passes run inside the caller's waits, on the virtual clock.
class SimRuntime : public linklib::ILinkRuntime {
public:
    explicit SimRuntime(VirtualClock& clock) : clock_(clock) {}
    bool StartWorker(linklib::CLinkLibrary& library) override
    {
        lib_ = &library;
        return true;
    }
    void StopWorker() override { lib_ = nullptr; }
    bool WaitUntil(const std::function<bool()>& condition, uint32_t limitMs) override
    {
        uint64_t start = clock_.us;
        for (;;) {
            if (condition()) return clock_.us - start < limitMs * 1000ULL;
            if (clock_.us - start >= limitMs * 1000ULL) return false;
            if (!lib_ || lib_->PollPass() == 0) clock_.us += 1000;
        }
    }
    void Signal() override {}

private:
    VirtualClock& clock_;
    linklib::CLinkLibrary* lib_ = nullptr;
};

// The simulator with the host engine in front of it.
struct HostStack {
    explicit HostStack(sim::SimOptions o = sim::SimOptions())
        : contents(sim::DefaultContents()), engine(contents, o), line(engine, clock), runtime(clock),
          host(line, runtime)
    {
    }
    sim::Contents contents;
    sim::Simulator engine;
    VirtualClock clock;
    SimLine line;
    SimRuntime runtime;
    linklib::CLinkLibrary host;
};

}  // namespace simtest
