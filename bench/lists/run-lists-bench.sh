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
for w in win win64; do
  exe=$B/$w/bench/lists/bench_lists_win.exe
  [ -x "$exe" ] || continue
  . "$root/scripts/wine-env.sh"
  casmira_detect_wine
  if [ "$w" = win ] && [ "$CASMIRA_WINE_ARCH" != win32 ]; then continue; fi
  casmira_start_xvfb
  casmira_prepare_prefix "$B/wine"
  trap casmira_cleanup EXIT
  "$CASMIRA_WINE" "$exe" "$count"
  print=$B/$w/bench/lists/bench_print_win.exe
  [ -x "$print" ] && "$CASMIRA_WINE" "$print" 10000 "$B/$w/print-bench.ps"
  break
done
