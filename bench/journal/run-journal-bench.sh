#!/usr/bin/env bash
# Runs the journal benchmarks: natively (load, rows, export beside cp) and,
# when the Windows build has it, the journal viewer under Wine and Xvfb.
#   BUILD_DIR=... bench/journal/run-journal-bench.sh [blocks]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
B=${BUILD_DIR:-$root/build}
blocks=${1:-10000}
"$B/native/bench/journal/bench_journal" "$blocks"
for w in win win64; do
  exe=$B/$w/bench/journal/bench_journal_win.exe
  [ -x "$exe" ] || continue
  . "$root/scripts/wine-env.sh"
  casmira_detect_wine
  if [ "$w" = win ] && [ "$CASMIRA_WINE_ARCH" != win32 ]; then continue; fi
  casmira_start_xvfb
  casmira_prepare_prefix "$B/wine"
  trap casmira_cleanup EXIT
  "$CASMIRA_WINE" "$exe" "$blocks"
  break
done
