#!/usr/bin/env bash
# Builds into $BUILD_DIR (default: build/):
#   build/native  the portable core, the simulator and their tests (ASan/UBSan)
#   build/win     Casmira.exe, portavo.dll, quintaro_czf.dll (PE32) and their tests
#   build/win64   the same sources for x86_64, only when asked: "build.sh win64"
#                 (for machines that cannot run 32-bit programs under Wine)
# With no argument it builds native and win.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
B=${BUILD_DIR:-$root/build}
jobs=${JOBS:-$(nproc)}
what=${*:-native win}

for w in $what; do
  case $w in
    native)
      cmake -S "$root" -B "$B/native" -DCMAKE_BUILD_TYPE=Debug >/dev/null
      cmake --build "$B/native" -j "$jobs" ;;
    win)
      cmake -S "$root" -B "$B/win" -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake" \
            -DCASMIRA_NATIVE_DIR="$B/native" >/dev/null
      cmake --build "$B/win" -j "$jobs" ;;
    win64)
      cmake -S "$root" -B "$B/win64" -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-x86_64.cmake" \
            -DCASMIRA_NATIVE_DIR="$B/native" >/dev/null
      cmake --build "$B/win64" -j "$jobs" ;;
    *) echo "build.sh: unknown build '$w'" >&2; exit 2 ;;
  esac
done
