# SPDX-License-Identifier: MIT
# TDSETUP on Windows: the program's own files over framework/win32, and TDSETUP.EXE with its
# string tables, icon 128 and version resource.

add_library(tdsetup_framework STATIC
  framework/cstring.cpp
  framework/message_box.cpp
  framework/win32/app.cpp
  framework/win32/controls.cpp
  framework/win32/dialog.cpp
  framework/win32/file_dialog.cpp
  framework/win32/memory_template.cpp
  framework/win32/paint.cpp
  framework/win32/system_menu.cpp
  framework/win32/window.cpp)
target_link_libraries(tdsetup_framework PUBLIC tdplat_headers comctl32 comdlg32 oleacc ole32 uuid)

add_library(tdsetup_core STATIC ${tdsetup_core_sources})
target_include_directories(tdsetup_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tdsetup_core PUBLIC tddll tdlibrary_table tdstore_layout tdsetup_framework)

# The string tables are data of the program's own; the resource script's STRINGTABLE is made from
# them by a small program of this build, run under Wine in a prefix of this step's own.
add_executable(tdsetup_string_table string_table_main.cpp framework/win32/string_table_script.cpp
  setup_strings.cpp)
target_include_directories(tdsetup_string_table PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tdsetup_string_table PRIVATE tdplat_headers tdlibrary_table)
find_program(TANDREL_WINE wine REQUIRED)
set(tdsetup_strings_rc ${CMAKE_CURRENT_BINARY_DIR}/tdsetup_strings.rc)
add_custom_command(OUTPUT ${tdsetup_strings_rc}
  COMMAND env WINEPREFIX=${CMAKE_CURRENT_BINARY_DIR}/wine-prefix WINEDEBUG=-all
    WINEDLLOVERRIDES=mscoree,mshtml= ${TANDREL_WINE} $<TARGET_FILE:tdsetup_string_table> ${tdsetup_strings_rc}
  DEPENDS tdsetup_string_table VERBATIM)

# The resources that the program's code loads: the string tables and icon 128, in the two sizes
# the dialogs draw it at; the tests that run the dialogs link them too.
add_library(tdsetup_resources OBJECT ${tdsetup_strings_rc})
tandrel_windows_icon(tdsetup_resources 128 ${PROJECT_SOURCE_DIR}/packaging/icons/tandrel-tdsetup-32.png
  ${PROJECT_SOURCE_DIR}/packaging/icons/tandrel-tdsetup-16.png)

add_executable(tdsetup WIN32 win_main.cpp)
target_link_libraries(tdsetup PRIVATE tdsetup_core tdsetup_resources)
set_target_properties(tdsetup PROPERTIES OUTPUT_NAME TDSETUP SUFFIX ".EXE")
tandrel_windows_version_resource(tdsetup TANDREL FILE_VERSION 2.3.0.5 PRODUCT_VERSION ${PROJECT_VERSION}
  DESCRIPTION "Zaduved Avoza" INTERNAL_NAME TDSETUP ORIGINAL_FILENAME TDSETUP.EXE TYPE APP)
