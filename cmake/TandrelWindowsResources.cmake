# SPDX-License-Identifier: MIT
# tandrel_windows_version_resource(<target> FILE_VERSION <a.b.c.d> PRODUCT_VERSION <a.b.c.d>
#   DESCRIPTION <text> INTERNAL_NAME <name> ORIGINAL_FILENAME <name> TYPE APP|DLL [TANDREL])
#
# Gives a Windows program or library its version resource, in Japanese (0x0411, code page 932) as
# the system's own deliverables carry it; the versions' texts are written "2, 3, 2, 11". The
# resource is <target>_version.rc in the current binary directory; a later call for the same target
# rewrites it, so that a library made by the kit with its version alone can be given the rest.
# TANDREL: one of the system's own, which names its maker and product.
function(tandrel_windows_version_resource target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "TANDREL"
    "FILE_VERSION;PRODUCT_VERSION;DESCRIPTION;INTERNAL_NAME;ORIGINAL_FILENAME;TYPE" "")
  if(NOT arg_TYPE MATCHES "^(APP|DLL)$")
    message(FATAL_ERROR "tandrel_windows_version_resource: TYPE APP or DLL")
  endif()
  string(REPLACE "." "," file_fixed "${arg_FILE_VERSION}")
  string(REPLACE "." ", " file_text "${arg_FILE_VERSION}")
  string(REPLACE "." "," product_fixed "${arg_PRODUCT_VERSION}")
  string(REPLACE "." ", " product_text "${arg_PRODUCT_VERSION}")
  set(maker "")
  set(product "")
  if(arg_TANDREL)
    set(maker "VALUE \"CompanyName\", \"Obrenti\\0\"")
    set(product "VALUE \"ProductName\", \"Tandrel\\0\"")
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  file(CONFIGURE OUTPUT ${rc} @ONLY CONTENT [[#include <winver.h>

1 VERSIONINFO
FILEVERSION @file_fixed@
PRODUCTVERSION @product_fixed@
FILEFLAGSMASK VS_FFI_FILEFLAGSMASK
FILEFLAGS 0
FILEOS VOS__WINDOWS32
FILETYPE VFT_@arg_TYPE@
FILESUBTYPE 0
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "041103a4"
    BEGIN
      @maker@
      VALUE "FileDescription", "@arg_DESCRIPTION@\0"
      VALUE "FileVersion", "@file_text@\0"
      VALUE "InternalName", "@arg_INTERNAL_NAME@\0"
      VALUE "OriginalFilename", "@arg_ORIGINAL_FILENAME@\0"
      @product@
      VALUE "ProductVersion", "@product_text@\0"
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x0411, 932
  END
END
]])
  target_sources(${target} PRIVATE ${rc})
endfunction()

# tandrel_windows_icon(<target> <ids> <image>...)
#
# Gives a Windows program or library the icon groups <ids> (a list), each of the images (one per
# size, any format it reads) made into an icon by ImageMagick when the project is built. They are
# one resource script, so that their images are numbered apart.
function(tandrel_windows_icon target ids)
  find_program(TANDREL_CONVERT convert REQUIRED)
  set(ico ${CMAKE_CURRENT_BINARY_DIR}/${target}_icon.ico)
  add_custom_command(OUTPUT ${ico} COMMAND ${TANDREL_CONVERT} ${ARGN} ${ico} DEPENDS ${ARGN} VERBATIM)
  set(script "")
  foreach(id IN LISTS ids)
    string(APPEND script "${id} ICON \"${ico}\"\n")
  endforeach()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_icon.rc)
  file(CONFIGURE OUTPUT ${rc} CONTENT "${script}")
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${ico})
  target_sources(${target} PRIVATE ${rc})
endfunction()

# tandrel_windows_library_resources(<library> <file version> <description> <large icon> <small icon>)
#
# One of the system's own libraries: its version resource and icon 101.
function(tandrel_windows_library_resources name version description large small)
  string(TOUPPER ${name} upper)
  tandrel_windows_version_resource(${name} TANDREL FILE_VERSION ${version} PRODUCT_VERSION ${PROJECT_VERSION}
    DESCRIPTION "${description}" INTERNAL_NAME ${upper} ORIGINAL_FILENAME ${upper}.DLL TYPE DLL)
  tandrel_windows_icon(${name} 101 ${large} ${small})
endfunction()
