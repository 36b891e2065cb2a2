#!/usr/bin/env python3
"""The far end of a COM port for the line tests: a raw pseudo-terminal whose
slave the Wine prefix sees as COM<n> (through $CASMIRA_TTY_DIR/com<n>).

It logs every byte it receives to com<n>.farlog and answers:
  "ATE0V0X0" LF CR       -> "0" CR (modem noise the dial must drop)
  "ATDT<number>" LF CR   -> the last character of the number (the modem's
                            verdict: '0' or '1' connect, anything else not)
  "+++", "ATH0" LF CR    -> nothing
  a write starting 0xEE  -> nothing (a silent register)
  anything else          -> echoed back as it came

usage: pty_far_end.py start N | stop N   (CASMIRA_TTY_DIR names the folder)
"""
import fcntl
import os
import select
import signal
import subprocess
import sys
import termios
import time
import tty


def paths(n):
    d = os.environ.get("CASMIRA_TTY_DIR")
    if not d:
        prefix = os.environ.get("WINEPREFIX")
        if not prefix:
            sys.exit("pty_far_end: CASMIRA_TTY_DIR and WINEPREFIX are unset")
        d = os.path.join(os.path.dirname(os.path.abspath(prefix)), "ttys")
    os.makedirs(d, exist_ok=True)
    base = os.path.join(d, "com%d" % n)
    return base, base + ".farlog", base + ".farpid", base + ".farready"


def serve(n):
    link, log, _, ready = paths(n)
    master, slave = os.openpty()
    tty.setraw(master)
    tty.setraw(slave)
    # Make the terminal this process's own controlling terminal (it leads a
    # session of its own), so that no other session leader that opens the
    # device later (a Wine server, say) takes it as its controlling terminal
    # and is hung up when this end goes away.
    signal.signal(signal.SIGHUP, signal.SIG_IGN)
    try:
        fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
    except OSError:
        pass
    if os.path.lexists(link):
        os.unlink(link)
    os.symlink(os.ttyname(slave), link)
    out = open(log, "wb", buffering=0)
    with open(ready, "w") as f:
        f.write("ready\n")
    pending = b""
    deadline = time.time() + 1800
    while time.time() < deadline:
        r, _, _ = select.select([master], [], [], 0.5)
        if not r:
            continue
        try:
            data = os.read(master, 4096)
        except OSError:
            time.sleep(0.01)  # the Windows side closed the port
            continue
        out.write(data)
        if data.startswith(b"\xee"):
            continue
        if data.startswith(b"AT") or data.startswith(b"+++") or pending:
            pending += data
            while b"\n\r" in pending or pending.startswith(b"+++"):
                if pending.startswith(b"+++"):
                    pending = pending[3:]
                    continue
                line, pending = pending.split(b"\n\r", 1)
                if line == b"ATE0V0X0":
                    os.write(master, b"0\r")
                elif line.startswith(b"ATDT") and len(line) > 4:
                    os.write(master, line[-1:])
            continue
        os.write(master, data)


def start(n):
    link, log, pid, ready = paths(n)
    stop(n)
    for p in (ready, log):
        if os.path.exists(p):
            os.unlink(p)
    child = subprocess.Popen([sys.executable, os.path.abspath(__file__), "serve", str(n)],
                             stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, start_new_session=True)
    with open(pid, "w") as f:
        f.write(str(child.pid))
    for _ in range(200):
        if os.path.exists(ready):
            return 0
        if child.poll() is not None:
            return 1
        time.sleep(0.05)
    return 1


def stop(n):
    link, _, pid, ready = paths(n)
    if os.path.exists(pid):
        try:
            os.kill(int(open(pid).read()), signal.SIGTERM)
        except (OSError, ValueError):
            pass
        os.unlink(pid)
    for p in (link, ready):
        if os.path.lexists(p):
            os.unlink(p)
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("start", "stop", "serve"):
        sys.exit(__doc__)
    number = int(sys.argv[2])
    if sys.argv[1] == "serve":
        serve(number)
    else:
        sys.exit(start(number) if sys.argv[1] == "start" else stop(number))
