# SPDX-License-Identifier: MIT
# tandrel_add_extension_library(<name> VERSION <a.b.c.d> [DESCRIPTION <text>]
#                               [PRODUCT_VERSION <a.b.c.d>] SOURCES <file>...)
#
# Adds a Tandrel extension library: <name in lower case>.so, which the programs load by the bare
# name <name>. It exports TDDllGetVersion, TDDllGetAppCount, TDDllGetAppInfo and TDDllGetAppType and
# nothing else, and carries its version block (file version, product version, description, the
# names that identify it) in the section .tandrel.version, which tdlibcheck reports and
# "readelf -p .tandrel.version" shows. The product version is the file version unless given.
# On Windows it is <NAME>.DLL, whose .def file exports the four undecorated, with its version block
# as a version resource; it needs no C++ runtime DLL.
# Expects a target Tandrel::tddll that gives the include directory of tddll.h.
include("${CMAKE_CURRENT_LIST_DIR}/TandrelWindowsResources.cmake")

# The block's source lies beside this file in the kit, in extlib/ in Tandrel's own tree.
if(EXISTS "${CMAKE_CURRENT_LIST_DIR}/version_block.cpp")
  set(TANDREL_VERSION_BLOCK_SOURCE "${CMAKE_CURRENT_LIST_DIR}/version_block.cpp" CACHE INTERNAL "")
else()
  set(TANDREL_VERSION_BLOCK_SOURCE "${CMAKE_CURRENT_LIST_DIR}/../extlib/version_block.cpp" CACHE INTERNAL "")
endif()

function(tandrel_add_extension_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "VERSION;DESCRIPTION;PRODUCT_VERSION" "SOURCES")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_SOURCES OR NOT arg_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$")
    message(FATAL_ERROR "usage: tandrel_add_extension_library(<name> VERSION <a.b.c.d> [DESCRIPTION <text>] [PRODUCT_VERSION <a.b.c.d>] SOURCES <file>...)")
  endif()
  if(NOT DEFINED arg_DESCRIPTION)
    set(arg_DESCRIPTION "${name}")
  endif()
  if(NOT DEFINED arg_PRODUCT_VERSION)
    set(arg_PRODUCT_VERSION "${arg_VERSION}")
  endif()
  if(WIN32)
    tandrel_add_windows_extension_library(${name} ${arg_VERSION} ${arg_PRODUCT_VERSION}
      "${arg_DESCRIPTION}" ${arg_SOURCES})
    return()
  endif()

  string(TOLOWER "${name}" output_name)
  set(map "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/tddll.map")
  string(TOUPPER "${name}" upper)
  add_library(${name} MODULE ${arg_SOURCES} "${TANDREL_VERSION_BLOCK_SOURCE}")
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    SUFFIX ".so"
    OUTPUT_NAME "${output_name}"
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS "${map}")
  target_compile_definitions(${name} PRIVATE TDDLL_BUILDING
    TANDREL_FILE_VERSION="${arg_VERSION}"
    TANDREL_PRODUCT_VERSION="${arg_PRODUCT_VERSION}"
    TANDREL_FILE_DESCRIPTION="${arg_DESCRIPTION}"
    TANDREL_INTERNAL_NAME="${upper}"
    TANDREL_ORIGINAL_FILENAME="${upper}.DLL"
    TANDREL_FILE_TYPE="DLL")
  target_link_libraries(${name} PRIVATE Tandrel::tddll)
  target_link_options(${name} PRIVATE "LINKER:--version-script=${map}")
endfunction()

function(tandrel_add_windows_extension_library name version product_version description)
  string(TOUPPER "${name}" upper)
  set(def "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/tddll.def")
  add_library(${name} MODULE ${ARGN} "${def}")
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".DLL" OUTPUT_NAME "${upper}")
  target_compile_definitions(${name} PRIVATE TDDLL_BUILDING)
  target_link_libraries(${name} PRIVATE Tandrel::tddll)
  # The C++ runtime is linked in, so that the library imports from the system alone.
  target_link_options(${name} PRIVATE -static-libgcc -static-libstdc++ -static)
  tandrel_windows_version_resource(${name} FILE_VERSION ${version} PRODUCT_VERSION ${product_version}
    DESCRIPTION "${description}" INTERNAL_NAME ${upper} ORIGINAL_FILENAME ${upper}.DLL TYPE DLL)
endfunction()
