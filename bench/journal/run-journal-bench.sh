#!/usr/bin/env bash
# Runs the journal benchmarks: natively (load, rows, export beside cp) and,
# when the Windows build has it, the journal viewer under Wine and Xvfb.
#   BUILD_DIR=... bench/journal/run-journal-bench.sh [blocks]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
B=${BUILD_DIR:-$root/build}
blocks=${1:-10000}
"$B/native/bench/journal/bench_journal" "$blocks"
. "$root/bench/common/wine-bench.sh"
if wine_bench_start journal/bench_journal_win.exe; then
  "$CASMIRA_WINE" "$winbuild/bench/journal/bench_journal_win.exe" "$blocks"
fi
