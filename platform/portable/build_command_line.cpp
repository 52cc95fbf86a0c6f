// SPDX-License-Identifier: MIT
#include <cstring>

#include "win_message.h"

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
    // A file name that begins with a dash must not read as an option to the started program.
    if (argv[i][0] == '-') line += "./";
    line += argv[i];
    if (quote) line += '"';
  }
  return line;
}
