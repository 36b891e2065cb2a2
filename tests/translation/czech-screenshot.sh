#!/usr/bin/env bash
# Starts the Czech program (Casmira.exe beside quintaro_czf.dll) under Wine
# with the loader's trace, checks that the module was loaded from the
# program's own folder, and photographs the main window.
#   czech-screenshot.sh <czech/Casmira.exe> <output.png>
# Runs inside the test command's environment (WINEPREFIX, DISPLAY,
# CASMIRA_WINE); LC_ALL=cs_CZ.UTF-8 gives Wine code page 1250.
set -u
exe=$1
out=$2
mkdir -p "$(dirname "$out")"
: "${DISPLAY:?no DISPLAY: run through scripts/test.sh}"
log=$(mktemp)
WINEDEBUG=+loaddll "${CASMIRA_WINE:-wine}" "$exe" >/dev/null 2>"$log" &
pid=$!
status=0
main=""
deadline=$((SECONDS + 120))
while [ -z "$main" ] && [ "$SECONDS" -lt "$deadline" ]; do
  main=$(timeout 120 xdotool search --sync --onlyvisible --name "Quintaro pro Norva-900RK" 2>/dev/null | head -1)
  [ -n "$main" ] || sleep 0.5
done
if [ -z "$main" ]; then
  echo "czech-screenshot: the Czech main window did not appear" >&2
  status=1
else
  for i in 1 2 3 4 5 6 7 8 9 10; do sleep 0.3; done
  import -window root "$out" || status=1
fi
# The module, from the program's folder (its path ends in czech\).
folder=$(basename "$(dirname "$exe")")
if ! grep -i "Loaded .*${folder}\\\\\\\\quintaro_czf\.dll" "$log" >/dev/null; then
  echo "czech-screenshot: quintaro_czf.dll was not loaded from the program's folder:" >&2
  grep -i "quintaro" "$log" >&2
  status=1
fi
rm -f "$log"
[ "$status" = 0 ] && [ -s "$out" ] && echo "czech-screenshot: $out"
"${CASMIRA_WINE:-wine}" taskkill /F /IM Casmira.exe >/dev/null 2>&1
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit $status
