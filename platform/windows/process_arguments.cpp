// SPDX-License-Identifier: MIT
// The program that CreateProcessA starts for a command line, and the arguments it gets.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "command_line.h"
#include "win_process.h"

namespace {

bool IsFile(const char *path) {
  DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The file of an application name, which the system takes as it is (from the current folder when
// relative): its full path; "" when it is no file.
std::string NamedFile(LPCSTR name) {
  char full[MAX_PATH];
  DWORD length = GetFullPathNameA(name, sizeof full, full, nullptr);
  if (length == 0 || length >= sizeof full || !IsFile(full)) return {};
  return full;
}

// The file that the system's search finds for a name (".exe" added when it has no extension):
// the program's folder, the current one, the system folders, then PATH; "" when none.
std::string Search(const std::string &name) {
  char found[MAX_PATH];
  DWORD length = SearchPathA(nullptr, name.c_str(), ".exe", sizeof found, found, nullptr);
  if (length == 0 || length >= sizeof found || !IsFile(found)) return {};
  return found;
}

// Without an application name: the quoted first token, whatever it holds; unquoted, each blank
// may end the program's name, and the shortest prefix that names one wins.
std::string SearchedProgram(const std::string &line) {
  if (line[0] == '"') {
    size_t close = line.find('"', 1);
    return Search(line.substr(1, close == std::string::npos ? close : close - 1));
  }
  for (size_t end = 0; end < line.size(); ++end) {
    end = std::min(line.find_first_of(" \t", end), line.size());
    if (std::string program = Search(line.substr(0, end)); !program.empty()) return program;
  }
  return {};
}

}  // namespace

std::vector<std::string> TDProcessArguments(LPCSTR applicationName, const char *commandLine) {
  const char *line = commandLine + strspn(commandLine, " \t");
  std::string program = applicationName ? NamedFile(applicationName)
                        : *line         ? SearchedProgram(line)
                                        : std::string();
  if (program.empty()) return {};
  // The started program takes its own name off its command line, whichever file the system
  // started: the first token, as the C runtime reads it.
  std::vector<std::string> args = TDSplitCommandLine(TDAfterProgramName(line));
  args.insert(args.begin(), program);
  return args;
}
