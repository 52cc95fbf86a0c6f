// SPDX-License-Identifier: MIT
#include <cstring>

#include "command_line.h"
#include "win_text.h"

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

std::string TDQuoteArgument(const std::string &arg) {
  if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) return arg;
  std::string out = "\"";
  size_t backslashes = 0;
  for (size_t i = 0; i < arg.size(); ++i) {
    char c = arg[i];
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote itself escaped.
    out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
    // A double-byte character is one, as TDSplitCommandLine reads it: its second byte escapes
    // nothing and is no quote.
    if (IsDBCSLeadByte(static_cast<BYTE>(c)) && i + 1 < arg.size()) out += arg[++i];
  }
  out.append(backslashes * 2, '\\');  // before the closing quote
  return out + '"';
}
