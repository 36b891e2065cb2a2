// casmira-sim: plays Norva-900RK registers on a serial line for tests, the
// benchmark and the demo run.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <termios.h>
#include <unistd.h>

#include "sim/Contents.h"
#include "sim/Serve.h"
#include "sim/Simulator.h"

namespace {

// Raised by the signal handler and handed to sim::Serve by reference, so a signal ends the serving
// and main still reaches its last Persist and the closing of the line.
std::atomic<bool> g_stop{false};

// Shared by SIGINT, SIGTERM, SIGHUP and the --lifetime alarm. It does nothing but store the flag,
// because file output is not allowed inside a signal handler.
void OnSignal(int) { g_stop.store(true); }

// Goes to stdout for --help and to stderr after a usage error. An option added to the chain in
// main needs its line here too.
const char kUsage[] =
    "usage: casmira-sim [options]\n"
    "line (one of):\n"
    "  --tty PATH             make a raw pseudo-terminal pair and link PATH to its slave\n"
    "  --device PATH          serve an existing terminal device\n"
    "registers:\n"
    "  --address A[,B...]     link addresses answered (default 2); they share one contents\n"
    "  --load FILE            seed the contents from FILE\n"
    "  --dump FILE            write the contents after each Disconnect and at the end\n"
    "  --stats FILE           write the frame counters likewise (with \"command CODE N\":\n"
    "                         the requests executed of each command)\n"
    "  --busy-queries N       QueryExecute answers 'running' N times before 'done'\n"
    "  --per-object N         records per object handle in a fetched block (default 1)\n"
    "  --piggyback            the first answer segment acknowledges the request\n"
    "  --bare-errors          answer a nonzero status with the 16-byte header alone\n"
    "  --start-connected      a host is logged in already: the first Connect gets 12301\n"
    "  --force-result F=CODE  every run of function F answers only the result CODE\n"
    "  --queue-answers        take new requests while earlier answers are still queued\n"
    "line timing and faults:\n"
    "  --baud N               delay each reply by the time both frames take at N Bd\n"
    "  --drop-every N         ignore every Nth frame addressed to a register\n"
    "  --corrupt-every N      change one byte of every Nth reply\n"
    "  --drop-rate R          ignore frames at the rate R (0..1)\n"
    "  --corrupt-rate R       corrupt replies at the rate R\n"
    "  --rng-seed N           seed of the fault rates (default 1)\n"
    "  --answer-delay MS      hold each answer back MS milliseconds\n"
    "  --rnr-every N --rnr-burst K   every Nth frame starts K receive-not-ready replies\n"
    "  --reject-every N       answer every Nth frame with a frame reject (the host resets)\n"
    "  --silent-after-requests N     fall silent after N requests\n"
    "  --silent-after-frames N       fall silent after N frames\n"
    "  --modem[=D]            a Hayes modem in front: the dial is answered with digit D\n"
    "                         (default 1; 0 and 1 connect; 'none' never answers)\n"
    "  --ready FILE           written once the line is served (for scripts)\n"
    "  --lifetime S           end after S seconds at the latest (a safety for scripts)\n";

// Accepts s only if all of it is a decimal number within lo..hi, both included. strtol stops at
// the first character it cannot use, so "12x" leaves *end at 'x' and fails; the test of *s catches
// the empty string, which would otherwise pass as 0. *v is written on success only.
bool Num(const char* s, long lo, long hi, long* v)
{
    char* end = nullptr;
    long x = std::strtol(s, &end, 10);
    if (!*s || *end || x < lo || x > hi) return false;
    *v = x;
    return true;
}

// Same whole-string test as Num, for a fraction; 0 and 1 themselves are accepted.
bool Rate(const char* s, double* v)
{
    char* end = nullptr;
    double x = std::strtod(s, &end);
    if (!*s || *end || x < 0 || x > 1) return false;
    *v = x;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    sim::SimOptions opt;
    sim::ServeOptions serve;
    std::string tty, device, load, ready;
    long lifetime = 0;
    // SimOptions starts with address 2; without this, --address 5 would add to it instead of
    // replacing it. The default comes back after the loop if no address was given.
    opt.addresses.clear();

    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::string val;
        size_t eq = a.find('=');
        // Splits at the first '=' only, so --force-result=3=12301 leaves "3=12301" as the value
        // for its own branch to split again.
        if (a.compare(0, 2, "--") == 0 && eq != std::string::npos) {
            val = a.substr(eq + 1);
            a = a.substr(0, eq);
        }
        // Takes the value after '=' if there is one, else consumes the following argument by
        // advancing the loop's i. Call it once per option, since a second call could swallow
        // another argument.
        auto next = [&]() -> const char* {
            if (!val.empty()) return val.c_str();
            if (i + 1 >= argc) {
                std::fprintf(stderr, "casmira-sim: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        // Never returns, so the code after a failed check can rely on a value in range.
        auto bad = [&](const char* v) {
            std::fprintf(stderr, "casmira-sim: bad value '%s' for %s\n", v, a.c_str());
            std::exit(2);
        };
        long n = 0;
        if (a == "--tty") tty = next();
        else if (a == "--device") device = next();
        else if (a == "--load") load = next();
        else if (a == "--dump") serve.dumpFile = next();
        else if (a == "--stats") serve.statsFile = next();
        else if (a == "--ready") ready = next();
        else if (a == "--lifetime") {
            const char* v = next();
            if (!Num(v, 1, 86400, &lifetime)) bad(v);
        }
        else if (a == "--address") {
            std::string list = next();
            size_t p = 0;
            // The <= lets a trailing comma produce one more, empty item: "2," gives "2", then ""
            // at p = 2, which Num refuses. Address 1 is refused because host frames carry it as
            // their source.
            while (p <= list.size()) {
                size_t c = list.find(',', p);
                std::string one = list.substr(p, c == std::string::npos ? std::string::npos : c - p);
                if (!Num(one.c_str(), 2, 255, &n)) bad(list.c_str());
                opt.addresses.push_back(static_cast<uint8_t>(n));
                if (c == std::string::npos) break;
                p = c + 1;
            }
        } else if (a == "--baud") {
            const char* v = next();
            if (!Num(v, 1, 10000000, &n)) bad(v);
            opt.baud = static_cast<unsigned>(n);
        } else if (a == "--busy-queries") {
            const char* v = next();
            if (!Num(v, 0, 1000000, &n)) bad(v);
            opt.reg.busyQueries = static_cast<int>(n);
        } else if (a == "--per-object") {
            const char* v = next();
            if (!Num(v, 1, 1000, &n)) bad(v);
            opt.reg.fetchPerObject = static_cast<int>(n);
        } else if (a == "--bare-errors") {
            opt.reg.bareErrors = true;
        } else if (a == "--force-result") {
            std::string v = next();
            size_t eq = v.find('=');
            long code = 0;
            // The missing '=' must be tested first, as both substr calls depend on eq. "3=12301"
            // puts 3 in n and 12301 in code.
            if (eq == std::string::npos || !Num(v.substr(0, eq).c_str(), 1, 255, &n) ||
                !Num(v.substr(eq + 1).c_str(), 0, 65535, &code))
                bad(v.c_str());
            opt.reg.forcedResults[static_cast<uint32_t>(n)] = static_cast<uint32_t>(code);
        } else if (a == "--start-connected") {
            opt.reg.startConnected = true;
        } else if (a == "--queue-answers") {
            opt.station.queueAnswers = true;
        } else if (a == "--piggyback") {
            opt.station.piggyback = true;
        } else if (a == "--drop-every" || a == "--corrupt-every" || a == "--rnr-every" || a == "--rnr-burst" ||
                   a == "--answer-delay" || a == "--rng-seed" || a == "--reject-every") {
            // The upper limit fits in 32 bits, so the cast to unsigned loses nothing. A 0 leaves
            // --rnr-every or --rnr-burst off, and a burst starts only when both are nonzero.
            const char* v = next();
            if (!Num(v, 0, 100000000, &n)) bad(v);
            unsigned u = static_cast<unsigned>(n);
            if (a == "--drop-every") opt.dropEvery = u;
            else if (a == "--corrupt-every") opt.corruptEvery = u;
            else if (a == "--rnr-every") opt.station.rnrEvery = u;
            else if (a == "--rnr-burst") opt.station.rnrBurst = u;
            else if (a == "--answer-delay") opt.station.answerDelayMs = u;
            else if (a == "--reject-every") opt.rejectEvery = u;
            else opt.seed = u;
        } else if (a == "--drop-rate" || a == "--corrupt-rate") {
            const char* v = next();
            double r = 0;
            if (!Rate(v, &r)) bad(v);
            (a == "--drop-rate" ? opt.dropRate : opt.corruptRate) = r;
        } else if (a == "--silent-after-requests" || a == "--silent-after-frames") {
            const char* v = next();
            if (!Num(v, 0, 1000000000, &n)) bad(v);
            (a == "--silent-after-requests" ? opt.silentAfterRequests : opt.silentAfterFrames) = n;
        } else if (a == "--modem") {
            // The value is optional, so it is read from val and not through next(): only --modem=3
            // sets a digit, while in "--modem 3" the 3 is taken as an unknown option. The digit is
            // kept as its character, '3' and not 3, which leaves -1 free for no answer.
            opt.modem = true;
            if (!val.empty()) {
                if (val == "none") opt.dialResult = -1;
                else if (val.size() == 1 && val[0] >= '0' && val[0] <= '9') opt.dialResult = val[0];
                else bad(val.c_str());
            }
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "casmira-sim: unknown option %s\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    if (opt.addresses.empty()) opt.addresses.push_back(2);
    // Equal means both are empty or both are given; either way there is not exactly one line to
    // serve.
    if (tty.empty() == device.empty()) {
        std::fprintf(stderr, "casmira-sim: give one of --tty and --device\n%s", kUsage);
        return 2;
    }

    sim::Contents contents = sim::DefaultContents();
    if (!load.empty()) {
        std::string err;
        if (!sim::LoadContentsFile(load, contents, &err)) {
            std::fprintf(stderr, "casmira-sim: %s: %s\n", load.c_str(), err.c_str());
            return 1;
        }
    }

    // The zeroed sa_flags leave out SA_RESTART, so a signal interrupts a blocking call with EINTR
    // instead of having it resumed. The SIGALRM handler must be in place before alarm(), whose
    // default action would kill the process before the final Persist.
    struct sigaction sa{};
    sa.sa_handler = OnSignal;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
    sigaction(SIGALRM, &sa, nullptr);
    if (lifetime > 0) alarm(static_cast<unsigned>(lifetime));
    // Writing to a closed pipe then fails with EPIPE instead of ending the process.
    signal(SIGPIPE, SIG_IGN);

    sim::Pty pty;
    int fd = -1;
    if (!tty.empty()) {
        std::string err;
        if (!sim::OpenPty(&pty, tty, &err)) {
            std::fprintf(stderr, "casmira-sim: %s\n", err.c_str());
            return 1;
        }
        fd = pty.master;
    } else {
        // O_NOCTTY keeps the line from becoming the controlling terminal, and O_NONBLOCK keeps
        // open from waiting for a carrier.
        fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd < 0) {
            std::perror(device.c_str());
            return 1;
        }
        termios t{};
        // Raw mode stops echo, line editing and newline translation, which would alter binary
        // frames. The device keeps its own line speed; --baud affects only the emulated delay.
        if (tcgetattr(fd, &t) == 0) {
            cfmakeraw(&t);
            tcsetattr(fd, TCSANOW, &t);
        }
    }

    // The simulator keeps a reference to contents, so contents must outlive it; its options are a
    // copy.
    sim::Simulator simulator(contents, opt);
    // Comes before the ready file, so a script waiting for that file knows this first save has
    // been done.
    sim::Persist(simulator, contents, serve);
    if (!ready.empty()) {
        // One line, process id then path, such as "4711 /dev/pts/3". The block closes the stream,
        // and so flushes it, before Serve takes over.
        std::ofstream r(ready);
        r << getpid() << " " << (pty.slavePath.empty() ? device : pty.slavePath) << "\n";
    }
    // A nonzero rc is an errno value, reported only after the final save and the closing, so a
    // failed line still gets both.
    int rc = sim::Serve(fd, simulator, contents, serve, g_stop);
    sim::Persist(simulator, contents, serve);
    // In --tty mode fd is just a copy of pty.master, so ClosePty alone disposes of it.
    if (!tty.empty()) ClosePty(&pty);
    else close(fd);
    if (rc) std::fprintf(stderr, "casmira-sim: line failed: %s\n", std::strerror(rc));
    return rc ? 1 : 0;
}
