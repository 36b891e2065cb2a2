#!/usr/bin/env bash
# Starts Casmira under Wine, waits for its main window and photographs the
# screen: an artefact of the test run, not an assertion.
#   screenshot.sh <Casmira.exe> <output.png> [new-dialog]
# With "new-dialog" it first opens File/New from the keyboard, moves to the
# second row and photographs the "New..." dialog.
# Runs inside the test command's environment (WINEPREFIX, DISPLAY, CASMIRA_WINE).
set -u
exe=$1
out=$2
what=${3:-main-window}
mkdir -p "$(dirname "$out")"
: "${DISPLAY:?no DISPLAY: run through scripts/test.sh}"
"${CASMIRA_WINE:-wine}" "$exe" >/dev/null 2>&1 &
pid=$!
status=0
# A search gives up at once when a window of another program vanishes under
# it: search again until the window shows or two minutes have passed.
main=""
deadline=$((SECONDS + 120))
while [ -z "$main" ] && [ "$SECONDS" -lt "$deadline" ]; do
  main=$(timeout 120 xdotool search --sync --onlyvisible --name "Quintaro for Norva-900RK" 2>/dev/null | head -1)
  [ -n "$main" ] || sleep 0.5
done
if [ -z "$main" ]; then
  echo "screenshot: the main window did not appear" >&2
  status=1
elif [ "$what" = new-dialog ]; then
  # Keys sent while a loaded machine is still busy with the window get lost:
  # try the menu again (after closing whatever opened) until the dialog shows.
  dlg=""
  for attempt in 1 2 3 4 5; do
    sleep 1
    xdotool windowfocus --sync "$main" >/dev/null 2>&1
    sleep 0.5
    xdotool key alt+f >/dev/null 2>&1
    sleep $((attempt))
    xdotool key n >/dev/null 2>&1
    dlg=$(timeout 10 xdotool search --sync --onlyvisible --name "^New\.\.\.$" 2>/dev/null | head -1)
    [ -n "$dlg" ] && break
    xdotool key Escape Escape >/dev/null 2>&1
  done
  if [ -z "$dlg" ]; then
    echo "screenshot: the New dialog did not appear" >&2
    status=1
  else
    xdotool key Down Down >/dev/null 2>&1
    sleep 1
    import -window "$dlg" "$out" 2>/dev/null || import -window root "$out" || status=1
  fi
else
  # Let the window finish painting before the picture.
  for i in 1 2 3 4 5 6 7 8 9 10; do sleep 0.3; done
  import -window root "$out" || status=1
fi
[ "$status" = 0 ] && [ -s "$out" ] && echo "screenshot: $out"
"${CASMIRA_WINE:-wine}" taskkill /F /IM Casmira.exe >/dev/null 2>&1
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit $status
