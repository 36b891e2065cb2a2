/*
 * Connects the simulator to a line and moves bytes both ways until told to stop. OpenPty makes the
 * terminal pair and its link, and ClosePty undoes both. Serve polls the descriptor, hands what it
 * reads to Simulator::Input, then writes the outputs it gets back at their due times. Quiet spells
 * drive Idle and the counters file, and a Disconnect triggers Persist. Times are microseconds on
 * one monotonic clock.
 */
#include "sim/Serve.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace sim {

bool OpenPty(Pty* pty, const std::string& link, std::string* err)
{
    int master = -1, slave = -1;
    char name[256] = {0};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        if (err) *err = std::string("openpty: ") + std::strerror(errno);
        return false;
    }
    pty->master = master;
    pty->slave = slave;
    pty->slavePath = name;
    termios t{};
    if (tcgetattr(master, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(master, TCSANOW, &t);
    }
    if (tcgetattr(slave, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(slave, TCSANOW, &t);
    }
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    if (!link.empty()) {
        // The new link is made under a temporary name and renamed over the old one, so the name
        // never goes missing in between. A leftover temporary would make symlink fail, hence the
        // unlink.
        std::string tmp = link + ".new";
        unlink(tmp.c_str());
        if (symlink(name, tmp.c_str()) != 0 || rename(tmp.c_str(), link.c_str()) != 0) {
            if (err) *err = "cannot link " + link + ": " + std::strerror(errno);
            unlink(tmp.c_str());
            // pty->link is still empty here, so ClosePty closes both descriptors but leaves an
            // existing link alone.
            ClosePty(pty);
            return false;
        }
        pty->link = link;
    }
    return true;
}

void ClosePty(Pty* pty)
{
    if (!pty->link.empty()) {
        // Only our own link: another simulator may have taken the name since.
        char target[256] = {0};
        ssize_t n = readlink(pty->link.c_str(), target, sizeof target - 1);
        if (n > 0 && pty->slavePath == std::string(target, static_cast<size_t>(n))) unlink(pty->link.c_str());
        pty->link.clear();
    }
    if (pty->master >= 0) close(pty->master);
    if (pty->slave >= 0) close(pty->slave);
    pty->master = pty->slave = -1;
}

static uint64_t NowUs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000ULL + static_cast<uint64_t>(ts.tv_nsec) / 1000;
}

static void SleepUntil(uint64_t us)
{
    for (;;) {
        uint64_t now = NowUs();
        if (now >= us) return;
        uint64_t d = us - now;
        // Splits the wait: 1,500,000 us becomes 1 s and 500,000,000 ns. A signal can end nanosleep
        // early, so the loop measures again.
        timespec ts{static_cast<time_t>(d / 1000000), static_cast<long>((d % 1000000) * 1000)};
        nanosleep(&ts, nullptr);
    }
}

static bool WriteAll(int fd, const Bytes& b)
{
    size_t done = 0;
    while (done < b.size()) {
        ssize_t n = write(fd, b.data() + done, b.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd p{fd, POLLOUT, 0};
            poll(&p, 1, 10);
        } else {
            return false;
        }
    }
    return true;
}

static bool WriteText(const std::string& path, const std::string& text)
{
    // Written aside and renamed, so a reader of path finds the old text or the new, never half of
    // it. The inner block closes the file before the rename.
    std::string tmp = path + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        f << text;
        if (!f.flush()) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

void Persist(Simulator& sim, const Contents& contents, const ServeOptions& options)
{
    if (!options.dumpFile.empty()) DumpContentsFile(options.dumpFile, contents);
    if (!options.statsFile.empty()) WriteText(options.statsFile, sim.CountersText());
}

int Serve(int fd, Simulator& sim, Contents& contents, const ServeOptions& options, const std::atomic<bool>& stop)
{
    uint8_t buf[4096];
    uint64_t lastByte = NowUs();
    std::vector<Output> out;
    unsigned long statsFrames = 0;
    while (!stop.load()) {
        pollfd p{fd, POLLIN, 0};
        int r = poll(&p, 1, 10);
        if (r < 0 && errno != EINTR) return errno;
        if (r <= 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) {
            uint64_t idle = NowUs() - lastByte;
            // An idleMs of 50 means 50,000 us since the last byte. Idle is called again on later
            // quiet passes, when it finds its buffers already empty.
            if (idle > options.idleMs * 1000ULL) sim.Idle();
            // The counters once the line has been quiet for a moment, so a
            // reader sees every frame of an exchange that just ended.
            if (!options.statsFile.empty() && idle > 100000 && sim.counters().framesIn != statsFrames) {
                // Remembering the frame count keeps the file from being rewritten every 10 ms
                // while nothing new arrives.
                statsFrames = sim.counters().framesIn;
                WriteText(options.statsFile, sim.CountersText());
            }
            continue;
        }
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (n < 0 && errno == EIO) {
            // No one has the other side open (possible when serving a device
            // without a slave of our own): wait for the next user.
            pollfd q{-1, 0, 0};
            // No descriptors are passed, so this is a plain 20 ms pause that keeps the loop from
            // spinning.
            poll(&q, 0, 20);
            continue;
        }
        if (n <= 0) return n == 0 ? 0 : errno;
        uint64_t arrived = NowUs();
        lastByte = arrived;
        out.clear();
        sim.Input(buf, static_cast<size_t>(n), arrived, &out);
        for (const Output& o : out) {
            // Delays count from the arrival of the chunk, not from the previous write: 10,000 and
            // 12,000 are due 2 ms apart.
            if (o.delayUs) SleepUntil(arrived + o.delayUs);
            if (!WriteAll(fd, o.bytes)) return errno ? errno : EIO;
        }
        // Comes after the writes, so saving does not hold up the answer.
        if (sim.disconnectedNow()) Persist(sim, contents, options);
    }
    return 0;
}

}  // namespace sim
