#!/usr/bin/env bash
# Runs the link benchmark: one simulator per line speed (9600, 19200 and
# 38400 Bd with emulated line timing, and one undelayed), each behind its own
# COM port (COM10-COM13) of a Wine prefix, then link_bench over them in turn.
# Takes several minutes (the 9600 Bd run alone carries about 200 KB).
# Needs the native and the Windows builds in $BUILD_DIR (default build/).
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
B=${BUILD_DIR:-$root/build}
cd "$root"
. bench/common/sim-bench.sh
trap 'for p in 10 11 12 13; do casmira_sim_stop $p; done; casmira_cleanup' EXIT
sim_bench_prepare link/link_bench.exe || exit 1
runs=()
port=10
for baud in 9600 19200 38400 0; do
  stats="$B/link-bench-$baud.stats"
  rm -f "$stats"
  if [ "$baud" = 0 ]; then
    casmira_sim_start $port --stats "$stats" || exit 1
  else
    casmira_sim_start $port --baud $baud --stats "$stats" || exit 1
  fi
  runs+=("$port,$baud,$stats")
  port=$((port + 1))
done
# Wine's own diagnostics (and its server's, which inherits the stream) go to a file.
"$CASMIRA_WINE" "$exe" "${runs[@]}" 2>"$B/link-bench.err"
status=$?
[ $status -eq 0 ] || { echo "link_bench failed ($status); see $B/link-bench.err" >&2; tail -n 20 "$B/link-bench.err" >&2; }
exit $status
