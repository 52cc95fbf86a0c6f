#!/bin/sh
# SPDX-License-Identifier: MIT
# TDSETUP in a real window under Xvfb, driven by its access keys as a user would with a keyboard;
# then tddisp starts the stored program. Usage: real_window_test.sh BINDIR [SCREENSHOT.png]
set -eu
bin=$1 shot=${2:-}
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tandrel-window.XXXXXX")
xvfb=""
cleanup() { [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
export TANDREL_MACHINE_DIR="$work/machine" XDG_CONFIG_HOME="$work/config" LANG=C.UTF-8
mkdir -p "$TANDREL_MACHINE_DIR"
# So that Qt has nothing to say on standard error where the session gives no runtime directory.
export XDG_RUNTIME_DIR="$work/runtime" && mkdir -m 700 "$XDG_RUNTIME_DIR"
fail() { echo "FAIL: $*"; exit 1; }
# The programs' directory is bin in the build tree.
. "$(dirname "$bin")/store_layout.sh"

. "$(dirname "$0")/../support/xvfb_display.sh"
open_display "$work"

cat >"$work/wordproc" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$@" > "$work/started"
SCRIPT
chmod +x "$work/wordproc"

# Starts tdsetup and waits for its dialog.
start_tdsetup() {
  "$bin/tdsetup" 2>"$work/tdsetup.err" &
  app=$!
  win=$(find_window 'Zaduved Avoza')
  xdotool windowfocus --sync "$win"
  sleep 0.3
}
# Keys go to the focused window, as a keyboard's do.
keys() { for k; do xdotool windowfocus --sync "$win" key --delay 50 "$k"; sleep 0.2; done; }
ends() { for _ in $(seq 400); do kill -0 "$app" 2>/dev/null || return 0; sleep 0.05; done; fail "tdsetup still runs"; }
stored() { "$bin/tdreg" get "${store_extension_key_prefix}DOC" "$(store_app_value 1)" 2>/dev/null || true; }
# Waits until DOC's App1 holds the text, as the dialog handles keys in its own time; a loaded
# machine may take seconds.
expect_stored() {
  for _ in $(seq 400); do [ "$(stored)" = "$1" ] && return 0; sleep 0.05; done
  fail "$2 stored '$(stored)'"
}

# The system menu's About entry from the keyboard: Shift+F10, and the Menu key in the path box, which
# X turns into the box's context-menu event.
about() {
  find_window 'バージョン情報' >/dev/null
  xdotool key Escape
  for _ in $(seq 400); do xdotool search --name 'バージョン情報' >/dev/null 2>&1 || return 0; sleep 0.05; done
  fail "the About box stays open"
}

# The window class and the app id tie a window to its desktop entry: StartupWMClass there.
entry_class() { sed -n 's/^StartupWMClass=//p' "$(dirname "$0")/../../packaging/tandrel-$1.desktop.in"; }
window_class() { xprop -id "$1" WM_CLASS | sed 's/.*", "//; s/"$//'; }
# A fixed window: no maximise function or button in its Motif hints, and one size only.
fixed_window() {
  hints=$(xprop -id "$1" _MOTIF_WM_HINTS | sed 's/.*= //')
  functions=$(echo "$hints" | cut -d, -f2) decorations=$(echo "$hints" | cut -d, -f3)
  [ $((functions & 0x10)) -eq 0 ] && [ $((decorations & 0x40)) -eq 0 ] || fail "$2 offers maximise ($hints)"
  sizes=$(xprop -id "$1" WM_NORMAL_HINTS)
  min=$(echo "$sizes" | sed -n 's/.*minimum size: //p') max=$(echo "$sizes" | sed -n 's/.*maximum size: //p')
  [ -n "$min" ] && [ "$min" = "$max" ] || fail "$2 can be resized ($min, $max)"
}

# The library key holds DOC's row alone, so that DOC is the first extension whatever libraries are
# built.
"$bin/tdreg" set "$store_library_key" DOC TDDLLDOC

# A fresh user closes at once: nothing is shown, nothing written.
start_tdsetup
[ "$(window_class "$win")" = "$(entry_class tdsetup)" ] || fail "tdsetup's window class $(window_class "$win")"
fixed_window "$win" "the setup dialog"
keys alt+c
ends
# Opening DOC's key for its types may create it (empty); Close writes no value in it.
for n in 0 1; do
  "$bin/tdreg" get "${store_extension_key_prefix}DOC" "$(store_app_value $n)" >/dev/null 2>&1 &&
    fail "Close on a fresh user wrote $(store_app_value $n)"
done
[ ! -s "$work/tdsetup.err" ] || fail "Close on a fresh user said: $(cat "$work/tdsetup.err")"

# First run: DOC is chosen with Alt+E, the program typed after Alt+P and stored with Alt+S. The
# Menu key opens the system menu from the extension box and the edit menu in the path box.
start_tdsetup
[ -n "$shot" ] && import -window "$win" "$shot"
keys shift+F10 a
about
keys Menu a
about
keys alt+p Menu Escape
xdotool search --name 'バージョン情報' >/dev/null 2>&1 && fail "the Menu key in the path box opened the system menu"
keys alt+e alt+p
xdotool type --delay 20 "$work/wordproc"
keys alt+s
expect_stored "$work/wordproc" Set
# Browse opens the file dialog; Escape leaves it, and Close ends the run.
keys alt+b
browse=$(find_window '実行ファイルの選択')
xdotool windowfocus --sync "$browse" key Escape
for _ in $(seq 400); do xdotool search --name '実行ファイルの選択' >/dev/null 2>&1 || break; sleep 0.05; done
keys alt+c
ends
expect_stored "$work/wordproc" Close

# Second run: a typed path left with Escape is not stored.
start_tdsetup
keys alt+p
xdotool type --delay 20 "/usr/bin/other"
keys Escape
ends
expect_stored "$work/wordproc" Escape

# tddisp's message box is tied to tddisp's entry, and fixed as well: a file of an extension
# without a library.
printf 'x' >"$work/note.zzz"
"$bin/tddisp" "$work/note.zzz" 2>/dev/null &
disp=$!
box=$(xdotool search --sync --class "$(entry_class tddisp)" | head -n 1)
[ "$(window_class "$box")" = "$(entry_class tddisp)" ] || fail "tddisp's box has the window class $(window_class "$box")"
fixed_window "$box" "tddisp's message box"
xdotool windowfocus --sync "$box" key Return
wait "$disp" || true

# tddisp now opens a word-processor document with that program.
printf '\320\317\021\340\241\261\032\341document' >"$work/report.doc"
"$bin/tddisp" "$work/report.doc"
for _ in $(seq 400); do [ -e "$work/started" ] && break; sleep 0.05; done
[ "$(cat "$work/started" 2>/dev/null)" = "$work/report.doc" ] || fail "tddisp did not start the program"
# A typed path is stored by Close alone.
other=$(mktemp "$work/other.XXXXXX") && printf '#!/bin/sh\n' >"$other" && chmod +x "$other"
start_tdsetup
keys alt+p ctrl+a
xdotool type --delay 20 "$other"
keys alt+c
ends
expect_stored "$other" "Close after typing"

echo "ok: tdsetup stored nothing on a fresh Close, $work/wordproc for DOC type 1 and a path on Close, its windows and tddisp's box carry their entries' window class, and tddisp started the program"
