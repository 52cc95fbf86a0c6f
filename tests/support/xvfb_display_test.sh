#!/bin/sh
# SPDX-License-Identifier: MIT
# The display tests' helpers on a display that does not come up: each case ends, fails and says
# why, rather than waiting for ever. Usage: xvfb_display_test.sh
set -eu
command -v xdotool >/dev/null || { echo "SKIP: xdotool missing"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/tandrel-display.XXXXXX")
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
helpers="$(dirname -- "$0")/xvfb_display.sh"
fail() { echo "FAIL: $*"; exit 1; }

# An Xvfb that gives up at once, as one does without a free display or a font.
mkdir "$work/broken-bin"
printf '#!/bin/sh\necho "Fatal server error: no screens found" >&2\nexit 1\n' >"$work/broken-bin/Xvfb"
chmod 0755 "$work/broken-bin/Xvfb"

# case|PATH in front|what the helper runs|what its failure must say
while IFS='|' read -r name front run expected; do
  mkdir "$work/$name"
  status=0
  (
    PATH="${front:+$work/$front:}$PATH" DISPLAY=:4242
    export PATH DISPLAY
    . "$helpers"
    display_work="$work/$name"
    eval "$run"
  ) >"$work/$name.out" 2>"$work/$name.err" || status=$?
  [ "$status" != 0 ] || fail "$name: the helper did not fail"
  grep -q "$expected" "$work/$name.err" || fail "$name: $(cat "$work/$name.err")"
  echo "ok: $name: $(head -n 1 "$work/$name.err")"
done <<CASES
XvfbEnds|broken-bin|open_display "$work/XvfbEnds"|Xvfb ended: Fatal server error: no screens found
NoDisplay||find_window 'Zaduved Avoza' >/dev/null|no window 'Zaduved Avoza': xdotool: .*Can't open display
CASES

# A display that is up, and a window that never comes.
if command -v Xvfb >/dev/null; then
  . "$helpers"
  open_display "$work"
  status=0
  (find_window 'no such window' >/dev/null) 2>"$work/none.err" || status=$?
  [ "$status" != 0 ] && grep -q "no window 'no such window' within 20 s" "$work/none.err" ||
    fail "a window that never comes: $(cat "$work/none.err")"
  echo "ok: a window that never comes: $(cat "$work/none.err")"
fi
