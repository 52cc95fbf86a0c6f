# SPDX-License-Identifier: MIT
# The store's layout for the scripts, read from the one header that the programs include: sets
# TANDREL_LIBRARY_KEY, TANDREL_EXTENSION_KEY_PREFIX, TANDREL_MACHINE_KEY_PREFIX and
# TANDREL_APP_VALUE_FORMAT, writes them as shell variables to store_layout.sh in the build tree, and
# gives that text as TANDREL_STORE_LAYOUT_SH.
set(store_layout_header ${PROJECT_SOURCE_DIR}/store/store_layout.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${store_layout_header})
file(STRINGS ${store_layout_header} store_layout_lines REGEX "^#define TANDREL_[A-Z_]+ \".*\"$")
foreach(line IN LISTS store_layout_lines)
  string(REGEX MATCH "^#define (TANDREL_[A-Z_]+) \"(.*)\"$" matched "${line}")
  # The C literal's escaped backslashes, as the text holds them.
  string(REPLACE "\\\\" "\\" value "${CMAKE_MATCH_2}")
  set(${CMAKE_MATCH_1} "${value}")
endforeach()
foreach(name TANDREL_LIBRARY_KEY TANDREL_EXTENSION_KEY_PREFIX TANDREL_MACHINE_KEY_PREFIX
    TANDREL_APP_VALUE_FORMAT)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "${store_layout_header} does not define ${name}")
  endif()
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/store_layout.sh.in ${PROJECT_BINARY_DIR}/store_layout.sh @ONLY)
file(READ ${PROJECT_BINARY_DIR}/store_layout.sh TANDREL_STORE_LAYOUT_SH)
string(STRIP "${TANDREL_STORE_LAYOUT_SH}" TANDREL_STORE_LAYOUT_SH)
