// SPDX-License-Identifier: MIT
// A program on the WinMain entry: prints its command line, show command, code page and string 1;
// with the command line "box" it shows a message box instead.
#include <cstdio>
#include <cstring>

#include "win_message.h"
#include "win_text.h"

namespace {
const TDStringResource kStrings[] = {{1, "メモ"}};
const TDStringTable kTables[] = {{MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), kStrings, 1}};
}  // namespace

const TDResources TDProgramResources = {kTables, 1};
const TDIconGroup TDProgramIcon = {nullptr, 0};

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand) {
  if (strcmp(commandLine, "box") == 0)
    return MessageBoxA(nullptr, "text", "caption", MB_ICONERROR) == IDOK ? 0 : 1;
  char text[16];
  LoadStringA(instance, 1, text, sizeof text);
  printf("[%s] %d %u %s%s\n", commandLine, showCommand, GetACP(), text,
         previous ? " previous" : "");
  return strcmp(commandLine, "fail") == 0 ? -1 : 0;
}
