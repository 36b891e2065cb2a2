/*
 * Turns bytes from the line into answers, with optional modem dialling and injected line faults.
 * Input sends a chunk to ModemInput while there is no carrier, and otherwise to the splitter, from
 * which Frames takes whole host frames one by one. Each goes to the station with its destination
 * address; every station has its own Register, and all of these share one Contents. The caller
 * must keep the output delays and call Idle when the line falls quiet, to drop a half-received
 * frame or modem line.
 */
#include "sim/Simulator.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "linklib/Frame.h"

namespace sim {

using namespace linklib;

// Takes one frame off the front of the buffer, or returns false and keeps what may still grow into
// one. Only frames from kHostAddress count; other bytes are dropped one at a time and added to
// skipped, so parsing resumes at the next possible start.
bool FrameSplitter::Next(Bytes* frame, unsigned long* skipped)
{
    while (!buf_.empty()) {
        ParsedFrame f;
        FrameStatus st = ParseFrame(buf_.data(), buf_.size(), f);
        if (st == FrameStatus::Ok && f.src == kHostAddress) {
            frame->assign(buf_.begin(), buf_.begin() + static_cast<std::ptrdiff_t>(f.size));
            buf_.erase(buf_.begin(), buf_.begin() + static_cast<std::ptrdiff_t>(f.size));
            return true;
        }
        // With a single byte buffered the source address is not there yet, so the byte is kept.
        if (st == FrameStatus::Incomplete && (buf_.size() < 2 || buf_[1] == kHostAddress)) {
            // Perhaps the start of a frame; but a whole frame further on
            // means these bytes were noise.
            for (size_t i = 1; i + kShortFrameSize <= buf_.size(); ++i) {
                ParsedFrame g;
                if (ParseFrame(buf_.data() + i, buf_.size() - i, g) == FrameStatus::Ok && g.src == kHostAddress) {
                    *skipped += i;
                    buf_.erase(buf_.begin(), buf_.begin() + static_cast<std::ptrdiff_t>(i));
                    // The buffer now starts with the frame just found, so this call returns it at
                    // once.
                    return Next(frame, skipped);
                }
            }
            return false;
        }
        ++*skipped;
        buf_.erase(buf_.begin());
    }
    return false;
}

Simulator::Simulator(Contents& contents, SimOptions options)
    : c_(contents), opt_(std::move(options)), rng_(opt_.seed)
{
    // Registers and stations are added in pairs, so one index means the same address in both
    // vectors, and reg() relies on it. Each Register is its own allocation, so the reference given
    // to its Station survives growth of regs_.
    for (uint8_t a : opt_.addresses) {
        regs_.push_back(std::make_unique<Register>(c_, opt_.reg));
        stations_.push_back(std::make_unique<Station>(a, *regs_.back(), opt_.station));
    }
    carrier_ = !opt_.modem;
}

Station* Simulator::station(uint8_t address)
{
    for (auto& s : stations_)
        if (s->address() == address) return s.get();
    return nullptr;
}

Register* Simulator::reg(uint8_t address)
{
    for (size_t i = 0; i < stations_.size(); ++i)
        if (stations_[i]->address() == address) return regs_[i].get();
    return nullptr;
}

void Simulator::Idle()
{
    counters_.garbage += splitter_.pending();
    splitter_.Clear();
    modemLine_.clear();
}

void Simulator::Input(const uint8_t* data, size_t n, uint64_t nowUs, std::vector<Output>* out)
{
    // The flag describes one call, so the caller has to read it before the next chunk.
    disconnectedNow_ = false;
    if (opt_.modem) {
        if (!carrier_) {
            ModemInput(data, n, out);
            return;
        }
        // Recognised only as a chunk of its own; pluses inside a longer chunk are passed on as
        // data.
        if (n == 3 && data[0] == '+' && data[1] == '+' && data[2] == '+') {
            carrier_ = false;  // escape to command mode; the hang-up follows
            return;
        }
    }
    splitter_.Feed(data, n);
    Frames(nowUs, out);
}

void Simulator::ModemInput(const uint8_t* data, size_t n, std::vector<Output>* out)
{
    auto reply = [&](const std::string& s) {
        Output o;
        o.bytes.assign(s.begin(), s.end());
        out->push_back(o);
    };
    for (size_t i = 0; i < n; ++i) {
        char ch = static_cast<char>(data[i]);
        if (ch != '\n' && ch != '\r') {
            if (modemLine_.size() < 256) modemLine_ += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            continue;
        }
        // A command starts at "AT" (whatever noise came before it).
        size_t at = modemLine_.find("AT");
        std::string line = at == std::string::npos ? modemLine_ : modemLine_.substr(at);
        modemLine_.clear();
        // CR LF ends a line twice, and the second, empty one gets no answer.
        if (line.empty()) continue;
        ++counters_.modemLines;
        if (line.compare(0, 2, "AT") != 0) {
            reply("4\r");  // ERROR
        } else if (line.compare(0, 3, "ATD") == 0) {
            // A negative dialResult leaves the dial unanswered. '0' or '1' also raises the
            // carrier; with another code the reply is sent but the modem stays in command mode.
            if (opt_.dialResult >= 0) {
                reply(std::string(1, static_cast<char>(opt_.dialResult)) + "\r");
                if (opt_.dialResult == '0' || opt_.dialResult == '1') {
                    carrier_ = true;
                    // Whatever follows in this chunk belongs to the link.
                    if (i + 1 < n) Input(data + i + 1, n - i - 1, 0, out);
                    return;
                }
            }
        } else {
            reply("0\r");  // OK, to the initialisation and the hang-up alike
        }
    }
}

void Simulator::Frames(uint64_t nowUs, std::vector<Output>* out)
{
    Bytes frame;
    while (splitter_.Next(&frame, &counters_.garbage)) {
        ParsedFrame f;
        ParseFrame(frame.data(), frame.size(), f);
        Station* st = station(f.dest);
        if (!st) {
            ++counters_.foreign;
            continue;
        }
        ++counters_.framesIn;
        counters_.bytesIn += frame.size();
        // Counts frames for our stations only and drives the every-N options: with dropEvery 3,
        // frames 3, 6 and 9 are dropped. With silentAfterFrames 5 the sixth is the first to be
        // ignored; 0 silences from the start and a negative value turns this off.
        ++addressed_;
        if (opt_.silentAfterFrames >= 0 && addressed_ > static_cast<unsigned long>(opt_.silentAfterFrames))
            silent_ = true;
        if (silent_) continue;

        std::uniform_real_distribution<double> uni(0.0, 1.0);
        // A random number is drawn only when a rate is set and the every-N test did not hit, so
        // changing either option shifts the later draws too.
        bool drop = (opt_.dropEvery && addressed_ % opt_.dropEvery == 0) ||
                    (opt_.dropRate > 0 && uni(rng_) < opt_.dropRate);
        if (drop) {
            // As if the frame never arrived: the station neither sees nor answers it.
            ++counters_.dropped;
            continue;
        }
        Output o;
        if (opt_.rejectEvery && addressed_ % opt_.rejectEvery == 0)
            st->RejectNow(f, &o.bytes);
        else
            st->OnFrame(f, nowUs / 1000, &o.bytes);
        if (st->executedNow()) {
            ++requests_;
            ++counters_.commands[st->lastCommand()];
            // The station has already handled the request by now, so only its answer is withheld.
            if (opt_.silentAfterRequests >= 0 && requests_ > static_cast<unsigned long>(opt_.silentAfterRequests)) {
                silent_ = true;  // this request and everything after it go unanswered
                continue;
            }
            if (st->lastCommand() == kDisconnect) disconnectedNow_ = true;
        }
        bool corrupt = (opt_.corruptEvery && addressed_ % opt_.corruptEvery == 0) ||
                       (opt_.corruptRate > 0 && uni(rng_) < opt_.corruptRate);
        if (corrupt && !o.bytes.empty()) {
            std::uniform_int_distribution<size_t> at(0, o.bytes.size() - 1);
            // XOR with 1 to 255 always changes the byte, while 0 would leave it intact. The check
            // for empty bytes above keeps size() - 1 from wrapping.
            std::uniform_int_distribution<int> bits(1, 255);
            o.bytes[at(rng_)] ^= static_cast<uint8_t>(bits(rng_));
            ++counters_.corrupted;
        }
        // Line time of request and answer together, at 10 bits a byte: 20 bytes in and 28 out at
        // 9600 baud give 50,000 us.
        if (opt_.baud > 0)
            o.delayUs = (frame.size() + o.bytes.size()) * 10ULL * 1000000ULL / opt_.baud;
        ++counters_.framesOut;
        counters_.bytesOut += o.bytes.size();
        out->push_back(std::move(o));
    }
}

std::string Simulator::CountersText() const
{
    std::ostringstream o;
    o << "frames_in " << counters_.framesIn << "\n"
      << "bytes_in " << counters_.bytesIn << "\n"
      << "frames_out " << counters_.framesOut << "\n"
      << "bytes_out " << counters_.bytesOut << "\n"
      << "foreign " << counters_.foreign << "\n"
      << "garbage " << counters_.garbage << "\n"
      << "dropped " << counters_.dropped << "\n"
      << "corrupted " << counters_.corrupted << "\n";
    // Stations count separately, so the text gives their sum over all addresses.
    StationCounters sum;
    for (const auto& s : stations_) {
        const StationCounters& c = s->counters();
        sum.requests += c.requests;
        sum.answers += c.answers;
        sum.duplicates += c.duplicates;
        sum.resets += c.resets;
        sum.rejects += c.rejects;
        sum.busy += c.busy;
    }
    o << "requests " << sum.requests << "\n"
      << "answers " << sum.answers << "\n"
      << "duplicates " << sum.duplicates << "\n"
      << "resets " << sum.resets << "\n"
      << "rejects " << sum.rejects << "\n"
      << "busy " << sum.busy << "\n";
    for (const auto& [command, count] : counters_.commands)
        o << "command " << command << " " << count << "\n";
    return o.str();
}

}  // namespace sim
