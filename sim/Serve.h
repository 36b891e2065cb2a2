// Serving the simulator on a line: a raw pseudo-terminal pair whose slave
// side a stable symbolic link names (what a Wine COM port points at), and
// the loop that moves bytes between the line and the engine.
#pragma once

#include <atomic>
#include <string>

#include "sim/Contents.h"
#include "sim/Simulator.h"

namespace sim {

struct Pty {
    int master = -1;
    int slave = -1;          // kept open, so the master never sees EIO between users
    std::string slavePath;
    std::string link;        // symbolic link to slavePath (removed by ClosePty)
};

// Opens a pseudo-terminal pair, makes it raw (no echo, no flow control, no
// CR/LF rewriting) and, when link is not empty, points link at its slave
// (replacing an older link). On failure returns false with the reason.
bool OpenPty(Pty* pty, const std::string& link, std::string* err);
void ClosePty(Pty* pty);

struct ServeOptions {
    std::string dumpFile;   // contents written here after each Disconnect and at the end
    std::string statsFile;  // counters written with the dump and when the line falls quiet
    unsigned idleMs = 50;   // a partial frame older than this is noise
};

// Serves fd until stop is set. Returns 0, or an errno value when the line failed.
int Serve(int fd, Simulator& sim, Contents& contents, const ServeOptions& options,
          const std::atomic<bool>& stop);

// Writes the dump and the counters (whichever files are set).
void Persist(Simulator& sim, const Contents& contents, const ServeOptions& options);

}  // namespace sim
