# SPDX-License-Identifier: MIT
# Sourced by the tests that need a display. open_display WORK starts a display of the test's own in
# $xvfb and sets DISPLAY; Xvfb names its number on the descriptor. A display that does not come up
# within 20 s, and a window that does not, fail the test at once in one line, with the reason.
open_display() {
  display_work=$1
  exec 3>"$1/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>"$1/xvfb.err" &
  xvfb=$!
  for _ in $(seq 400); do
    [ -s "$1/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || { echo "FAIL: Xvfb ended: $(tail -n 3 "$1/xvfb.err")" >&2; exit 1; }
    sleep 0.05
  done
  [ -s "$1/display" ] || { echo "FAIL: Xvfb gave no display within 20 s" >&2; exit 1; }
  export DISPLAY=":$(cat "$1/display")"
  unset WAYLAND_DISPLAY
}

# find_window NAME [SEARCH OPTION...]: the id of the first window of that name, waited for up to
# 20 s (xdotool's --sync alone waits for ever); xdotool's own words, such as "Can't open display",
# go with the failure.
find_window() {
  name=$1
  shift
  found=$(timeout 20 xdotool search --sync "$@" --name "$name" 2>"$display_work/xdotool.err" | head -n 1) || true
  [ -z "$found" ] || { echo "$found"; return 0; }
  if [ -s "$display_work/xdotool.err" ]; then
    echo "FAIL: no window '$name': xdotool: $(tail -n 2 "$display_work/xdotool.err")" >&2
  else
    echo "FAIL: no window '$name' within 20 s" >&2
  fi
  exit 1
}
