# SPDX-License-Identifier: MIT
# tandrel_icon_resource(<target> <png>...)
#
# Gives a program that links the WinMain entry its icon, TDProgramIcon (win_message.h): the PNG
# files' bytes, one image per size, carried in the program as a Windows program carries its icon
# group.
function(tandrel_icon_resource target)
  set(arrays "")
  set(images "")
  set(index 0)
  foreach(png IN LISTS ARGN)
    file(READ ${png} hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND arrays "const unsigned char kImage${index}[] = {${bytes}};\n")
    string(APPEND images "{kImage${index}, sizeof kImage${index}}, ")
    math(EXPR index "${index} + 1")
  endforeach()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_icon.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Made by tandrel_icon_resource from ${ARGN}.
#include \"win_message.h\"

namespace {
${arrays}const TDIconImage kImages[] = {${images}};
}  // namespace

const TDIconGroup TDProgramIcon = {kImages, ${index}};
" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARGN})
  target_sources(${target} PRIVATE ${source})
endfunction()
