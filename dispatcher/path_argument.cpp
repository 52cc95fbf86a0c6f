// SPDX-License-Identifier: MIT
// The file as the command line hands it: a name that cannot read as an option, and one that reaches
// the started program as the one argument that the library is given.
#include <string>

#include "tddisp.h"

std::string DashNameAsPath(LPCSTR lpszCmdLine) {
  std::string line = lpszCmdLine;
  size_t start = line.rfind('"', 0) == 0 ? 1 : 0;
  if (line.size() > start && line[start] == '-') line.insert(start, "./");
  return line;
}

#ifdef _WIN32
constexpr bool kAssociationsQuoteEveryPath = true;
#else
constexpr bool kAssociationsQuoteEveryPath = false;
#endif

BOOL IsPathOneArgument(LPCSTR lpszCmdLine) {
  // The command line must be the path as an association hands it, in double quotes only when it
  // holds a blank or tab: otherwise quotes of the name itself were dropped, or a lead byte took
  // the closing quote, and the path names another file than the one given. An empty path names no
  // file: its command line is either empty, which splits into no argument, or not the path.
  std::string path = pathBuffer.data();
  std::string quoted = '"' + path + '"';
  BOOL bQuoted = path.find_first_of(" \t") != std::string::npos;
  // Windows' associations ("%1") quote every path, and no Windows name holds a quote.
  BOOL bAlwaysQuoted = kAssociationsQuoteEveryPath && lpszCmdLine == quoted && !path.empty();
  if (lpszCmdLine != (bQuoted ? quoted : path) && !bAlwaysQuoted) return FALSE;
  // The launch hands on the command line split again; a backslash before the closing quote would
  // split into something else than the classified path.
  return TDSplitCommandLine(lpszCmdLine) == std::vector<std::string>{path};
}
