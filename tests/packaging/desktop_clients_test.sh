#!/bin/sh
# SPDX-License-Identifier: MIT
# Every desktop's way of opening a file, beside KDE's MIME data, which maps *.pic to image/x-hdr:
# once a user has taken the types, a .doc and both kinds of .pic reach the program chosen for them
# through tddisp by each opener, under every desktop setting; a .hdr stays image/x-hdr; and no
# opener hands the file to another without end. The MIME database is built, as the package's
# trigger builds the system's, from the system's packages and ours in one folder.
# Usage: desktop_clients_test.sh CMAKE BUILD_DIR BINDIR DATADIR LIBDIR
set -eu
cmake=$1 build=$2 bindir=$3 datadir=$4 libdir=$5
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }
[ -f /usr/share/mime/packages/kde5.xml ] || fail "needs KDE's MIME data (libkf5coreaddons-data)"
for tool in update-mime-database xdg-mime xdg-open mimetype gio Xvfb dbus-run-session; do
  command -v "$tool" >/dev/null || skip "$tool is missing (scripts/install-deps installs it)"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tandrel-clients.XXXXXX")
xvfb=""
cleanup() { [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
# No blank in the prefix: xdg-utils takes the first word of an entry's Exec as its program.
prefix=$work/prefix
. "$(dirname -- "$0")/test_support.sh"
install_tree "$cmake" "$build" "$prefix" "$work"
. "$build/store_layout.sh"

home="$work/home dir"
system=$work/system
mkdir -p "$home/runtime" "$system/mime/packages" "$work/shims"
chmod 0700 "$home/runtime"
cp /usr/share/mime/packages/*.xml "$prefix/$datadir/mime/packages/tandrel-pic.xml" "$system/mime/packages/"
update-mime-database "$system/mime"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
  XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime" \
  XDG_DATA_DIRS="$prefix/$datadir:$system" XDG_CONFIG_DIRS="$work/etc xdg:/etc/xdg" \
  TANDREL_MACHINE_DIR="$work/machine store" LANG=C.UTF-8
unset XDG_CURRENT_DESKTOP KDE_SESSION_VERSION QT_QPA_PLATFORM WAYLAND_DISPLAY

# The user's choices: a program that notes what it was handed, for every type of DOC and PIC.
record=$work/record
cat >"$work/program" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$*" >"$record.part" && mv "$record.part" "$record"
SCRIPT
chmod 0755 "$work/program"
for row in DOC=tddlldoc PIC=tddllpic JPG=tddlljpg; do
  "$prefix/$bindir/tdreg" set "$store_library_key" "${row%%=*}" "$prefix/$libdir/tandrel/${row#*=}.so"
done
for extension in DOC PIC; do
  for number in 1 2; do
    "$prefix/$bindir/tdreg" set "$store_extension_key_prefix$extension" "$(store_app_value $number)" "$work/program"
  done
done
# The user's earlier defaults, which the user step replaces: an opener that took them, or any
# item after tddisp, would start this program, which hands the file to no one.
mkdir -p "$home/.config" "$home/.local/share/applications"
printf '#!/bin/sh\n' >"$work/other" && chmod 0755 "$work/other"
printf '[Desktop Entry]\nType=Application\nName=Other\nExec=%s %%f\nMimeType=application/msword;image/x-tandrel-pic;\n' \
  "$work/other" >"$home/.local/share/applications/other.desktop"
printf '[Default Applications]\napplication/msword=other.desktop;\nimage/x-tandrel-pic=other.desktop\n' \
  >"$home/.config/mimeapps.list"
cp "$home/.config/mimeapps.list" "$work/earlier.list"
"$prefix/$bindir/tandrel-setup-desktop" --user >/dev/null

# The files, named as people name them.
doc="$work/a memo -x.doc"
x68k="$work/an X68K picture.pic"
pict="$work/A PICT.PIC"
hdr="$work/light.hdr"
printf '\320\317\021\340\241\261\032\341document' >"$doc"
printf 'PIC\032\000\000' >"$x68k"
{ head -c 512 /dev/zero; printf '\000\040\000\000\000\000\000\020\000\020\000\021\002\377'; } >"$pict"
printf '#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n' >"$hdr"

for file in "$x68k" "$pict"; do
  for finder in "xdg-mime query filetype" "mimetype --brief" "kmimetypefinder5"; do
    command -v "${finder%% *}" >/dev/null || continue
    found=$($finder "$file" 2>/dev/null | head -n 1)
    [ "$found" = image/x-tandrel-pic ] || fail "$finder says $found for $file"
  done
  found=$(gio info -a standard::content-type "$file" | sed -n 's/^ *standard::content-type: //p')
  [ "$found" = image/x-tandrel-pic ] || fail "gio says $found for $file"
done
for finder in "xdg-mime query filetype" "mimetype --brief"; do
  [ "$($finder "$hdr")" = image/x-hdr ] || fail "$finder no longer says image/x-hdr for a .hdr file"
done
echo "ok: both kinds of .pic are image/x-tandrel-pic, a .hdr is image/x-hdr"

# A display and a session bus of our own, as a desktop session has them.
open_display "$work"

# xdg-open and kde-open5 each count their calls and refuse from the fifth on, so that two openers
# that call each other end and show it.
for opener in xdg-open kde-open5; do
  real=$(command -v "$opener") || continue
  cat >"$work/shims/$opener" <<SCRIPT
#!/bin/sh
echo >>"$work/calls"
[ "\$(wc -l <"$work/calls")" -le 4 ] || exit 9
exec "$real" "\$@"
SCRIPT
  chmod 0755 "$work/shims/$opener"
done
export PATH="$work/shims:$PATH"

missing=""
opened=0
for opener in "xdg-open" "XFCE:xdg-open" "GNOME:xdg-open" "LXDE:xdg-open" \
              "KDE:xdg-open" "gio open" "mimeopen -n" "exo-open" "kde-open5" "kioclient5 exec"; do
  desktop=
  case $opener in *:*) desktop=${opener%%:*} opener=${opener#*:} ;; esac
  if ! command -v "${opener%% *}" >/dev/null; then missing="$missing ${opener%% *}"; continue; fi
  for file in "$doc" "$x68k" "$pict"; do
    rm -f "$record" "$work/calls"
    status=0
    case $desktop in
      '') dbus-run-session -- timeout 30 $opener "$file" >"$work/out" 2>&1 || status=$? ;;
      KDE) XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 dbus-run-session -- timeout 30 $opener "$file" >"$work/out" 2>&1 || status=$? ;;
      *) XDG_CURRENT_DESKTOP=$desktop dbus-run-session -- timeout 30 $opener "$file" >"$work/out" 2>&1 || status=$? ;;
    esac
    for _ in $(seq 200); do [ -e "$record" ] && break; sleep 0.05; done
    [ "$status" = 0 ] || fail "${desktop:+$desktop }$opener ended with $status for $file: $(tail -n 3 "$work/out")"
    [ "$(cat "$record" 2>/dev/null)" = "$file" ] ||
      fail "${desktop:+$desktop }$opener did not hand $file to the program: $(tail -n 3 "$work/out")"
    calls=$(cat "$work/calls" 2>/dev/null | wc -l)
    [ "$calls" -le 2 ] || fail "${desktop:+$desktop }$opener called the openers $calls times for $file"
    opened=$((opened + 1))
  done
done
echo "ok: $opened openings reached the program"
"$prefix/$bindir/tandrel-setup-desktop" --user --uninstall >/dev/null
cmp "$home/.config/mimeapps.list" "$work/earlier.list" || fail "the user's mimeapps.list is not given back"
[ -z "$missing" ] || skip "missing openers:$missing"
