# SPDX-License-Identifier: MIT
# Cross build for 32-bit Windows with Debian's mingw-w64; the tests run under Wine
# (cmake/TandrelWine.cmake sets the emulator).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(TANDREL_MINGW i686-w64-mingw32)
# The -posix thread model, which GoogleTest's threads need.
set(CMAKE_C_COMPILER ${TANDREL_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TANDREL_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TANDREL_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TANDREL_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
