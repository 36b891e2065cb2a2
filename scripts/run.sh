#!/usr/bin/env bash
# Installs what is missing, builds, and starts Casmira under Wine on the
# user's X display ($DISPLAY). On a kernel that cannot run 32-bit programs
# the x86_64 build of the same sources runs under wine64 instead.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
B=${BUILD_DIR:-$root/build}
cd "$root"

if [ -z "${DISPLAY:-}" ]; then
  echo "run.sh: no X display: DISPLAY is not set. Casmira is a window program;" >&2
  echo "        run this from a graphical session (or set DISPLAY, e.g. ssh -X)." >&2
  exit 1
fi

bash scripts/install-deps.sh || exit 1

if ! xdotool getdisplaygeometry >/dev/null 2>&1; then
  echo "run.sh: cannot reach the X display '$DISPLAY' (is it running, and may root use it? see xhost)." >&2
  exit 1
fi

. scripts/wine-env.sh
casmira_detect_wine
if [ "$CASMIRA_WINE_ARCH" = win32 ]; then
  BUILD_DIR="$B" bash scripts/build.sh native win || { echo "run.sh: build failed" >&2; exit 1; }
  exe="$B/win/app/Casmira.exe"
else
  echo "run.sh: this kernel cannot run 32-bit programs: starting the x86_64 build under wine64."
  BUILD_DIR="$B" bash scripts/build.sh native win64 || { echo "run.sh: build failed" >&2; exit 1; }
  exe="$B/win64/app/Casmira.exe"
fi
[ -f "$exe" ] || { echo "run.sh: $exe was not built" >&2; exit 1; }

casmira_prepare_prefix "$B/wine-run-$CASMIRA_WINE_ARCH"

# Seam: what must run beside Casmira (e.g. a register simulator on COM1,
# linked at $CASMIRA_TTY_DIR/com1) starts in casmira_before_start and stops
# in casmira_after_stop.
casmira_before_start() { :; }
casmira_after_stop() { :; }
# The simulated register (sim/, scripts/harness.sh) on COM1, link address 2,
# seeded with sim/demo-register.txt; what it holds is written to
# $B/register-com1.txt after every transfer.
. scripts/harness.sh
casmira_before_start() {
  CASMIRA_SIM="$B/native/sim/casmira-sim" casmira_sim_start 1 --address 2 \
    --load "$root/sim/demo-register.txt" --dump "$B/register-com1.txt" ||
    echo "run.sh: the simulated register did not start; Casmira runs without it" >&2
}
casmira_after_stop() { casmira_sim_stop 1; }

casmira_before_start
# Started from its own folder, so it finds its translation module, if any.
(cd "$(dirname "$exe")" && "$CASMIRA_WINE" "./$(basename "$exe")")
status=$?
casmira_after_stop
wineserver -k >/dev/null 2>&1 || true
exit $status
