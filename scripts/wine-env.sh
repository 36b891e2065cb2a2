# Sourced by the run and test scripts: an Xvfb display and a Wine prefix of
# their own, and their clean-up.
#   casmira_start_xvfb         starts Xvfb on a free display, exports DISPLAY
#   casmira_prepare_prefix DIR makes (once) a prefix in DIR, exports WINEPREFIX;
#                              CASMIRA_UNMANAGED=1 makes its windows unmanaged (Xvfb)
#   casmira_cleanup            stops the wineserver and the Xvfb this shell started
#   casmira_detect_wine        sets CASMIRA_WINE_ARCH (win32 or win64) and CASMIRA_WINE
#
# The product is 32-bit (PE32). Some Linux kernels cannot execute 32-bit
# programs at all (no IA-32 emulation), and then Wine's 32-bit loader fails
# with "Exec format error". On such a machine the Windows tests run from an
# x86_64 build of the same sources under wine64, and the run script starts the
# x86_64 Casmira.

CASMIRA_XVFB_PID=""

casmira_detect_wine() {
  if /usr/lib/wine/wine --version >/dev/null 2>&1; then
    CASMIRA_WINE_ARCH=win32
    CASMIRA_WINE=/usr/lib/wine/wine
  else
    CASMIRA_WINE_ARCH=win64
    CASMIRA_WINE=/usr/lib/wine/wine64
    export WINELOADER=/usr/lib/wine/wine64
  fi
  export CASMIRA_WINE_ARCH CASMIRA_WINE
}

casmira_start_xvfb() {
  local f
  f=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$f" >/dev/null 2>&1 &
  CASMIRA_XVFB_PID=$!
  local i
  for i in $(seq 1 100); do
    [ -s "$f" ] && break
    sleep 0.1
  done
  if [ ! -s "$f" ]; then
    echo "Xvfb did not start" >&2
    rm -f "$f"
    return 1
  fi
  export DISPLAY=":$(head -n1 "$f")"
  rm -f "$f"
}

# COM1..COM29 of the prefix point at symlinks in $WINEPREFIX/../ttys/comN.
# Nothing is behind them until a harness links a pseudo-terminal there, so a
# port probe finds only the ports a test or the run script provides.
casmira_prepare_prefix() {
  local dir=$1
  [ -n "${CASMIRA_WINE:-}" ] || casmira_detect_wine
  export WINEPREFIX=$dir
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  mkdir -p "$(dirname "$dir")"
  local ttys
  ttys=$(cd "$(dirname "$dir")" && pwd)/ttys
  mkdir -p "$ttys"
  export CASMIRA_TTY_DIR=$ttys
  local stamp="$ttys $CASMIRA_WINE_ARCH unmanaged=${CASMIRA_UNMANAGED:-0}"
  if [ ! -f "$dir/.casmira-ready" ] || [ "$(cat "$dir/.casmira-ready")" != "$stamp" ]; then
    rm -rf "$dir"
    WINEARCH=$CASMIRA_WINE_ARCH "$CASMIRA_WINE" wineboot -i >/dev/null 2>&1
    local reg
    reg=$(mktemp --suffix=.reg)
    {
      printf 'REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Wine\\Ports]\r\n'
      local n
      for n in $(seq 1 29); do
        printf '"COM%d"="%s/com%d"\r\n' "$n" "$ttys" "$n"
      done
      # Xvfb has no window manager: windows that Wine lets one manage wait
      # for it on every show and close; unmanaged ones do not. A person's
      # display keeps its window manager.
      if [ "${CASMIRA_UNMANAGED:-0}" = 1 ]; then
        printf '\r\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="N"\r\n'
      fi
    } >"$reg"
    "$CASMIRA_WINE" regedit /S "$("$CASMIRA_WINE" winepath -w "$reg" 2>/dev/null)" >/dev/null 2>&1
    rm -f "$reg"
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    echo "$stamp" >"$dir/.casmira-ready"
  fi
  # One server for the whole run, started here with its output away from the
  # programs: a test program that started it would hand it its output pipe,
  # and CTest would wait on that pipe until every other Wine program ended.
  wineserver -p >/dev/null 2>&1 </dev/null || true
  if [ -n "${DISPLAY:-}" ]; then
    "$CASMIRA_WINE" wineboot >/dev/null 2>&1 </dev/null || true
  fi
}

casmira_cleanup() {
  if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k >/dev/null 2>&1 || true
  fi
  if [ -n "$CASMIRA_XVFB_PID" ]; then
    kill "$CASMIRA_XVFB_PID" >/dev/null 2>&1 || true
    wait "$CASMIRA_XVFB_PID" 2>/dev/null || true
    CASMIRA_XVFB_PID=""
  fi
}
