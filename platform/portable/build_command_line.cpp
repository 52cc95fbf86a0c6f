// SPDX-License-Identifier: MIT
#include <cstring>

#include "command_line.h"

#ifndef _WIN32
// Windows' C runtime has them; here the WinMain entry sets them.
int __argc = 0;
char **__argv = nullptr;
#endif

std::string TDBuildCommandLine(int argc, char **argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    // As a shell association quotes its argument; nothing is escaped.
    bool quote = !*argv[i] || strpbrk(argv[i], " \t");
    if (quote) line += '"';
    line += argv[i];
    if (quote) line += '"';
  }
  return line;
}
