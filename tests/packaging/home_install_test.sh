#!/bin/sh
# SPDX-License-Identifier: MIT
# A user's own install into ~/.local, as the README has it: installed, the machine step and the user
# step run, then undone with the README's commands; the home is as it was, with no folder left
# behind, and what was there before stays.
# Usage: home_install_test.sh CMAKE BUILD_DIR BINDIR LIBDIR
set -eu
cmake=$1 build=$2 bindir=$3 libdir=$4
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/tandrel-home.XXXXXX")
trap 'rm -rf "$work"' EXIT
home="$work/home"
mkdir -p "$home/.local/share/other-app" "$home/.config"
echo keep >"$home/.local/share/other-app/data"
echo keep >"$home/.config/other.conf"
listing() { (cd "$home" && find . -printf '%y %p\n' | sort); }
listing >"$work/before"

export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
  XDG_DATA_DIRS="$home/.local/share:/usr/share" TANDREL_MACHINE_DIR="$home/.local/etc/tandrel" \
  LC_ALL=C.UTF-8
. "$(dirname -- "$0")/test_support.sh"
install_tree "$cmake" "$build" "$home/.local" "$work"
bin="$home/.local/$bindir"
. "$build/store_layout.sh"
"$bin/tandrel-setup-desktop" >/dev/null
for extension in DOC PIC; do
  for number in 1 2; do
    "$bin/tdreg" set "$store_extension_key_prefix$extension" "$(store_app_value $number)" /bin/cat
  done
done
"$bin/tandrel-setup-desktop" --user >"$work/user.out"
grep -q "^took image/x-tandrel-pic" "$work/user.out" || fail "the user step took no .pic: $(cat "$work/user.out")"
[ -f "$home/.local/share/mime/packages/tandrel-pic.xml" ] || fail "the user step added no .pic type"
[ -f "$home/.local/$libdir/tandrel/tddlldoc.so" ] || fail "not installed into ~/.local"

# The README's uninstall of a ~/.local install.
"$bin/tandrel-setup-desktop" --user --uninstall >/dev/null
xargs -d '\n' rm -f <"$work/install_manifest_Unspecified.txt"
rm -r "$home/.local/etc/tandrel"
cd "$home/.local" && rmdir --ignore-fail-on-non-empty -p include/tandrel lib/cmake/Tandrel \
  lib/tandrel/private share/applications share/bash-completion/completions \
  share/icons/hicolor/*/apps share/man/man1 share/metainfo share/tandrel etc bin 2>/dev/null; cd
rm -r "$home/.config/tandrel"

listing >"$work/after"
diff "$work/before" "$work/after" >"$work/diff" || fail "the home is not as it was: $(cat "$work/diff")"
echo "ok: installed into ~/.local, set up and undone; the home is as it was"
