#!/bin/sh
# SPDX-License-Identifier: MIT
# TDSETUP.EXE under Wine, with the keyboard only: a program chosen for each of the six types lands
# in the registry; Escape and Alt+F4 store nothing; the system menu opens the About box.
# Usage: keyboard_test.sh BINDIR WINE_RUN DISPLAY_FILE
set -eu
bin=$1 wine_run=$2 display_file=$3
. "$(dirname "$0")/tdsetup_session.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/tandrel-keys.XXXXXX")
trap 'rm -rf "$work"' EXIT
# A fresh store: TDSETUP makes the library key with its default rows.
"$wine_run" reg delete 'HKCU\Software\Obrenti\Tandrel' /f /reg:32 >/dev/null 2>&1 || true
"$wine_run" reg delete 'HKLM\SOFTWARE\Obrenti\Tandrel' /f /reg:32 >/dev/null 2>&1 || true

# One program of this build's under a name of its own for each type; the platform's check wants
# an executable file.
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }
for ext in DOC JPG PIC; do
  for n in 1 2; do cp "$bin/TDSETUP.EXE" "$work/$ext-$n.exe"; done
done

# The extension box sorts DOC, JPG, PIC; each library has two types.
start_setup ja_JP.UTF-8
row=0
for ext in DOC JPG PIC; do
  for n in 1 2; do
    set -- alt+e Home
    i=0
    while [ $i -lt $row ]; do set -- "$@" Down; i=$((i + 1)); done
    set -- "$@" Tab Home
    [ "$n" = 2 ] && set -- "$@" Down
    keys "$@" alt+p "type:$(winpath "$work/$ext-$n.exe")" alt+s
  done
  row=$((row + 1))
done
keys alt+c
wait_setup
for ext in DOC JPG PIC; do
  for n in 1 2; do
    got=$(value "$ext" "$n")
    [ "$got" = "$(winpath "$work/$ext-$n.exe")" ] || fail "$ext App$n is '$got'"
  done
done

# Escape and Alt+F4 leave the dialog without storing the typed path, not even on the way out.
for leave in Escape alt+F4; do
  start_setup ja_JP.UTF-8
  keys alt+e Home Tab Home alt+p "type:$(winpath "$work/PIC-1.exe")" "$leave"
  wait_setup
  [ "$(value DOC 1)" = "$(winpath "$work/DOC-1.exe")" ] || fail "$leave stored '$(value DOC 1)'"
done

# The system menu's last entry opens the About box; OK closes it, back to the dialog. (Up from the
# first entry is the last: Wine adds an entry of its own whose access key is A too.)
start_setup ja_JP.UTF-8
keys alt+space Up Return
about=$(timeout 30 xdotool search --sync --onlyvisible --pid "$app" --name '^バージョン情報$' | head -n 1)
[ -n "$about" ] || fail "no About box"
xdotool windowfocus --sync "$about" key Return
# Back in the dialog, Escape ends it: it would only close a box still open.
sleep 1
keys Escape
wait_setup
echo "ok: six types chosen by keyboard; Escape and Alt+F4 stored nothing; About from the system menu"
