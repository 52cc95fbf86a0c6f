# SPDX-License-Identifier: MIT
# The Windows build's part of the top level: the platform layer's own calls, the libraries and the
# dispatcher, and the tests that run under Wine. Wine is also a tool of the build: it runs the
# program that writes the string tables.
enable_language(RC)
include(cmake/TandrelWindowsResources.cmake)
include(cmake/TandrelWine.cmake)
# The programs and libraries link their runtimes in, so that they need only the system's DLLs.
add_link_options(-static-libgcc -static-libstdc++ -static)
# GetProcAddress gives a FARPROC, int (*)(), that is cast to the export's type, as on Windows.
add_compile_options(-Wno-cast-function-type)

# On Windows the version block and the icons are resources (these replace the Linux functions).
function(tandrel_version_block target version description internal original type)
  set(kind DLL)
  if(type STREQUAL "application")
    set(kind APP)
  endif()
  tandrel_windows_version_resource(${target} TANDREL FILE_VERSION ${version}
    PRODUCT_VERSION ${PROJECT_VERSION} DESCRIPTION "${description}" INTERNAL_NAME ${internal}
    ORIGINAL_FILENAME ${original} TYPE ${kind})
  # The same values for the program's --version (tandrel_version_text).
  target_compile_definitions(${target} PRIVATE TANDREL_FILE_VERSION="${version}"
    TANDREL_PRODUCT_VERSION="${PROJECT_VERSION}" TANDREL_INTERNAL_NAME="${internal}")
endfunction()
# Icon group 102, the program's icon, and 103 beside it, of the same images.
function(tandrel_icon_resource target)
  tandrel_windows_icon(${target} "102;103" ${ARGN})
endfunction()

# tandrel_windows_string_table(<target> <library> [<resources>])
#
# The string tables of the library's TDProgramResources (or of the TDResources named), written by
# a program of the build run under Wine, become the target's STRINGTABLE resources, one per
# language. A program may take the tables of several libraries, whose string ids differ.
function(tandrel_windows_string_table target library)
  set(resources TDProgramResources)
  if(ARGC GREATER 2)
    set(resources ${ARGV2})
  endif()
  set(writer ${target}_${library}_strings)
  add_executable(${writer} ${PROJECT_SOURCE_DIR}/cmake/string_table_rc.cpp)
  target_link_libraries(${writer} PRIVATE ${library})
  target_compile_definitions(${writer} PRIVATE TANDREL_STRING_RESOURCES=${resources})
  # A tool of the build, not a deliverable: it stays out of bin/.
  set_target_properties(${writer} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${writer}.rc)
  add_custom_command(OUTPUT ${rc}
    COMMAND ${TANDREL_WINE_BUILD} $<TARGET_FILE:${writer}> Z:${rc}
    DEPENDS ${writer} wine_prefix VERBATIM)
  target_sources(${target} PRIVATE ${rc})
endfunction()

add_subdirectory(platform)
add_subdirectory(store)
add_subdirectory(extlib)
add_subdirectory(dispatcher)
add_subdirectory(cli)
add_subdirectory(setup)
add_subdirectory(tools/tdlibcheck)
add_subdirectory(tools/tdreg)
add_subdirectory(tools/tdwhich)
include(cmake/TandrelWindowsInstall.cmake)
# After every program: the MSI carries them all.
add_subdirectory(packaging/windows)

include(CTest)
if(BUILD_TESTING)
  # Debian's GoogleTest sources, built by the cross compiler.
  set(INSTALL_GTEST OFF)
  set(BUILD_GMOCK ON)
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  tandrel_wine_fixture()
  add_subdirectory(tests)
  add_subdirectory(bench/windows)
endif()
