#!/bin/sh
# SPDX-License-Identifier: MIT
# TDSETUP.EXE's window shows right after a program with no display has run in the other Windows
# tests' Wine session (TDDISP.EXE, whose box there has no driver): the desktop process that it
# leaves behind for a second is not the display session's.
# Usage: shared_session_test.sh BINDIR WINE_RUN DISPLAY_FILE SHARED_WINE_RUN
set -eu
bin=$1 wine_run=$2 display_file=$3 shared_wine_run=$4
. "$(dirname "$0")/tdsetup_session.sh"

env -u DISPLAY "$shared_wine_run" "$bin/TDDISP.EXE" >/dev/null 2>&1 || true
start_setup en_US.UTF-8
keys Escape
wait_setup
echo "ok: the window shows beside the shared session's desktop with no driver"
