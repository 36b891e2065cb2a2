# Sourced by the benchmarks that run a Windows program against the simulated
# register (needs root and B set, and the current folder at the root):
#   sim_bench_prepare SUBDIR/NAME.exe   finds the program in the Windows build
#                                       that Wine runs here (exports exe), makes
#                                       the benchmark prefix and points
#                                       CASMIRA_SIM at the native simulator
. scripts/wine-env.sh
. scripts/harness.sh

sim_bench_prepare() {
  casmira_detect_wine
  local windir="$B/win"
  [ "$CASMIRA_WINE_ARCH" = win64 ] && windir="$B/win64"
  exe="$windir/bench/$1"
  if [ ! -f "$exe" ]; then
    echo "no $exe: build the Windows build first (scripts/build.sh ${CASMIRA_WINE_ARCH/win32/win})" >&2
    return 1
  fi
  casmira_prepare_prefix "$B/wine-bench"
  export CASMIRA_SIM="$B/native/sim/casmira-sim"
}
