#!/bin/sh
# SPDX-License-Identifier: MIT
# TDSETUP's accessibility tree as a screen reader reads it (AT-SPI), in English and Japanese: a real
# window under Xvfb, on a session bus of its own. Usage: accessibility_tree_test.sh BINDIR
set -eu
bin=$1
here=$(dirname "$0")
command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v dbus-run-session >/dev/null ||
  { echo "Xvfb, xdotool or dbus-run-session missing"; exit 77; }
# Debian's Python has the module, another python3 first on PATH may not.
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "python3-pyatspi missing"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tandrel-a11y.XXXXXX")
xvfb=""
cleanup() { [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; cat "$work"/bus-*.err "$work"/tdsetup-*.err 2>/dev/null | grep -v "^dbus-daemon\|SpiRegistry" >&2 || true; rm -rf "$work"; }
trap cleanup EXIT
export TANDREL_MACHINE_DIR="$work/machine" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
. "$(dirname "$bin")/store_layout.sh"

. "$(dirname "$0")/../support/xvfb_display.sh"
open_display "$work"

# A row whose library cannot be loaded sorts first, so message 199 comes before the dialog.
mkdir -p "$TANDREL_MACHINE_DIR"
"$bin/tdreg" set "$store_library_key" AAA TDDLLNONE >/dev/null
for row in DOC:TDDLLDOC JPG:TDDLLJPG PIC:TDDLLPIC; do
  "$bin/tdreg" set "$store_library_key" "${row%%:*}" "${row#*:}" >/dev/null
done
"$bin/tdreg" set "${store_machine_key_prefix}DOC" "$(store_app_value 1)" /usr/bin/everyone >/dev/null
status=0
for language in en ja; do
  case $language in en) LANG=en_US.UTF-8 ;; ja) LANG=C.UTF-8 ;; esac
  export LANG XDG_CONFIG_HOME="$work/config-$language"
  dbus-run-session -- sh -c '
    "$1/tdsetup" 2>"$2/tdsetup-$3.err" &
    app=$!
    /usr/bin/python3 "$4/accessibility_tree.py" "$3"; result=$?
    for _ in $(seq 100); do kill -0 $app 2>/dev/null || break; sleep 0.05; done
    kill $app 2>/dev/null
    exit $result' sh "$bin" "$work" "$language" "$here" 2>"$work/bus-$language.err" || status=1
done
[ $status -eq 0 ] && echo "ok: every control named by its label or text, one focused, the extension box's value following Down, the grey choice told, a failed Set's box giving the text and why, in English and Japanese"
exit $status
