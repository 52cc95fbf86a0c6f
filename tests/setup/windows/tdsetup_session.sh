# SPDX-License-Identifier: MIT
# Sourced by the tests that drive TDSETUP.EXE under Wine with xdotool, on the run's one display:
# set bin, wine_run and display_file first.
command -v xdotool >/dev/null || { echo "xdotool missing"; exit 77; }
[ -s "$display_file" ] || { echo "no test display"; exit 77; }
DISPLAY=":$(cat "$display_file")"
export DISPLAY
fail() { echo "FAIL: $*"; exit 1; }

# start_setup LANG: TDSETUP.EXE in the language; $win is its window, $app the process.
start_setup() {
  LANG=$1 "$wine_run" "$bin/TDSETUP.EXE" &
  app=$!
  win=$(timeout 120 xdotool search --sync --onlyvisible --pid "$app" --name '^Zaduved Avoza$' | head -n 1)
  [ -n "$win" ] || fail "no window of $app; the display has: $(xdotool search --name . 2>/dev/null |
    while read -r w; do printf '%s (pid %s); ' "$(xdotool getwindowname "$w")" \
      "$(xdotool getwindowpid "$w" 2>/dev/null)"; done)"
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
  (sleep 30 && kill "$app" 2>/dev/null) &
  watchdog=$!
  status=0
  wait "$app" || status=$?
  kill "$watchdog" 2>/dev/null || true
  [ "$status" = 0 ] || fail "TDSETUP did not end by the keys ($status)"
}

# value EXT N: App<N> of the user's key of the extension, "" when there is none.
value() {
  "$wine_run" reg query "HKCU\\Software\\Obrenti\\Tandrel\\$1" /v "App$2" /reg:32 2>/dev/null |
    tr -d '\r' | sed -n "s/^ *App$2 *REG_SZ *//p"
}
