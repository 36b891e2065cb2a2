# Sourced by the benchmarks that also run a Windows program under Wine and
# Xvfb when a Windows build has it (needs root and B set):
#   wine_bench_start SUBDIR/NAME.exe   finds the first Windows build (win,
#                                      then win64) that holds bench/SUBDIR/
#                                      NAME.exe and that Wine runs here, starts
#                                      Xvfb and the prefix (both stopped at
#                                      exit) and sets winbuild to its folder;
#                                      returns 1 when there is none
wine_bench_start() {
  local w
  for w in win win64; do
    [ -x "$B/$w/bench/$1" ] || continue
    . "$root/scripts/wine-env.sh"
    casmira_detect_wine
    if [ "$w" = win ] && [ "$CASMIRA_WINE_ARCH" != win32 ]; then continue; fi
    casmira_start_xvfb
    casmira_prepare_prefix "$B/wine"
    trap casmira_cleanup EXIT
    winbuild=$B/$w
    return 0
  done
  return 1
}
