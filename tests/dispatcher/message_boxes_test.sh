#!/bin/sh
# SPDX-License-Identifier: MIT
# Every kind of tddisp's message box in a real window under Xvfb, in Japanese and in English: each
# comes up, is closed with its OK button from the keyboard, and leaves nothing on standard error;
# each is saved as a PNG. Usage: message_boxes_test.sh BINDIR [FOLDER for the PNGs]
set -eu
bin=$(CDPATH='' cd -- "$1" && pwd)
command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v import >/dev/null ||
  { echo "Xvfb, xdotool or import (imagemagick) missing"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tandrel-boxes.XXXXXX")
shots=${2:-$work/shots}
mkdir -p "$shots"
xvfb=""
cleanup() { [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
unset WAYLAND_DISPLAY LANGUAGE LC_MESSAGES LANG
. "$(dirname "$bin")/store_layout.sh"

. "$(dirname "$0")/../support/xvfb_display.sh"
open_display "$work"
export XDG_CONFIG_HOME="$work/config"

# Two machine stores: one without the library key, one with the rows.
mkdir -p "$work/bare" "$work/set" "$work/files"
TANDREL_MACHINE_DIR="$work/set" "$bin/tdreg" set "$store_library_key" DOC TDDLLDOC
TANDREL_MACHINE_DIR="$work/set" "$bin/tdreg" set "$store_library_key" JPG TDDLLJPG
# DOC's type 2 (plain text) has a stored program that is not an executable; type 1 has none.
printf 'notes\n' >"$work/files/notes.txt"
TANDREL_MACHINE_DIR="$work/set" "$bin/tdreg" set "${store_extension_key_prefix}DOC" \
  "$(store_app_value 2)" "$work/files/notes.txt"
printf 'plain text\n' >"$work/files/memo.doc"
printf '\320\317\021\340\241\261\032\341document' >"$work/files/report.doc"
printf 'not a picture\n' >"$work/files/photo.jpg"
printf 'text\n' >"$work/files/list.txt"
printf 'text\n' >"$work/files/say\"hi\".doc"

# Shows the box for one case and saves it: NAME STORE FILE, under the language of the caller. The
# file is named from its folder, so that the pictures show no temporary path. A box that is not up
# within tddisp's bound of 2 s goes to standard error instead, as it should; on a loaded machine
# that is tried again, twice.
box() {
  name=$1 store=$2 file=$3
  for attempt in 1 2 3; do
    (cd "$work/files" && TANDREL_MACHINE_DIR="$work/$store" exec "$bin/tddisp" "$file") 2>"$work/err" &
    run=$!
    # The box's caption is its window's name; a tddisp that ended without one ends the wait.
    win=""
    while [ -z "$win" ] && kill -0 "$run" 2>/dev/null; do
      win=$(xdotool search --name '^Rozovud Orerarudur$' 2>/dev/null | head -n 1) || true
      [ -n "$win" ] || sleep 0.05
    done
    [ -n "$win" ] && break
    wait "$run" || true
    [ "$attempt" -lt 3 ] || fail "$name: no box came up: $(cat "$work/err")"
  done
  sleep 0.3
  import -window "$win" "$shots/$name.png"
  xdotool windowfocus --sync "$win" key Return
  status=0
  wait "$run" || status=$?
  [ "$status" = 255 ] || fail "$name: tddisp exited $status"
  [ ! -s "$work/err" ] || fail "$name: the box went to standard error: $(cat "$work/err")"
  [ -s "$shots/$name.png" ] || fail "$name: no screenshot"
}

for language in ja en; do
  if [ "$language" = en ]; then export LC_ALL=C.UTF-8 LANGUAGE=en; else export LC_ALL=C.UTF-8; unset LANGUAGE; fi
  box "tddisp-$language-no-library-key" bare memo.doc
  box "tddisp-$language-no-library" set list.txt
  box "tddisp-$language-no-program" set report.doc
  box "tddisp-$language-not-executable" set memo.doc
  box "tddisp-$language-name-with-quote" set 'say"hi".doc'
  box "tddisp-$language-unreadable" set missing.doc
  box "tddisp-$language-not-a-kind" set photo.jpg
done
echo "ok: every message box came up, closed from the keyboard and was saved"
