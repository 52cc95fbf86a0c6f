#!/bin/sh
# SPDX-License-Identifier: MIT
# The README's package path on this machine: the packages built from the tree by scripts/package as
# an ordinary user and linted, installed with apt-get, then an ordinary user who chose a program for
# each kind of file takes the types and opens files through gio open and xdg-open; purging leaves
# /usr and /etc as they were.
# Usage: package_path_test.sh SOURCE_DIR USER
set -eu
source=$1 user=$2
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }
[ "$(id -u)" -eq 0 ] || skip "needs root: installs and purges the packages"
id -u "$user" >/dev/null 2>&1 || skip "needs the ordinary user $user (scripts/test makes it)"
for tool in dpkg-buildpackage lintian gio xdg-open mimetype flock; do
  command -v "$tool" >/dev/null || skip "$tool missing (sh scripts/install-deps)"
done
for package in tandrel tandrel-dev; do
  ! dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q ' installed$' ||
    skip "$package is installed on this machine; this test installs and purges it"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tandrel-package-path.XXXXXX")
installed=no
cleanup() {
  [ "$installed" = no ] || apt-get purge -y -qq -o DPkg::Lock::Timeout=300 tandrel tandrel-dev >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
chmod 0755 "$work"
home="$work/home"
mkdir -m 0700 "$home" "$home/runtime"
chown -R "$user:" "$home"

# The user's programs run in a session of their own: no bus, no desktop named (xdg-open's generic
# way; it needs a display to look at associations, which the fake one is), and the package's store.
# The system lock taken below is not handed on to them.
as_user() {
  runuser -u "$user" -- env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$home/runtime" \
    XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" \
    WAYLAND_DISPLAY=tandrel-test-none LANG=C.UTF-8 "$@" 9>&-
}

# Built and linted as the README's path A does it; the last lines name the two packages.
as_user sh "$source/scripts/package" "$home/package" >"$work/package.log" 2>&1 ||
  fail "scripts/package: $(tail -n 30 "$work/package.log")"
debs=$(tail -n 2 "$work/package.log")
for deb in $debs; do [ -f "$deb" ] || fail "scripts/package named no package $deb"; done
# shellcheck disable=SC2086
as_user lintian --pedantic --fail-on error,warning $debs >"$work/lintian.log" 2>&1 ||
  fail "lintian: $(cat "$work/lintian.log")"
echo "ok: built and lint-clean: $(echo "$debs" | xargs -n 1 basename | tr '\n' ' ')"

# What a package can leave: every name under /usr and /etc with its type, mode, owner and link
# target, the size of each file that is no folder (a folder never shrinks on ext4 once a file was
# added to it), and the contents of /etc and of the databases that the packages' triggers rebuild.
snapshot() {
  find /usr /etc -xdev \( -type d -printf '%y %m %u:%g %p\n' \) -o -printf '%y %m %u:%g %s %p -> %l\n' | sort
  find /etc /usr/share/mime /usr/share/applications /usr/share/icons/hicolor -xdev -type f \
    -exec sha256sum {} + 2>/dev/null | sort -k 2
}

# The user's files, and the type that each reader of the MIME database gives each one.
files="$home/My Files"
mkdir "$files"
printf '\320\317\021\340\241\261\032\341compound document' >"$files/report one.doc"
printf 'PIC\032X68K image' >"$files/image.pic"
head -c 600 /dev/zero >"$files/picture.pic"
chown -R "$user:" "$files"
types() {
  for file in "$files"/*; do
    printf '%s: %s, %s\n' "${file##*/}" "$(as_user mimetype --brief "$file")" \
      "$(as_user gio info -a standard::content-type "$file" | sed -n 's/^ *standard::content-type: //p')"
  done
}

exec 9>>/tmp/tandrel-system.lock
flock 9
snapshot >"$work/before"
types >"$work/types-before"

# apt-get must find every dependency installed already (sh scripts/install-deps), or the purge
# could not leave the system as it was.
# shellcheck disable=SC2086
others=$(apt-get install -s -o DPkg::Lock::Timeout=300 $debs | sed -n 's/^Inst \([^ ]*\) .*/\1/p' |
  grep -vx 'tandrel\|tandrel-dev' || true)
[ -z "$others" ] || fail "installing would also bring: $others (sh scripts/install-deps must install them)"
installed=yes
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=300 $debs >"$work/apt.log" 2>&1 ||
  fail "apt-get install: $(cat "$work/apt.log")"
echo "ok: installed with apt-get"
types >"$work/types-installed"
diff "$work/types-before" "$work/types-installed" >"$work/diff" ||
  fail "installing re-typed files: $(cat "$work/diff")"
echo "ok: installing re-typed no file: $(tr '\n' ';' <"$work/types-installed")"

# A program for each kind, which notes its name and what it was handed.
for program in wordproc texteditor x68k-viewer pict-viewer; do
  cat >"$home/$program" <<SCRIPT
#!/bin/sh
printf '%s|%s|%s\n' "\${0##*/}" "\$#" "\$1" >"$home/started.part" && mv "$home/started.part" "$home/started"
SCRIPT
  chmod 0755 "$home/$program"
done
chown "$user:" "$home"/*
choose() { as_user tdreg set "HKCU\\Software\\Obrenti\\Tandrel\\$1" "App$2" "$home/$3"; }
choose DOC 1 wordproc
choose DOC 2 texteditor
choose PIC 1 x68k-viewer
choose PIC 2 pict-viewer
as_user tandrel-setup-desktop --user >"$work/user-step.log" 2>&1 || fail "the user step: $(cat "$work/user-step.log")"


# client|file|the program that must be started with it
while IFS='|' read -r client file program; do
  rm -f "$home/started"
  # shellcheck disable=SC2086
  as_user timeout 60 $client "$files/$file" >"$work/open.log" 2>&1 ||
    fail "$client '$file' ended with $?: $(cat "$work/open.log")"
  for _ in $(seq 200); do [ -e "$home/started" ] && break; sleep 0.05; done
  [ "$(cat "$home/started" 2>/dev/null)" = "$program|1|$files/$file" ] ||
    fail "$client '$file' started: $(cat "$home/started" 2>/dev/null) ($(cat "$work/open.log"))"
  echo "ok: $client '$file' started $program"
done <<EOF
gio open|report one.doc|wordproc
xdg-open|report one.doc|wordproc
gio open|image.pic|x68k-viewer
gio open|picture.pic|pict-viewer
EOF
# Beside KDE's MIME data, xdg-open without a desktop (File::MimeInfo) calls a .pic image/x-hdr
# whatever the user step does; tests/packaging/desktop_clients_test.sh shows each opener.

DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=300 tandrel tandrel-dev >"$work/apt.log" 2>&1 ||
  fail "apt-get purge: $(cat "$work/apt.log")"
installed=no
snapshot >"$work/after"
flock -u 9
diff "$work/before" "$work/after" >"$work/diff" || fail "the purge left /usr or /etc changed: $(head -n 40 "$work/diff")"
echo "ok: after the purge /usr and /etc are as they were"
