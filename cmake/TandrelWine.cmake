# SPDX-License-Identifier: MIT
# Programs of the Windows build run under Wine, in a throwaway prefix of the build tree's own, made
# by the build: the build's own steps (the string tables) through wine-build, the tests through
# wine-run, the emulator. wine-run starts one persistent wineserver for the prefix, so that each
# program starts in milliseconds; the test "wine.stop", the cleanup of the fixture "wine" that
# every test requires, stops that server at the run's end. The tests on the display have a session
# of their own (tests/setup/windows).
set(TANDREL_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
# tandrel_wine_script(SCRIPT PREFIX PERSIST): SCRIPT runs a program of this build under Wine in
# PREFIX; with PERSIST on, its first program starts the prefix's one persistent wineserver.
function(tandrel_wine_script script prefix persist)
  if(persist)
    set(persist "wineserver -p </dev/null >/dev/null 2>&1 9>&- && ")
  else()
    set(persist "")
  endif()
  file(CONFIGURE OUTPUT ${script} @ONLY CONTENT [[#!/bin/sh
# Runs a program of this build under Wine in its prefix.
export WINEPREFIX='@prefix@'
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml="
# One program makes the prefix while the others wait; a server already running makes -p fail, as
# meant. The server and the session's services (started by wineboot) keep none of the caller's
# streams, which the caller would wait on.
(
  flock 9
  [ -f "$WINEPREFIX/system.reg" ] || wine wineboot -i </dev/null >/dev/null 2>&1 9>&-
  @persist@wine wineboot </dev/null >/dev/null 2>&1 9>&-
) 9>"$WINEPREFIX.lock"
exec wine "$@"
]])
  file(CHMOD ${script} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
       WORLD_READ WORLD_EXECUTE)
endfunction()
tandrel_wine_script(${PROJECT_BINARY_DIR}/wine-build ${TANDREL_WINE_PREFIX} OFF)
tandrel_wine_script(${PROJECT_BINARY_DIR}/wine-run ${TANDREL_WINE_PREFIX} ON)
set(TANDREL_WINE_BUILD ${PROJECT_BINARY_DIR}/wine-build)
set(TANDREL_WINE_RUN ${PROJECT_BINARY_DIR}/wine-run)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TANDREL_WINE_RUN})
add_custom_command(OUTPUT ${TANDREL_WINE_PREFIX}/system.reg
  COMMAND ${TANDREL_WINE_BUILD} cmd /c exit 0
  COMMENT "Making the Wine prefix" VERBATIM)
add_custom_target(wine_prefix ALL DEPENDS ${TANDREL_WINE_PREFIX}/system.reg)

# Every test takes these properties: the fixture whose cleanup stops the server.
set(TANDREL_TEST_PROPERTIES FIXTURES_REQUIRED wine)
# Tests are listed when the run starts, under Wine, not when they are built.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

function(tandrel_wine_fixture)
  add_test(NAME wine.start COMMAND ${TANDREL_WINE_RUN} cmd /c exit 0)
  add_test(NAME wine.stop COMMAND env WINEPREFIX=${TANDREL_WINE_PREFIX} wineserver -k)
  set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine)
  set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine)
endfunction()
