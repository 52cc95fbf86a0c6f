#!/bin/sh
# SPDX-License-Identifier: MIT
# The installed Windows kit builds examples/txt with mingw-w64 into TDDLLTXT.DLL, which exports
# exactly the four undecorated names and imports from the system alone.
# Usage: kit_example_test.sh <build tree> <source tree> <objdump>
set -eu
build=$1 source=$2 objdump=$3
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
exit $status
