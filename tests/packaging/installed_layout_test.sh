#!/bin/sh
# SPDX-License-Identifier: MIT
# The installed system as an administrator leaves it: installed as root into a prefix, with a machine
# store owned by root (mode 0644) that holds the library key and the administrator's choices for
# every type, imported from one file, and tddisp the desktop's default for all. A user who chose
# nothing opens a .doc through the desktop (gio open) in the administrator's program; an ordinary
# user then opens one in their own, and chooses programs in TDSETUP in a real window; the machine
# store stays as it was.
# Usage: installed_layout_test.sh CMAKE BUILD_DIR BINDIR USER
set -eu
cmake=$1 build=$2 bindir=$3 user=$4
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }
[ "$(id -u)" -eq 0 ] || skip "needs root: installs as root and runs the programs as the user $user"
id -u "$user" >/dev/null 2>&1 || skip "needs the ordinary user $user (scripts/test makes it)"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || skip "Xvfb or xdotool missing"

work=$(mktemp -d "${TMPDIR:-/tmp}/tandrel-layout.XXXXXX")
xvfb=""
cleanup() { [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
chmod 0755 "$work"
prefix="$work/tandrel prefix"
machine="$work/machine store"
home="$work/user home"
. "$build/store_layout.sh"
user_key=${store_extension_key_prefix%\\}

. "$(dirname -- "$0")/test_support.sh"
install_tree "$cmake" "$build" "$prefix" "$work"
bin="$prefix/$bindir"

# The machine store, as the administrator's set-up leaves it.
mkdir "$machine"
for row in DOC:TDDLLDOC PIC:TDDLLPIC JPG:TDDLLJPG; do
  TANDREL_MACHINE_DIR="$machine" XDG_CONFIG_HOME="$work/root config" "$bin/tdreg" set "$store_library_key" "${row%%:*}" "${row#*:}"
done

# The administrator's choices for the six types in one import, which a second import leaves alone,
# and tddisp the default for all, in a configuration directory of the test's own.
admin="$work/admin programs"
xdg="$work/xdg"
data_dirs="$prefix/share:/usr/share"
mkdir "$admin" "$xdg"
for extension in DOC JPG PIC; do
  for number in 1 2; do
    cat >"$admin/admin-$extension-$number" <<'SCRIPT'
#!/bin/sh
printf '%s %s\n' "$0" "$*" >"$HOME/started.part" && mv "$HOME/started.part" "$HOME/started"
SCRIPT
    chmod 0755 "$admin/admin-$extension-$number"
  done
done
{
  printf 'REGEDIT4\n'
  for extension in DOC JPG PIC; do
    printf '\n[%s%s]\n' "$store_machine_key_prefix" "$extension"
    for number in 1 2; do
      printf '"%s"="%s"\n' "$(store_app_value "$number")" "$admin/admin-$extension-$number"
    done
  done
} >"$work/defaults.reg"
as_admin() {
  env TANDREL_MACHINE_DIR="$machine" XDG_CONFIG_HOME="$work/root config" XDG_CONFIG_DIRS="$xdg" \
    XDG_DATA_DIRS="$data_dirs" "$@"
}
as_admin "$bin/tdreg" import "$work/defaults.reg" || fail "the import of the defaults failed"
imported=$(stat -c '%i %y' "$machine/machine.hive")
as_admin "$bin/tdreg" import "$work/defaults.reg" || fail "the second import failed"
[ "$(stat -c '%i %y' "$machine/machine.hive")" = "$imported" ] || fail "the second import rewrote the hive"
as_admin "$bin/tandrel-setup-desktop" --default-for-all >"$work/setup-desktop.out" 2>&1 ||
  fail "tandrel-setup-desktop --default-for-all: $(cat "$work/setup-desktop.out")"
echo "ok: the administrator imported everyone's defaults (twice, the second changing nothing)"

chmod 0755 "$machine"
find "$machine" -type f -exec chmod 0644 {} +
# Each file's owner, mode and checksum, and the directory's.
machine_state() { find "$machine" -exec stat -c '%U:%G %a %n' {} + && find "$machine" -type f -exec sha256sum {} +; }
before=$(machine_state)
echo "$before" | grep -q '^root:root 644 .*machine.hive$' || fail "no root-owned machine.hive of mode 0644: $before"

# The user's home, with programs that note their name and what they were handed, and a compound
# document.
mkdir -m 0700 "$home" "$home/runtime"
for program in wordproc app-DOC app-JPG app-PIC; do
  cat >"$home/$program" <<SCRIPT
#!/bin/sh
printf '%s %s\n' "\$0" "\$*" >"$home/started.part" && mv "$home/started.part" "$home/started"
SCRIPT
  chmod 0755 "$home/$program"
done
printf '\320\317\021\340\241\261\032\341document' >"$home/report.doc"
chown -R "$user:" "$home"
# The user's programs, each with the environment of a desktop session of its own in that home.
as_user_in() {
  session=$1
  shift
  runuser -u "$user" -- env -u QT_QPA_PLATFORM HOME="$session" XDG_RUNTIME_DIR="$session/runtime" \
    XDG_CONFIG_HOME="$session/.config" XDG_DATA_HOME="$session/.local/share" XDG_CONFIG_DIRS="$xdg" \
    XDG_DATA_DIRS="$data_dirs" PATH="$bin:/usr/local/bin:/usr/bin:/bin" TANDREL_MACHINE_DIR="$machine" \
    LANG=C.UTF-8 "$@"
}
as_user() { as_user_in "$home" "$@"; }
as_user test ! -w "$machine/machine.hive" || fail "$user may write the machine store"

# The document opened as a file manager opens it, through the desktop's default for its type.
expect_opened() {
  session=$1 program=$2
  rm -f "$session/started"
  as_user_in "$session" gio open "$session/report.doc" >"$work/gio.out" 2>&1 ||
    fail "gio open ended with $?: $(cat "$work/gio.out")"
  for _ in $(seq 200); do [ -e "$session/started" ] && break; sleep 0.05; done
  [ "$(cat "$session/started" 2>/dev/null)" = "$program $session/report.doc" ] ||
    fail "gio open did not start $program: $(cat "$session/started" 2>/dev/null) $(cat "$work/gio.out")"
}

# A user who never chose anything gets the administrator's program.
fresh="$work/fresh home"
mkdir -m 0700 "$fresh" "$fresh/runtime"
cp "$home/report.doc" "$fresh/report.doc"
chown -R "$user:" "$fresh"
expect_opened "$fresh" "$admin/admin-DOC-1"
echo "ok: gio open started everyone's default for a .doc of a user who chose nothing"

# tddisp hands the document to the program that the user's own row names.
expect_started() {
  rm -f "$home/started"
  as_user "$bin/tddisp" "$home/report.doc" || fail "tddisp ended with $?"
  for _ in $(seq 200); do [ -e "$home/started" ] && break; sleep 0.05; done
  [ "$(cat "$home/started" 2>/dev/null)" = "$home/$1 $home/report.doc" ] ||
    fail "tddisp did not start $1: $(cat "$home/started" 2>/dev/null)"
}
as_user "$bin/tdreg" set "${store_extension_key_prefix}DOC" "$(store_app_value 1)" "$home/wordproc"
expect_started wordproc
expect_opened "$home" "$home/wordproc"
echo "ok: tddisp and gio open started $user's own program for a .doc, not everyone's default"

# TDSETUP in a real window, on a display of our own.
open_display "$work"
unset WAYLAND_DISPLAY

as_user DISPLAY="$DISPLAY" "$bin/tdsetup" 2>"$work/tdsetup.err" &
app=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name 'Zaduved Avoza' | head -n 1) || fail "no TDSETUP window"
keys() { for k; do xdotool windowfocus --sync "$win" key --delay 50 "$k"; sleep 0.2; done; }
stored() { as_user "$bin/tdreg" get "$store_extension_key_prefix$1" "$(store_app_value 1)" 2>/dev/null || true; }
expect_stored() {
  for _ in $(seq 100); do [ "$(stored "$1")" = "$2" ] && return 0; sleep 0.05; done
  fail "TDSETUP stored '$(stored "$1")' for $1 ($(cat "$work/tdsetup.err"))"
}
xdotool windowfocus --sync "$win"
sleep 0.3
# The extensions in the order of the list: the first is chosen at the start, Down chooses the next.
next=""
for extension in DOC JPG PIC; do
  keys alt+e $next alt+p ctrl+a
  next=Down
  xdotool type --delay 20 "$home/app-$extension"
  keys alt+s
  expect_stored "$extension" "$home/app-$extension"
done
keys alt+c
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && fail "TDSETUP still runs after Close"

exported_key="HKEY_CURRENT_USER\\${user_key#HKCU\\}"
expected=$(printf 'REGEDIT4\n\n[%s]\n' "$exported_key"
  for extension in DOC JPG PIC; do
    printf '\n[%s\\%s]\n"%s"="%s"\n' "$exported_key" "$extension" "$(store_app_value 1)" "$home/app-$extension"
  done)
actual=$(as_user "$bin/tdreg" export "$user_key")
[ "$actual" = "$expected" ] || fail "the user's store holds: $actual"
expect_started app-DOC
echo "ok: TDSETUP listed DOC, JPG and PIC and stored into $user's store"

after=$(machine_state)
[ "$after" = "$before" ] || fail "the machine store changed: $before // $after"
echo "ok: the machine store is as it was"

# Anyone but the administrator is told in one line, before any window, that everyone's defaults
# cannot be written here.
status=0
as_user DISPLAY="$DISPLAY" "$bin/tdsetup" --machine >"$work/refused.out" 2>"$work/refused.err" || status=$?
[ "$status" = 1 ] && [ ! -s "$work/refused.out" ] && [ "$(wc -l <"$work/refused.err")" = 1 ] &&
  grep -q '^tdsetup --machine: ' "$work/refused.err" ||
  fail "tdsetup --machine as $user: status $status, $(cat "$work/refused.err")"
echo "ok: tdsetup --machine told $user in one line that the machine store cannot be written"

# The administrator's dialog in a real window: root makes another program everyone's default for
# DOC's first type, and the user who chose nothing gets it.
mkdir -m 0700 "$work/root runtime"
as_admin env -u QT_QPA_PLATFORM DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$work/root runtime" LANG=en_US.UTF-8 \
  "$bin/tdsetup" --machine 2>"$work/tdsetup.err" &
app=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name 'Zaduved Avoza - Defaults for All Users' | head -n 1) ||
  fail "no window of tdsetup --machine ($(cat "$work/tdsetup.err"))"
xdotool windowfocus --sync "$win"
sleep 0.3
machine_stored() { as_admin "$bin/tdreg" get "$store_machine_key_prefix$1" "$(store_app_value 1)" 2>/dev/null || true; }
keys alt+p ctrl+a
xdotool type --delay 20 "$admin/admin-DOC-2"
keys alt+s
for _ in $(seq 100); do [ "$(machine_stored DOC)" = "$admin/admin-DOC-2" ] && break; sleep 0.05; done
[ "$(machine_stored DOC)" = "$admin/admin-DOC-2" ] || fail "tdsetup --machine stored '$(machine_stored DOC)'"
keys alt+c
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && fail "tdsetup --machine still runs after Close"
expect_opened "$fresh" "$admin/admin-DOC-2"
[ "$(stored DOC)" = "$home/app-DOC" ] || fail "the administrator's dialog changed $user's own choice"
echo "ok: root set everyone's default in tdsetup --machine, and the user who chose nothing got it"
