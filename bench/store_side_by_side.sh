#!/bin/sh
# SPDX-License-Identifier: MIT
# The store's figures of two builds side by side: the export and the import of one key of
# 1,000,000 values (time and peak RSS), a `tdreg set` into a store of that size, and tddisp
# opening a file. Writes bench/STORE.md.
#   sh bench/store_side_by_side.sh NEW_BIN OLD_BIN [OLD_NAME]
# NEW_BIN and OLD_BIN are the bin folders of two builds (tdreg, tddisp, tddlldoc.so); the peak
# RSS is measured by this build's bench/peak_rss.
set -eu
cd "$(dirname "$0")/.."
new=$(cd "$1" && pwd) old=$(cd "$2" && pwd) oldname=${3:-previous}
peak=$(dirname "$new")/bench/peak_rss
[ -x "$peak" ] || { echo "bench/store_side_by_side.sh: build peak_rss first" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
values=1000000
key='HKCU\Software\Obrenti\Tandrel\Bench'

awk -v n=$values -v key="$key" 'BEGIN {
  print "REGEDIT4\n\n[" key "]"
  for (i = 0; i < n; i++) printf "\"v%d\"=\"value %d\"\n", i, i
}' >"$tmp/big.reg"
echo 'plain text' >"$tmp/memo.doc"

# One build: its figures as "name|value" lines.
figures() {
  bin=$1 store=$tmp/store-$2
  rm -rf "$store"
  export TANDREL_MACHINE_DIR=$store/machine XDG_CONFIG_HOME=$store/config
  echo "import s|$( { /usr/bin/time -f %e "$bin/tdreg" import "$tmp/big.reg" >/dev/null; } 2>&1)"
  rm -rf "$store"
  echo "import peak MB|$("$peak" "$bin/tdreg" import "$tmp/big.reg" | tail -n 1 | awk '{printf "%.1f", $1 / 1024}')"
  echo "export s|$( { /usr/bin/time -f %e "$bin/tdreg" export "$key" >"$tmp/out.reg"; } 2>&1)"
  echo "export output MB|$(stat -c %s "$tmp/out.reg" | awk '{printf "%.1f", $1 / 1048576}')"
  echo "export peak MB|$("$peak" sh -c 'exec "$0" export "$1" >/dev/null' "$bin/tdreg" "$key" | tail -n 1 | awk '{printf "%.1f", $1 / 1024}')"
  "$bin/tdreg" set 'HKLM\SOFTWARE\Obrenti\Tandrel\Library' DOC TDDLLDOC
  "$bin/tdreg" set 'HKCU\Software\Obrenti\Tandrel\DOC' App2 /bin/true
}

# The median of each build's runs of a command (in ms), both measured in one hyperfine run, each
# build on its own store.
timed() {
  name=$1 runs=$2
  shift 2
  hyperfine -N --style none --warmup 3 --runs "$runs" --export-csv "$tmp/timed.csv" \
    "env TANDREL_MACHINE_DIR=$tmp/store-old/machine XDG_CONFIG_HOME=$tmp/store-old/config $old/$*" \
    "env TANDREL_MACHINE_DIR=$tmp/store-new/machine XDG_CONFIG_HOME=$tmp/store-new/config $new/$*" \
    >/dev/null 2>&1
  awk -F, -v name="$name" 'NR > 1 {m[NR - 1] = $4 * 1000}
    END {printf "| %s | %.2f | %.2f |\n", name, m[1], m[2]}' "$tmp/timed.csv"
}

figures "$old" old >"$tmp/old.txt"
figures "$new" new >"$tmp/new.txt"
{
  echo "# The store, side by side"
  echo
  echo "The latest run of \`sh bench/store_side_by_side.sh\`: one key of $values values in the user"
  echo "store ($(stat -c %s "$tmp/big.reg" | awk '{printf "%.1f", $1 / 1048576}') MB of REGEDIT4 text)."
  echo
  echo "Machine: $(nproc) CPUs, $(uname -sr); $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo
  echo "Peak RSS is the same from run to run; times on a shared machine vary by tens of percent."
  echo
  echo "| figure | $oldname | this build |"
  echo "|---|---:|---:|"
  paste -d'|' "$tmp/old.txt" "$tmp/new.txt" | awk -F'|' '{print "| " $1 " | " $2 " | " $4 " |"}'
  timed "tdreg set into that store ms" 10 "tdreg set '$key' one x"
  timed "tddisp opening a file ms" 300 "tddisp $tmp/memo.doc"
} >bench/STORE.md
cat bench/STORE.md
