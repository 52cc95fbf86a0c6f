# SPDX-License-Identifier: MIT
# The Windows build's part of the top level: the platform layer's own calls, the libraries, and the
# tests that run under Wine.
enable_language(RC)
include(cmake/TandrelWindowsResources.cmake)
# The programs and libraries link their runtimes in, so that they need only the system's DLLs.
add_link_options(-static-libgcc -static-libstdc++ -static)

add_subdirectory(platform)
add_subdirectory(store)
add_subdirectory(extlib)
add_subdirectory(setup)

include(CTest)
if(BUILD_TESTING)
  include(cmake/TandrelWine.cmake)
  # Debian's GoogleTest sources, built by the cross compiler.
  set(INSTALL_GTEST OFF)
  set(BUILD_GMOCK ON)
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  tandrel_wine_fixture()
  add_subdirectory(tests)
endif()
