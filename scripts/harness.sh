#!/usr/bin/env bash
# The end-to-end harness: a simulated register behind a Wine COM port.
#
#   harness.sh start N [casmira-sim options...]   serve COM N, return when ready
#   harness.sh stop N                             stop it and remove its link
#   harness.sh run N [options...] -- COMMAND...   start, run COMMAND, stop
#
# The simulator makes a raw pseudo-terminal pair and points
# $CASMIRA_TTY_DIR/comN at its slave: the Wine prefix of scripts/wine-env.sh
# maps COM1..COM29 to exactly those links. It keeps a slave descriptor of its
# own open, so the port can be opened and closed any number of times.
#
# Environment: CASMIRA_TTY_DIR (set by casmira_prepare_prefix; otherwise taken
# from WINEPREFIX's folder), CASMIRA_SIM (default: the native build's
# casmira-sim under $BUILD_DIR, default build/).
# The script can also be sourced for casmira_sim_start / casmira_sim_stop.
#
# The tests take their ports from cmake/ComPorts.cmake (casmira_sim_fixture,
# casmira_reserve_com_port), which stops the configuration on a port given
# twice, so parallel test runs never share one.

_casmira_harness_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

_casmira_tty_dir() {
  if [ -n "${CASMIRA_TTY_DIR:-}" ]; then
    echo "$CASMIRA_TTY_DIR"
  elif [ -n "${WINEPREFIX:-}" ]; then
    echo "$(cd "$(dirname "$WINEPREFIX")" && pwd)/ttys"
  else
    echo "harness: CASMIRA_TTY_DIR and WINEPREFIX are both unset" >&2
    return 1
  fi
}

_casmira_sim_bin() {
  if [ -n "${CASMIRA_SIM:-}" ]; then
    echo "$CASMIRA_SIM"
  else
    echo "${BUILD_DIR:-$_casmira_harness_root/build}/native/sim/casmira-sim"
  fi
}

# casmira_sim_start N [options...]
casmira_sim_start() {
  local n=$1
  shift
  local dir sim
  dir=$(_casmira_tty_dir) || return 1
  sim=$(_casmira_sim_bin)
  if [ ! -x "$sim" ]; then
    echo "harness: no simulator at $sim (build the native build first)" >&2
    return 1
  fi
  mkdir -p "$dir"
  casmira_sim_stop "$n" 2>/dev/null
  rm -f "$dir/com$n.ready"
  # Detached, with its own output: a caller that waits for its pipes (CTest)
  # must not wait for the simulator too.
  setsid "$sim" --tty "$dir/com$n" --ready "$dir/com$n.ready" --lifetime 3600 "$@" \
    >"$dir/com$n.log" 2>&1 </dev/null &
  echo $! >"$dir/com$n.pid"
  local i
  for i in $(seq 1 200); do
    if [ -s "$dir/com$n.ready" ]; then
      return 0
    fi
    if ! kill -0 "$(cat "$dir/com$n.pid")" 2>/dev/null; then
      echo "harness: the simulator for COM$n ended:" >&2
      cat "$dir/com$n.log" >&2
      return 1
    fi
    sleep 0.05
  done
  echo "harness: the simulator for COM$n did not come up" >&2
  return 1
}

# casmira_sim_stop N: stops the simulator this harness started on COM N.
casmira_sim_stop() {
  local n=$1
  local dir pid i
  dir=$(_casmira_tty_dir) || return 1
  [ -f "$dir/com$n.pid" ] || return 0
  pid=$(cat "$dir/com$n.pid")
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid" 2>/dev/null
    for i in $(seq 1 100); do
      # Gone, or ended and only waiting to be reaped by init.
      case $(ps -o stat= -p "$pid" 2>/dev/null) in
        ''|Z*) break ;;
      esac
      sleep 0.05
    done
    case $(ps -o stat= -p "$pid" 2>/dev/null) in
      ''|Z*) ;;
      *) kill -KILL "$pid" 2>/dev/null ;;
    esac
  fi
  rm -f "$dir/com$n.pid" "$dir/com$n.ready"
  return 0
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -u
  cmd=${1:-}
  port=${2:-}
  case $cmd in
    start|stop|run) ;;
    *) echo "usage: harness.sh start|stop|run N [options...] [-- command...]" >&2; exit 2 ;;
  esac
  if ! [[ $port =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 29 ]; then
    echo "harness: the COM port number must be 1..29" >&2
    exit 2
  fi
  shift 2
  case $cmd in
    start) casmira_sim_start "$port" "$@" ;;
    stop) casmira_sim_stop "$port" ;;
    run)
      opts=()
      while [ $# -gt 0 ] && [ "$1" != "--" ]; do opts+=("$1"); shift; done
      [ $# -gt 0 ] && shift
      casmira_sim_start "$port" "${opts[@]}" || exit 1
      "$@"
      rc=$?
      casmira_sim_stop "$port"
      exit $rc ;;
  esac
fi
