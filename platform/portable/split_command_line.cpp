// SPDX-License-Identifier: MIT
#include "command_line.h"
#include "win_text.h"

std::vector<std::string> TDSplitCommandLine(const char *commandLine) {
  std::vector<std::string> args;
  if (!commandLine) return args;
  std::string arg;
  bool inArg = false, quoted = false;
  for (const char *p = commandLine; *p;) {
    if (!quoted && (*p == ' ' || *p == '\t')) {
      if (inArg) args.push_back(std::move(arg));
      arg.clear();
      inArg = false;
      ++p;
      continue;
    }
    inArg = true;
    // A double-byte character is taken whole, as TDDISP takes the path, so that its second byte
    // never reads as a quote, a backslash or a blank; a lone lead byte at the end is kept.
    if (IsDBCSLeadByte(static_cast<BYTE>(*p))) {
      arg += *p++;
      if (*p) arg += *p++;
    } else if (*p == '\\') {
      size_t backslashes = 0;
      while (*p == '\\') ++backslashes, ++p;
      if (*p == '"') {
        arg.append(backslashes / 2, '\\');
        if (backslashes % 2)
          arg += *p++;  // an escaped quote is literal; else the quote is read next
      } else {
        arg.append(backslashes, '\\');
      }
    } else if (*p == '"') {
      quoted = !quoted;
      ++p;
    } else {
      arg += *p++;
    }
  }
  if (inArg) args.push_back(std::move(arg));
  return args;
}
