# SPDX-License-Identifier: MIT
# Sourced by the tests that drive TDSETUP.EXE under Wine with xdotool, on the run's one display:
# set bin, wine_run (the display session's, wine-display-run) and display_file first.
command -v xdotool >/dev/null || { echo "xdotool missing"; exit 77; }
[ -s "$display_file" ] || { echo "no test display"; exit 77; }
DISPLAY=":$(cat "$display_file")"
export DISPLAY
fail() { echo "FAIL: $*"; exit 1; }

# windows: what the display holds, for a failure.
windows() {
  xdotool search --name . 2>/dev/null | while read -r w; do
    printf '%s (pid %s); ' "$(xdotool getwindowname "$w")" "$(xdotool getwindowpid "$w" 2>/dev/null)"
  done
}

# find_window NAME: $win, the first visible window of $app whose name matches NAME, waited for up
# to 120 s. A TDSETUP that ends first (Wine gave it no window) fails at once.
find_window() {
  win=
  for _ in $(seq 600); do
    win=$(xdotool search --onlyvisible --pid "$app" --name "$1" 2>/dev/null | head -n 1)
    [ -z "$win" ] || return 0
    if ! kill -0 "$app" 2>/dev/null; then
      status=0
      wait "$app" || status=$?
      fail "TDSETUP ended ($status) before a window '$1' showed; the display has: $(windows)"
    fi
    sleep 0.2
  done
  fail "no window '$1' of $app within 120 s; the display has: $(windows)"
}

# start_setup LANG: TDSETUP.EXE in the language; $app is the process, $win its dialog.
start_setup() {
  LANG=$1 "$wine_run" "$bin/TDSETUP.EXE" &
  app=$!
  find_window '^Zaduved Avoza$'
  # Until Wine has activated it, keys would go nowhere.
  sleep 0.5
}

# keys KEY...: each key to the window (a "type:" key types its text).
keys() {
  for k; do
    case $k in
      type:*) xdotool windowfocus --sync "$win" type --delay 20 "${k#type:}" ;;
      *) xdotool windowfocus --sync "$win" key "$k" ;;
    esac
    sleep 0.2
  done
}

# Waits for TDSETUP to end, as the keys given closed it; one that is still open after 30 s fails.
wait_setup() {
  for _ in $(seq 150); do
    if ! kill -0 "$app" 2>/dev/null; then
      status=0
      wait "$app" || status=$?
      [ "$status" = 0 ] || fail "TDSETUP did not end by the keys ($status)"
      return 0
    fi
    sleep 0.2
  done
  kill "$app"
  fail "TDSETUP still open 30 s after the keys"
}

# value EXT N: App<N> of the user's key of the extension, "" when there is none.
value() {
  "$wine_run" reg query "HKCU\\Software\\Obrenti\\Tandrel\\$1" /v "App$2" /reg:32 2>/dev/null |
    tr -d '\r' | sed -n "s/^ *App$2 *REG_SZ *//p"
}
