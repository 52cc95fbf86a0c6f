#!/bin/sh
# SPDX-License-Identifier: MIT
# The installed Windows kit builds examples/txt with mingw-w64 into TDDLLTXT.DLL, which exports
# exactly the four undecorated names and imports from the system alone; installed beside the
# kit's TDDISP.EXE and named in the library key by its bare name, it decides which program each
# kind of text opens with.
# Usage: kit_example_test.sh <build tree> <source tree> <objdump> <wine-run> <a program to start>
set -eu
build=$1 source=$2 objdump=$3 wine_run=$4 recorder=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/kit" >/dev/null
cmake -S "$source/examples/txt" -B "$work/txt" -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-w64-i686.cmake" \
  -DTandrel_DIR="$work/kit/lib/cmake/Tandrel" >/dev/null
cmake --build "$work/txt" >/dev/null
dll=$work/txt/TDDLLTXT.DLL
# The names of the export table's name pointers, as objdump lists them.
exports=$("$objdump" -p "$dll" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/s/^\t\[ *[0-9]*\] //p' |
  sort | tr '\n' ' ')
imports=$("$objdump" -p "$dll" | sed -n 's/^\tDLL Name: //p' | sort | tr '\n' ' ')
status=0
[ "$exports" = "TDDllGetAppCount TDDllGetAppInfo TDDllGetAppType TDDllGetVersion " ] ||
  { echo "exports: $exports"; status=1; }
[ "$imports" = "KERNEL32.dll msvcrt.dll " ] || { echo "imports: $imports"; status=1; }

cmake --install "$work/txt" >/dev/null
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }
# One recorder per type of the library, each writing what it got to <its path>.txt.
reg=$work/rows.reg
{
  printf 'REGEDIT4\r\n\r\n[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Obrenti]\r\n[-HKEY_CURRENT_USER\\Software\\Obrenti]\r\n\r\n'
  printf '[HKEY_LOCAL_MACHINE\\SOFTWARE\\Obrenti\\Tandrel\\Library]\r\n"TXT"="TDDLLTXT"\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Obrenti\\Tandrel\\TXT]\r\n'
  for type in 1 2 4; do
    cp "$recorder" "$work/rec$type.exe"
    printf '"App%s"="%s"\r\n' "$type" "$(winpath "$work/rec$type.exe" | sed 's/\\/\\\\/g')"
  done
} >"$reg"
"$wine_run" reg import "$(winpath "$reg")" /reg:32 2>/dev/null
# the sample's bytes (printf), the type it is
for case in 'caf\303\251\r\n:1' '\377\376h\000i\000:2' 'plain text\r\n:4'; do
  bytes=${case%:*} type=${case##*:}
  rm -f "$work"/rec*.exe.txt
  printf "$bytes" >"$work/memo.txt"
  "$wine_run" "$(winpath "$work/kit/bin/TDDISP.EXE")" "$(winpath "$work/memo.txt")" ||
    { echo "TDDISP.EXE failed for type $type"; status=1; continue; }
  tries=0
  while [ ! -f "$work/rec$type.exe.txt" ] && [ $tries -lt 300 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  got=$(ls "$work" | grep '^rec.*\.exe\.txt$' | tr '\n' ' ')
  [ "$got" = "rec$type.exe.txt " ] || { echo "type $type started: ${got:-nothing}"; status=1; }
done
printf 'REGEDIT4\r\n\r\n[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Obrenti]\r\n[-HKEY_CURRENT_USER\\Software\\Obrenti]\r\n' >"$reg"
"$wine_run" reg import "$(winpath "$reg")" /reg:32 2>/dev/null
exit $status
