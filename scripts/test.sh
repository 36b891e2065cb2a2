#!/usr/bin/env bash
# Installs what is missing, builds both builds and runs every test:
#   1. native tests (ASan/UBSan) with CTest,
#   2. the libFuzzer targets for a short fixed time (clang),
#   3. the Windows tests under Wine on an Xvfb display of their own.
# Prints the time of each stage as it ends and all of them before the
# closing line "all: N passed, N failed" over all the tests.
# The compilers run through ccache (cmake/Common.cmake); "ccache -s" after
# each build shows how much it found in the cache.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
B=${BUILD_DIR:-$root/build}
FUZZ_SECONDS=${FUZZ_SECONDS:-20}
cd "$root"

# stage_start NAME / stage_end: the time of one stage, printed at its end
# and kept for the summary.
stage_times=()
stage_start() {
  stage_name=$1
  stage_began=$(date +%s)
  echo "=== stage: $stage_name ==="
}
stage_end() {
  local s=$(( $(date +%s) - stage_began ))
  local t
  t=$(printf '%d:%02d' $((s / 60)) $((s % 60)))
  echo "=== stage time: $stage_name $t ($s s) ==="
  stage_times+=("$(printf '%-20s %8s' "$stage_name" "$t")")
}
stage_summary() {
  local line
  echo "=== stage times (wall clock, $(nproc) cores) ==="
  for line in "${stage_times[@]}"; do
    echo "  $line"
  done
}
ccache_line() { # the cache's counters, when the builds use it
  if command -v ccache >/dev/null 2>&1; then
    local dir=${CASMIRA_CCACHE_DIR:-${CCACHE_DIR:-$HOME/.cache/casmira-ccache}}
    CCACHE_DIR=$dir ccache -s 2>/dev/null | grep -E '^ *(Cacheable calls|Hits|Misses|Cache size)' || true
  fi
}
run_began=$(date +%s)
command -v ccache >/dev/null 2>&1 && CCACHE_DIR=${CASMIRA_CCACHE_DIR:-${CCACHE_DIR:-$HOME/.cache/casmira-ccache}} ccache -z >/dev/null 2>&1

stage_start installs
bash scripts/install-deps.sh || exit 1
stage_end
for w in native win; do
  stage_start "build $w"
  bash scripts/build.sh "$w" || { echo "build failed"; exit 1; }
  ccache_line
  stage_end
done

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

stage_start "native tests"
ctest --test-dir "$B/native" --output-on-failure -j "$(nproc)" --timeout 600 2>&1 | tee "$B/native-tests.log"
count "$B/native-tests.log"
stage_end

if [ -f "$root/fuzz/CMakeLists.txt" ]; then
  stage_start "build fuzz"
  cmake -S "$root" -B "$B/fuzz" -DCASMIRA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null &&
     cmake --build "$B/fuzz" --target casmira_fuzz_targets -j "$(nproc)" >/dev/null
  fuzz_built=$?
  ccache_line
  stage_end
  if [ "$fuzz_built" -eq 0 ]; then
    stage_start "fuzz (${FUZZ_SECONDS}s each)"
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
    stage_end
  else
    echo "fuzz build failed"
    failed=$((failed + 1))
  fi
fi

casmira_detect_wine
windir="$B/win"
if [ "$CASMIRA_WINE_ARCH" = win64 ]; then
  echo "This kernel cannot run 32-bit programs: the Windows tests run from an x86_64 build under wine64."
  windir="$B/win64"
  stage_start "build win64"
  BUILD_DIR="$B" bash scripts/build.sh win64 || { echo "x86_64 build failed"; exit 1; }
  ccache_line
  stage_end
fi
stage_start "Windows tests"
casmira_start_xvfb || exit 1
CASMIRA_UNMANAGED=1 casmira_prepare_prefix "$B/wine-$CASMIRA_WINE_ARCH"
ctest --test-dir "$windir" --output-on-failure -j 4 --timeout 600 2>&1 | tee "$B/win-tests.log"
count "$B/win-tests.log"
stage_end

echo
stage_summary
total=$(( $(date +%s) - run_began ))
printf '  %-20s %8s\n' total "$(printf '%d:%02d' $((total / 60)) $((total % 60)))"
echo "all: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
