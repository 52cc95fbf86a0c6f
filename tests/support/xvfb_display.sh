# SPDX-License-Identifier: MIT
# Sourced by the tests that need a display: open_display WORK starts a display of the test's own in $xvfb
# and sets DISPLAY; Xvfb names its number on the descriptor.
open_display() {
  exec 3>"$1/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 400); do [ -s "$1/display" ] && break; sleep 0.05; done
  export DISPLAY=":$(cat "$1/display")"
  unset WAYLAND_DISPLAY
}
