# SPDX-License-Identifier: MIT
# tandrel_add_extension_library(<name> VERSION <a.b.c.d> SOURCES <file>...)
#
# Adds a Tandrel extension library: <name in lower case>.so, which the programs load by the bare
# name <name>. It exports TDDllGetVersion, TDDllGetAppCount, TDDllGetAppInfo and TDDllGetAppType and
# nothing else, and carries its file version in an ELF note ("readelf -n" shows it).
# On Windows it is <NAME>.DLL, whose .def file exports the four undecorated, with its file version
# in a version resource; it needs no C++ runtime DLL.
# Expects a target Tandrel::tddll that gives the include directory of tddll.h.
include("${CMAKE_CURRENT_LIST_DIR}/TandrelWindowsResources.cmake")

function(tandrel_add_extension_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "VERSION" "SOURCES")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_SOURCES OR NOT arg_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$")
    message(FATAL_ERROR "usage: tandrel_add_extension_library(<name> VERSION <a.b.c.d> SOURCES <file>...)")
  endif()
  if(WIN32)
    tandrel_add_windows_extension_library(${name} ${arg_VERSION} ${arg_SOURCES})
    return()
  endif()

  # The note's text is padded to whole 4-byte words, as ELF notes are.
  string(LENGTH "${arg_VERSION}" length)
  math(EXPR descsz "${length} + 1")
  math(EXPR padded "(${descsz} + 3) / 4 * 4")
  get_property(languages GLOBAL PROPERTY ENABLED_LANGUAGES)
  if("C" IN_LIST languages)
    set(note "${CMAKE_CURRENT_BINARY_DIR}/${name}_version_note.c")
  else()
    set(note "${CMAKE_CURRENT_BINARY_DIR}/${name}_version_note.cpp")
  endif()
  file(CONFIGURE OUTPUT "${note}" @ONLY CONTENT
"/* The file version of @name@. */
__attribute__((section(\".note.tandrel.version\"), aligned(4), used))
static const struct {
  unsigned int namesz, descsz, type;
  char name[8];
  char desc[@padded@];
} tandrel_version_note = {8, @descsz@, 1, \"Tandrel\", \"@arg_VERSION@\"};
")

  string(TOLOWER "${name}" output_name)
  set(map "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/tddll.map")
  add_library(${name} MODULE ${arg_SOURCES} "${note}")
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    SUFFIX ".so"
    OUTPUT_NAME "${output_name}"
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS "${map}")
  target_compile_definitions(${name} PRIVATE TDDLL_BUILDING)
  target_link_libraries(${name} PRIVATE Tandrel::tddll)
  target_link_options(${name} PRIVATE "LINKER:--version-script=${map}")
endfunction()

function(tandrel_add_windows_extension_library name version)
  string(TOUPPER "${name}" upper)
  set(def "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/tddll.def")
  add_library(${name} MODULE ${ARGN} "${def}")
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".DLL" OUTPUT_NAME "${upper}")
  target_compile_definitions(${name} PRIVATE TDDLL_BUILDING)
  target_link_libraries(${name} PRIVATE Tandrel::tddll)
  # The C++ runtime is linked in, so that the library imports from the system alone.
  target_link_options(${name} PRIVATE -static-libgcc -static-libstdc++ -static)
  tandrel_windows_version_resource(${name} FILE_VERSION ${version} PRODUCT_VERSION ${version}
    DESCRIPTION "${name}" INTERNAL_NAME ${upper} ORIGINAL_FILENAME ${upper}.DLL TYPE DLL)
endfunction()
