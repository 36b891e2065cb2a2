#!/usr/bin/env bash
# Runs a Windows test program under Wine (scripts/wine-run.sh) with its
# output going through a file. A Wine server started by the program inherits
# that file rather than CTest's pipe, so CTest sees the test end when the
# program ends, not when the last Wine program of the whole run does.
#   run-detached.sh WINE-RUN PROGRAM [ARGS...]
log=$(mktemp)
"$@" >"$log" 2>&1 </dev/null
rc=$?
cat "$log"
rm -f "$log"
exit $rc
