// Whether the file reaches the started program as the one argument that the library is given.
#include <string>

#include "tddisp.h"

BOOL IsPathOneArgument(LPCSTR lpszCmdLine) {
  // The launch hands on the command line split again; a name with a double quote of its own, or a
  // backslash before the closing quote, would split into something else than the classified path.
  // An empty path names no file (and a name of two quotes would come as the same command line).
  std::string path = pathBuffer.data();
  std::vector<std::string> args = TDSplitCommandLine(lpszCmdLine);
  if (path.empty() || args.size() != 1 || args[0] != path) return FALSE;
  // The command line must be the path as an association hands it, in double quotes only when it
  // holds a blank or tab: otherwise quotes of the name itself were dropped, or a lead byte took
  // the closing quote, and the path names another file than the one given.
  BOOL bQuoted = path.find_first_of(" \t") != std::string::npos;
  return lpszCmdLine == (bQuoted ? '"' + path + '"' : path);
}
