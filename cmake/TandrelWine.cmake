# SPDX-License-Identifier: MIT
# The tests of the Windows build run under Wine, in a throwaway prefix of the build tree's own.
# bin/wine-run, the emulator, makes the prefix on first use and starts one persistent wineserver
# for it, so that each program starts in milliseconds; the test "wine.stop", the cleanup of the
# fixture "wine" that every test requires, stops that server at the run's end.
set(TANDREL_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
set(TANDREL_WINE_RUN ${PROJECT_BINARY_DIR}/wine-run)
file(CONFIGURE OUTPUT ${TANDREL_WINE_RUN} @ONLY CONTENT [[#!/bin/sh
# Runs a program of this build under Wine in the build's own prefix.
export WINEPREFIX='@TANDREL_WINE_PREFIX@'
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml="
# One test makes the prefix while the others wait; a server already running makes -p fail, as meant.
# The server keeps none of the caller's streams, which the caller would wait on.
(
  flock 9
  [ -f "$WINEPREFIX/system.reg" ] || wine wineboot -i </dev/null >/dev/null 2>&1 9>&-
  # A new server's first program starts the session's own (services, the desktop), which would
  # keep the caller's streams; they start here, on none.
  if wineserver -p </dev/null >/dev/null 2>&1 9>&-; then
    wine cmd /c exit 0 </dev/null >/dev/null 2>&1 9>&-
  fi
) 9>"$WINEPREFIX.lock"
exec wine "$@"
]])
file(CHMOD ${TANDREL_WINE_RUN} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
     WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TANDREL_WINE_RUN})
# The prefix is made by the build, so that listing the tests at the run's start does not wait for it.
add_custom_command(OUTPUT ${TANDREL_WINE_PREFIX}/system.reg
  COMMAND ${TANDREL_WINE_RUN} cmd /c exit 0
  COMMAND env WINEPREFIX=${TANDREL_WINE_PREFIX} wineserver -k || true
  COMMENT "Making the Wine prefix" VERBATIM)
add_custom_target(wine_prefix ALL DEPENDS ${TANDREL_WINE_PREFIX}/system.reg)

# Every test takes these properties: the fixture whose cleanup stops the server.
set(TANDREL_TEST_PROPERTIES FIXTURES_REQUIRED wine)

function(tandrel_wine_fixture)
  add_test(NAME wine.start COMMAND ${TANDREL_WINE_RUN} cmd /c exit 0)
  add_test(NAME wine.stop COMMAND env WINEPREFIX=${TANDREL_WINE_PREFIX} wineserver -k)
  set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine)
  set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine)
endfunction()

# Tests are listed when the run starts, under Wine, not when they are built.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
