#!/usr/bin/env bash
# Installs what is missing, builds both builds and runs every test:
#   1. native tests (ASan/UBSan) with CTest,
#   2. the libFuzzer targets for a short fixed time (clang),
#   3. the Windows tests under Wine on an Xvfb display of their own.
# Prints a closing line "N passed, N failed" over all of them.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
B=${BUILD_DIR:-$root/build}
FUZZ_SECONDS=${FUZZ_SECONDS:-20}
cd "$root"

bash scripts/install-deps.sh || exit 1
bash scripts/build.sh || { echo "build failed"; exit 1; }

. scripts/wine-env.sh
trap casmira_cleanup EXIT

passed=0
failed=0
count() { # count <ctest log>
  local line p f t
  line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -n1)
  if [ -z "$line" ]; then
    failed=$((failed + 1))
    return
  fi
  f=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
  t=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$line")
  p=$((t - f))
  passed=$((passed + p))
  failed=$((failed + f))
}

echo "=== native tests ==="
ctest --test-dir "$B/native" --output-on-failure -j "$(nproc)" --timeout 600 2>&1 | tee "$B/native-tests.log"
count "$B/native-tests.log"

if [ -f "$root/fuzz/CMakeLists.txt" ]; then
  echo "=== fuzz targets (${FUZZ_SECONDS}s each) ==="
  if cmake -S "$root" -B "$B/fuzz" -DCASMIRA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null &&
     cmake --build "$B/fuzz" -j "$(nproc)" >/dev/null; then
    for t in "$B"/fuzz/fuzz/fuzz_*; do
      [ -x "$t" ] || continue
      name=$(basename "$t")
      corpus="$root/fuzz/corpus/${name#fuzz_}"
      work=$(mktemp -d)
      [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/ 2>/dev/null
      if "$t" -max_total_time="$FUZZ_SECONDS" -rss_limit_mb=2048 "$work" >"$B/$name.log" 2>&1; then
        echo "$name: clean"
        passed=$((passed + 1))
      else
        echo "$name: FAILED"; tail -n 40 "$B/$name.log"
        failed=$((failed + 1))
      fi
      rm -rf "$work"
    done
  else
    echo "fuzz build failed"
    failed=$((failed + 1))
  fi
fi

echo "=== Windows tests under Wine ==="
casmira_detect_wine
windir="$B/win"
if [ "$CASMIRA_WINE_ARCH" = win64 ]; then
  echo "This kernel cannot run 32-bit programs: the Windows tests run from an x86_64 build under wine64."
  windir="$B/win64"
  BUILD_DIR="$B" bash scripts/build.sh win64 || { echo "x86_64 build failed"; exit 1; }
fi
casmira_start_xvfb || exit 1
CASMIRA_UNMANAGED=1 casmira_prepare_prefix "$B/wine-$CASMIRA_WINE_ARCH"
ctest --test-dir "$windir" --output-on-failure -j 4 --timeout 600 2>&1 | tee "$B/win-tests.log"
count "$B/win-tests.log"

echo
echo "all: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
