#!/bin/sh
# SPDX-License-Identifier: MIT
# tdlibcheck under Wine: each library of the build passes; a cdecl library and one whose exports
# are decorated fail, each with its reason.
# Usage: tdlibcheck_test.sh <wine-run> <tdlibcheck.exe> <bin directory> <cdecl DLL> <decorated DLL>
set -u
wine_run=$1 tdlibcheck=$2 bin=$3 cdecl=$4 decorated=$5
status=0
# library, exit status, a line the output must hold
while IFS='|' read -r library expected line; do
  output=$("$wine_run" "$tdlibcheck" "$library" 2>&1)
  code=$?
  if [ "$code" -ne "$expected" ] || ! printf '%s\n' "$output" | grep -qF -- "$line"; then
    echo "$library: exit $code, not $expected, or no line \"$line\" in:"
    printf '%s\n' "$output"
    status=1
  fi
done <<CASES
Z:$bin/TDDLLDOC.DLL|0|ok: TDDllGetAppType pops 4 bytes of arguments (WINAPI)
Z:$bin/TDDLLJPG.DLL|0|ok: TDDllGetAppInfo pops 8 bytes of arguments (WINAPI)
TDDLLPIC|0|ok: exports exactly TDDllGetVersion, TDDllGetAppCount, TDDllGetAppInfo, TDDllGetAppType
Z:$cdecl|1|FAIL: TDDllGetAppInfo pops 0 bytes of arguments, not 8: it must be WINAPI (stdcall), not cdecl
Z:$cdecl|1|FAIL: TDDllGetAppType pops 0 bytes of arguments, not 4: it must be WINAPI (stdcall), not cdecl
Z:$decorated|1|FAIL: exports TDDllGetAppType@4, which is not one of the four (a decorated name: export it undecorated through a .def file)
Z:$decorated|1|FAIL: does not export TDDllGetAppType
CASES
exit $status
