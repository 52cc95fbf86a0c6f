#!/bin/sh
# SPDX-License-Identifier: MIT
# Screenshots of TDSETUP.EXE under Wine, in English and Japanese, as the README shows them beside
# the Linux ones: sh tests/setup/windows/screenshots.sh ... docs puts them in place (the test
# writes them into its build folder).
# Usage: screenshots.sh BINDIR WINE_RUN DISPLAY_FILE OUTDIR
set -eu
bin=$1 wine_run=$2 display_file=$3 out=$4
. "$(dirname "$0")/tdsetup_session.sh"
command -v import >/dev/null || { echo "import (imagemagick) missing"; exit 77; }
mkdir -p "$out"
# The dialog as a user without choices of their own sees it.
"$wine_run" reg delete 'HKCU\Software\Obrenti\Tandrel' /f /reg:32 >/dev/null 2>&1 || true

# shot FILE LANG KEYS...: the dialog, the keys, then the window's picture once it is drawn.
shot() {
  file=$1
  start_setup "$2"
  shift 2
  keys "$@"
  sleep 0.5
  import -window "$win" "$out/$file"
  keys Escape
  wait_setup
  [ -s "$out/$file" ] || fail "no $file"
}

shot tdsetup-windows-en.png en_US.UTF-8
shot tdsetup-windows-ja.png ja_JP.UTF-8 alt+p 'type:C:\Program Files\Obrenti\Viewer\viewer.exe'
echo "ok: $(ls "$out" | tr '\n' ' ')"
