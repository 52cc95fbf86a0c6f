#!/bin/sh
# SPDX-License-Identifier: MIT
# The display tests' one display (Xvfb), and their Wine session on it. A session's desktop process
# (explorer.exe) is started by the first program that needs a desktop and ends about a second after
# the last; every program of the session draws through the driver that it loaded, whatever its own
# DISPLAY. One started with no display (as the other Windows tests run) leaves the others no driver,
# and their windows are never made. So the programs on the display run in a prefix and wineserver of
# their own, each with the display.
#   test_display.sh start FILE PREFIX   starts Xvfb (FILE gets its number), then PREFIX's server
#   test_display.sh stop FILE PREFIX    ends both
#   test_display.sh run FILE CMD        runs CMD on it (without one, as for listing the tests, on none)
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
    for _ in $(seq 400); do [ -s "$file" ] && break; sleep 0.05; done
    [ -s "$file" ] || { echo "Xvfb did not start"; exit 1; }
    # A server of an earlier run, or of the listing of the tests (with no display), goes with its
    # desktop process; the one started here keeps none of this test's streams.
    export WINEPREFIX="$1"
    wineserver -k 2>/dev/null || true
    wineserver -p </dev/null >/dev/null 2>&1
    ;;
  stop)
    WINEPREFIX="$1" wineserver -k 2>/dev/null || true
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
