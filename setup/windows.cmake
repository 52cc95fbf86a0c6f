# SPDX-License-Identifier: MIT
# TDSETUP on Windows: the program's own files over framework/win32, and TDSETUP.EXE with its
# string tables, icon 128 and version resource.

add_library(tdsetup_framework STATIC
  ${tdsetup_framework_shared_sources}
  framework/win32/app.cpp
  framework/win32/controls.cpp
  framework/win32/dialog.cpp
  framework/win32/file_dialog.cpp
  framework/win32/memory_template.cpp
  framework/win32/paint.cpp
  framework/win32/system_menu.cpp
  framework/win32/window.cpp)
target_link_libraries(tdsetup_framework PUBLIC tdplat_headers tdplat_messages comctl32 comdlg32 oleacc ole32
  uuid)

# The string tables, as the Linux build has them, written into the resource script.
add_library(tdsetup_strings STATIC setup_strings.cpp program_resources.cpp)
target_include_directories(tdsetup_strings PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tdsetup_strings PUBLIC tdplat_headers PRIVATE tdlibrary_table)

# The resources that the program's code loads: the string tables and icon 128, in the two sizes
# the dialogs draw it at; the tests that run the dialogs link them too.
add_library(tdsetup_resources OBJECT)
tandrel_windows_string_table(tdsetup_resources tdsetup_strings)
tandrel_windows_icon(tdsetup_resources 128 ${PROJECT_SOURCE_DIR}/packaging/icons/tandrel-tdsetup-32.png
  ${PROJECT_SOURCE_DIR}/packaging/icons/tandrel-tdsetup-16.png)

add_executable(tdsetup WIN32 win_main.cpp)
target_link_libraries(tdsetup PRIVATE tdsetup_core tdsetup_resources)
set_target_properties(tdsetup PROPERTIES OUTPUT_NAME TDSETUP SUFFIX ".EXE")
tandrel_version_block(tdsetup 2.3.0.5 "Zaduved Avoza" TDSETUP TDSETUP.EXE application)
install(TARGETS tdsetup RUNTIME DESTINATION bin)
