#!/usr/bin/env bash
# Runs a Windows program under Wine in the prefix and display that
# scripts/test.sh (or scripts/wine-env.sh) prepared. CTest calls it as the
# cross-compiling emulator, so test programs run as `wine-run.sh prog.exe`.
set -u
: "${WINEPREFIX:?WINEPREFIX is not set: run the tests through scripts/test.sh}"
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
exec "${CASMIRA_WINE:-wine}" "$@"
