#!/bin/sh
# SPDX-License-Identifier: MIT
# Screenshots of TDSETUP's real window under Xvfb, in English and Japanese, as the README shows
# them: sh tests/setup/screenshots.sh build/ci/bin docs   (the test writes them into its build
# folder). Usage: screenshots.sh BINDIR OUTDIR
set -eu
bin=$1 out=$2
command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v import >/dev/null ||
  { echo "Xvfb, xdotool or import (imagemagick) missing"; exit 77; }
mkdir -p "$out"

work=$(mktemp -d "${TMPDIR:-/tmp}/tandrel-shots.XXXXXX")
xvfb=""
cleanup() { [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

. "$(dirname "$0")/../support/xvfb_display.sh"
open_display "$work"

keys() { for k; do xdotool windowfocus --sync "$win" key --delay 50 "$k"; sleep 0.2; done; }

# shot FILE LANG KEYS... : a fresh store, the dialog, the keys (a "type:" key types its text), then
# the window's picture once the program has drawn it.
shot() {
  file=$1 lang=$2
  shift 2
  export LANG="$lang" TANDREL_MACHINE_DIR="$work/machine-$file" XDG_CONFIG_HOME="$work/config-$file"
  mkdir -p "$TANDREL_MACHINE_DIR"
  "$bin/tdsetup" 2>"$work/tdsetup.err" &
  app=$!
  win=$(find_window 'Zaduved Avoza' --onlyvisible)
  sleep 0.3
  for k; do
    case $k in
      type:*) xdotool windowfocus --sync "$win" type --delay 20 "${k#type:}" ;;
      *) keys "$k" ;;
    esac
  done
  sleep 0.5
  import -window "$win" "$out/$file"
  kill "$app"
  wait "$app" 2>/dev/null || true
  [ -s "$out/$file" ] || fail "no $file"
}

shot tdsetup-en.png en_US.UTF-8
shot tdsetup-ja.png C.UTF-8
shot tdsetup.png C.UTF-8 alt+p type:/usr/bin/gedit
shot tdsetup-user.png en_US.UTF-8 alt+e Down Down Tab Down alt+p type:/home/me/bin/pic-pict
echo "ok: $(ls "$out" | tr '\n' ' ')"
