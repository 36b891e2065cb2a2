#!/usr/bin/env bash
# Starts Casmira under Wine, waits for its main window and photographs the
# screen: an artefact of the test run, not an assertion.
#   screenshot.sh <Casmira.exe> <output.png>
# Runs inside the test command's environment (WINEPREFIX, DISPLAY, CASMIRA_WINE).
set -u
exe=$1
out=$2
mkdir -p "$(dirname "$out")"
: "${DISPLAY:?no DISPLAY: run through scripts/test.sh}"
"${CASMIRA_WINE:-wine}" "$exe" >/dev/null 2>&1 &
pid=$!
status=0
if ! timeout 120 xdotool search --sync --onlyvisible --name "Quintaro for Norva-900RK" >/dev/null 2>&1; then
  echo "screenshot: the main window did not appear" >&2
  status=1
else
  # Let the window finish painting before the picture.
  for i in 1 2 3 4 5 6 7 8 9 10; do sleep 0.3; done
  import -window root "$out" || status=1
  [ -s "$out" ] && echo "screenshot: $out"
fi
"${CASMIRA_WINE:-wine}" taskkill /F /IM Casmira.exe >/dev/null 2>&1
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit $status
