#!/usr/bin/env bash
# Runs the PLU road benchmark: a simulator with emulated line timing at
# 38400 Bd (or the rate given) behind COM10 of a Wine prefix, then
# plu_road_bench over it. Needs the native and the Windows builds in
# $BUILD_DIR (default build/).
#   run-plu-road-bench.sh [baud]
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
B=${BUILD_DIR:-$root/build}
baud=${1:-38400}
cd "$root"
. bench/common/sim-bench.sh
trap 'casmira_sim_stop 10; casmira_cleanup' EXIT
sim_bench_prepare plu_road/plu_road_bench.exe || exit 1
stats="$B/plu-road-bench.stats"
rm -f "$stats"
casmira_sim_start 10 --baud "$baud" --stats "$stats" || exit 1
"$CASMIRA_WINE" "$exe" 10 "$baud" "$stats" 2>"$B/plu-road-bench.err"
status=$?
[ $status -eq 0 ] || { echo "plu_road_bench failed ($status); see $B/plu-road-bench.err" >&2; tail -n 20 "$B/plu-road-bench.err" >&2; }
exit $status
