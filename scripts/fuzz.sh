#!/usr/bin/env bash
# A long soak of every libFuzzer target before a release:
#   scripts/fuzz.sh [seconds]     (default 600 seconds per target)
# Builds the fuzz build (clang, -DCASMIRA_FUZZ=ON) as scripts/test.sh does and
# runs each fuzz/fuzz_* binary with a copy of its corpus fuzz/corpus/<name
# without fuzz_>. Findings are left in $BUILD_DIR/fuzz-findings/<name>/;
# inputs worth keeping can be copied into the corpus by hand.
# Then the random sequences of user actions through the program's windows
# (tests/sequence_e2e) run under Wine with a new random seed each time, for
# SEQ_SECONDS (default: seconds) in all, SEQ_STEPS steps a run (default
# 1000); every seed is printed, and a failing run's log (its seed and steps,
# to replay with CASMIRA_SEQ_SEED and CASMIRA_SEQ_STEPS) is kept in
# $BUILD_DIR/fuzz-findings/sequence-<seed>.log. SEQ_SECONDS=0 skips it.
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

seq_seconds=${SEQ_SECONDS:-$seconds}
seq_steps=${SEQ_STEPS:-1000}
if [ "$seq_seconds" -gt 0 ]; then
  . scripts/wine-env.sh
  casmira_detect_wine
  windir="$B/win"
  [ "$CASMIRA_WINE_ARCH" = win64 ] && windir="$B/win64"
  echo "=== sequence_e2e (${seq_seconds}s, ${seq_steps} steps a run, $windir) ==="
  if ! BUILD_DIR="$B" bash scripts/build.sh "$(basename "$windir")" >"$B/sequence-build.log" 2>&1; then
    echo "sequence_e2e: Windows build failed (log $B/sequence-build.log)"
    failed=$((failed + 1))
  else
    prog=$(find "$windir/tests/sequence_e2e" -name 'sequence_e2e_tests*.exe' | head -n1)
    trap casmira_cleanup EXIT
    casmira_start_xvfb || exit 1
    CASMIRA_UNMANAGED=1 casmira_prepare_prefix "$B/wine-$CASMIRA_WINE_ARCH"
    mkdir -p "$B/fuzz-findings"
    runs=0
    bad=0
    until_time=$(( $(date +%s) + seq_seconds ))
    while [ "$(date +%s)" -lt "$until_time" ]; do
      seed=$(( (RANDOM << 15 | RANDOM) % 2000000000 + 1 ))
      log="$B/fuzz-findings/sequence-$seed.log"
      runs=$((runs + 1))
      if (cd "$(dirname "$prog")" && CASMIRA_SEQ_SEED=$seed CASMIRA_SEQ_STEPS=$seq_steps CASMIRA_SEQ_TRACE=1 \
            bash "$root/scripts/wine-run.sh" "$prog") >"$log" 2>&1; then
        echo "sequence seed $seed: clean"
        rm -f "$log"
      else
        echo "sequence seed $seed: FAILED (log $log; replay: CASMIRA_SEQ_SEED=$seed CASMIRA_SEQ_STEPS=$seq_steps)"
        grep -m 5 -E 'Failure|exception|lost|not unique|gone|shows' "$log"
        bad=$((bad + 1))
      fi
    done
    if [ "$bad" -eq 0 ]; then
      echo "sequence_e2e: clean ($runs runs)"
      clean=$((clean + 1))
    else
      echo "sequence_e2e: FAILED ($bad of $runs runs)"
      failed=$((failed + 1))
    fi
  fi
fi

echo
echo "fuzz: $clean clean, $failed failed"
[ "$failed" -eq 0 ]
