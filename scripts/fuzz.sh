#!/usr/bin/env bash
# A long soak of every libFuzzer target before a release:
#   scripts/fuzz.sh [seconds]     (default 600 seconds per target)
# Builds the fuzz build (clang, -DCASMIRA_FUZZ=ON) as scripts/test.sh does and
# runs each fuzz/fuzz_* binary with a copy of its corpus fuzz/corpus/<name
# without fuzz_>. Findings are left in $BUILD_DIR/fuzz-findings/<name>/;
# inputs worth keeping can be copied into the corpus by hand.
# Prints one line per target and "N clean, N failed"; fails when any failed.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
B=${BUILD_DIR:-$root/build}
seconds=${1:-600}
if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: scripts/fuzz.sh [seconds]" >&2
  exit 2
fi
cd "$root"

echo "=== fuzz build ==="
if ! cmake -S "$root" -B "$B/fuzz" -DCASMIRA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null ||
   ! cmake --build "$B/fuzz" --target casmira_fuzz_targets -j "${JOBS:-$(nproc)}" >/dev/null; then
  echo "fuzz build failed"
  exit 1
fi

clean=0
failed=0
for t in "$B"/fuzz/fuzz/fuzz_*; do
  [ -x "$t" ] || continue
  name=$(basename "$t")
  corpus="$root/fuzz/corpus/${name#fuzz_}"
  findings="$B/fuzz-findings/$name"
  work=$(mktemp -d)
  mkdir -p "$findings"
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/ 2>/dev/null
  echo "=== $name (${seconds}s) ==="
  if "$t" -max_total_time="$seconds" -rss_limit_mb=2048 -artifact_prefix="$findings/" \
       "$work" >"$B/$name.soak.log" 2>&1; then
    echo "$name: clean ($(ls "$work" | wc -l) inputs in the working corpus)"
    clean=$((clean + 1))
  else
    echo "$name: FAILED (log $B/$name.soak.log, inputs in $findings)"
    tail -n 40 "$B/$name.soak.log"
    failed=$((failed + 1))
  fi
  rm -rf "$work"
done

echo
echo "fuzz: $clean clean, $failed failed"
[ "$failed" -eq 0 ]
