#!/bin/sh
# SPDX-License-Identifier: MIT
# One fuzz target as a test: replays its seeds, then fuzzes from them for a few seconds. A fault
# fails the test, with libFuzzer's report and its reproducer in the work directory.
# Usage: short_run.sh PROGRAM SEEDS WORK SECONDS
set -eu
program=$1 seeds=$2 work=$3 seconds=$4
rm -rf "$work"
mkdir -p "$work/corpus"
cd "$work"
exec "$program" -max_total_time="$seconds" -timeout=10 -artifact_prefix="$work/" corpus "$seeds"
