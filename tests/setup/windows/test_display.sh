#!/bin/sh
# SPDX-License-Identifier: MIT
# The Windows tests' one display, as they have one wineserver: a single Xvfb for the run, since
# Wine's desktop process keeps the display of the first program that needed one.
#   test_display.sh start FILE     starts Xvfb in the background; FILE gets its number
#   test_display.sh stop FILE      ends it
#   test_display.sh run FILE CMD   runs CMD on it (without one, as for listing the tests, on none)
set -eu
action=$1 file=$2
shift 2
case $action in
  start)
    command -v Xvfb >/dev/null || { echo "Xvfb missing"; exit 77; }
    rm -f "$file" "$file.pid"
    # -displayfd writes the number once the server listens.
    setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$file" >/dev/null 2>&1 </dev/null &
    echo $! >"$file.pid"
    for _ in $(seq 400); do [ -s "$file" ] && exit 0; sleep 0.05; done
    echo "Xvfb did not start"
    exit 1
    ;;
  stop)
    [ -f "$file.pid" ] && kill "$(cat "$file.pid")" 2>/dev/null || true
    rm -f "$file" "$file.pid"
    ;;
  run)
    if [ -s "$file" ]; then
      DISPLAY=":$(cat "$file")"
      export DISPLAY
    fi
    unset WAYLAND_DISPLAY
    exec "$@"
    ;;
esac
