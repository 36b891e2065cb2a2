#!/usr/bin/env bash
# Runs the list benchmarks: natively (CSV export and import, row model,
# printing onto a counting surface) and, when the Windows build has them, the
# "Records" window and printing 10000 records under Wine and Xvfb.
#   BUILD_DIR=... bench/lists/run-lists-bench.sh [count]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
B=${BUILD_DIR:-$root/build}
count=${1:-999999}
"$B/native/bench/lists/bench_lists" "$count"
. "$root/bench/common/wine-bench.sh"
if wine_bench_start lists/bench_lists_win.exe; then
  "$CASMIRA_WINE" "$winbuild/bench/lists/bench_lists_win.exe" "$count"
  print=$winbuild/bench/lists/bench_print_win.exe
  if [ -x "$print" ]; then "$CASMIRA_WINE" "$print" 10000 "$winbuild/print-bench.ps"; fi
fi
