#!/bin/sh
# SPDX-License-Identifier: MIT
# Every desktop's way of opening a file, beside KDE's MIME data, which maps *.pic to image/x-hdr,
# for a user whose HDR viewer opens image/x-hdr: before Tandrel is installed, after, after the
# user step and after --user --uninstall. Installing re-types no file; after the user step a .doc
# and both kinds of .pic reach the program chosen for them through tddisp while a Radiance HDR .pic
# stays the HDR viewer's; the uninstall gives back what was before. A .hdr stays image/x-hdr, and
# no opener hands the file to another without end. Where a client cannot honour the user's .pic
# type, the table says so, as the README does.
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
# The system's MIME database, KDE's data with it, as the packages' trigger builds it.
cp /usr/share/mime/packages/*.xml "$system/mime/packages/"
update-mime-database "$system/mime" >/dev/null 2>&1
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
  XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime" XDG_DATA_DIRS="$system" \
  XDG_CONFIG_DIRS="$work/etc xdg:/etc/xdg" TANDREL_MACHINE_DIR="$work/machine store" LC_ALL=C.UTF-8
unset XDG_CURRENT_DESKTOP KDE_SESSION_VERSION QT_QPA_PLATFORM WAYLAND_DISPLAY

# Programs that note their name and what they were handed: the user's choices in Tandrel for every
# type of DOC and PIC, the user's earlier default for .doc files and their HDR viewer.
record=$work/record
for program in chosen other hdr-viewer; do
  cat >"$work/$program" <<SCRIPT
#!/bin/sh
printf '%s %s\n' "$program" "\$*" >"$record.part" && mv "$record.part" "$record"
SCRIPT
  chmod 0755 "$work/$program"
done
for row in DOC=tddlldoc PIC=tddllpic JPG=tddlljpg; do
  "$prefix/$bindir/tdreg" set "$store_library_key" "${row%%=*}" "$prefix/$libdir/tandrel/${row#*=}.so"
done
for extension in DOC PIC; do
  for number in 1 2; do
    "$prefix/$bindir/tdreg" set "$store_extension_key_prefix$extension" "$(store_app_value $number)" "$work/chosen"
  done
done
mkdir -p "$home/.config" "$home/.local/share/applications"
printf '[Desktop Entry]\nType=Application\nName=Other\nExec=%s %%f\nMimeType=application/msword;image/x-tandrel-pic;\n' \
  "$work/other" >"$home/.local/share/applications/other.desktop"
printf '[Desktop Entry]\nType=Application\nName=HDR Viewer\nExec=%s %%f\nMimeType=image/x-hdr;\n' \
  "$work/hdr-viewer" >"$home/.local/share/applications/hdr-viewer.desktop"
printf '[Default Applications]\napplication/msword=other.desktop;\nimage/x-tandrel-pic=other.desktop\nimage/x-hdr=hdr-viewer.desktop;\n' \
  >"$home/.config/mimeapps.list"
cp "$home/.config/mimeapps.list" "$work/earlier.list"

# The files, named as people name them.
doc="$work/a memo -x.doc"
x68k="$work/an X68K picture.pic"
pict="$work/A PICT.PIC"
radiance="$work/a Radiance light.pic"
hdr="$work/light.hdr"
printf '\320\317\021\340\241\261\032\341document' >"$doc"
printf 'PIC\032\000\000' >"$x68k"
{ head -c 512 /dev/zero; printf '\000\040\000\000\000\000\000\020\000\020\000\021\002\377'; } >"$pict"
printf '#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n' >"$radiance"
cp "$radiance" "$hdr"

# The program that opens each kind of file at each stage, by the family of MIME reader that the
# client uses; the finders' type follows from it. Two families cannot honour the user's type (the
# README says so): File::MimeInfo reads the system's *.pic glob before the user's and ignores
# weights, so an X68K or PICT .pic stays image/x-hdr; Qt's database sniffs no content when one
# type has the heaviest glob, so a Radiance .pic becomes the user's .pic type, and tddisp hands
# it to the program of the PICT kind.
table='
stage          kind     gio        qt         mimeinfo
before-install doc      other      other      other
before-install x68k     hdr-viewer hdr-viewer hdr-viewer
before-install pict     hdr-viewer hdr-viewer hdr-viewer
before-install radiance hdr-viewer hdr-viewer hdr-viewer
installed      doc      other      other      other
installed      x68k     hdr-viewer hdr-viewer hdr-viewer
installed      pict     hdr-viewer hdr-viewer hdr-viewer
installed      radiance hdr-viewer hdr-viewer hdr-viewer
user-step      doc      chosen     chosen     chosen
user-step      x68k     chosen     chosen     hdr-viewer
user-step      pict     chosen     chosen     hdr-viewer
user-step      radiance hdr-viewer chosen     hdr-viewer
uninstalled    doc      other      other      other
uninstalled    x68k     hdr-viewer hdr-viewer hdr-viewer
uninstalled    pict     hdr-viewer hdr-viewer hdr-viewer
uninstalled    radiance hdr-viewer hdr-viewer hdr-viewer
'
expected() {
  echo "$table" | awk -v stage="$1" -v kind="$2" -v family="$3" '
    $1 == "stage" { for (i = 3; i <= NF; i++) column[$i] = i }
    $1 == stage && $2 == kind { print $column[family] }'
}
type_of_result() {
  case $1 in chosen) echo image/x-tandrel-pic ;; *) echo image/x-hdr ;; esac
}
file_of() { eval "echo \"\$$1\""; }

# Each finder's type of each .pic at a stage, and a .hdr's.
check_finders() {
  stage=$1
  for finder in "mimeinfo:xdg-mime query filetype" "mimeinfo:mimetype --brief" "qt:kmimetypefinder5" \
                "gio:gio info -a standard::content-type"; do
    family=${finder%%:*} finder=${finder#*:}
    command -v "${finder%% *}" >/dev/null || continue
    for kind in x68k pict radiance hdr; do
      file=$(file_of "$kind")
      found=$($finder "$file" 2>/dev/null | tail -n 1 | sed 's/^ *standard::content-type: //')
      if [ "$kind" = hdr ]; then want=image/x-hdr; else want=$(type_of_result "$(expected "$stage" "$kind" "$family")"); fi
      [ "$found" = "$want" ] || fail "$stage: $finder says $found for $file, not $want"
    done
  done
  echo "ok: $stage: every finder gives each .pic its type, a .hdr is image/x-hdr"
}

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

# Each opener, by the family of MIME reader that it uses, under each desktop setting.
openers="mimeinfo::xdg-open gio:XFCE:xdg-open gio:GNOME:xdg-open gio:LXDE:xdg-open qt:KDE:xdg-open
  gio::gio_open mimeinfo::mimeopen_-n gio::exo-open qt::kde-open5 qt::kioclient5_exec"
missing=""
check_openers() {
  stage=$1
  for item in $openers; do
    family=${item%%:*} item=${item#*:} desktop=${item%%:*} opener=$(echo "${item#*:}" | tr _ ' ')
    if ! command -v "${opener%% *}" >/dev/null; then
      case " $missing " in *" ${opener%% *} "*) ;; *) missing="$missing ${opener%% *}" ;; esac
      continue
    fi
    name="${desktop:+$desktop }$opener"
    for kind in doc x68k pict radiance; do
      file=$(file_of "$kind")
      want=$(expected "$stage" "$kind" "$family")
      rm -f "$record" "$work/calls"
      status=0
      case $desktop in
        '') dbus-run-session -- timeout 30 $opener "$file" >"$work/out" 2>&1 || status=$? ;;
        KDE) XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 dbus-run-session -- timeout 30 $opener "$file" >"$work/out" 2>&1 || status=$? ;;
        *) XDG_CURRENT_DESKTOP=$desktop dbus-run-session -- timeout 30 $opener "$file" >"$work/out" 2>&1 || status=$? ;;
      esac
      for _ in $(seq 200); do [ -e "$record" ] && break; sleep 0.05; done
      [ "$status" = 0 ] || fail "$stage: $name ended with $status for $file: $(tail -n 3 "$work/out")"
      [ "$(cat "$record" 2>/dev/null)" = "$want $file" ] ||
        fail "$stage: $name did not hand $file to $want: $(cat "$record" 2>/dev/null) $(tail -n 3 "$work/out")"
      calls=$(cat "$work/calls" 2>/dev/null | wc -l)
      [ "$calls" -le 2 ] || fail "$stage: $name called the openers $calls times for $file"
    done
  done
  echo "ok: $stage: each opener handed each file to its program"
}

for stage in before-install installed user-step uninstalled; do
  case $stage in
    installed) export XDG_DATA_DIRS="$prefix/$datadir:$system" ;;
    user-step) "$prefix/$bindir/tandrel-setup-desktop" --user >/dev/null ;;
    uninstalled)
      "$prefix/$bindir/tandrel-setup-desktop" --user --uninstall >/dev/null
      cmp "$home/.config/mimeapps.list" "$work/earlier.list" || fail "the user's mimeapps.list is not given back"
      [ ! -e "$home/.local/share/mime" ] || fail "the user's MIME database stays: $(ls -A "$home/.local/share/mime")" ;;
  esac
  check_finders "$stage"
  check_openers "$stage"
done
[ -z "$missing" ] || skip "missing openers:$missing"
