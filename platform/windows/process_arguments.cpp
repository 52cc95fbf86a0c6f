// SPDX-License-Identifier: MIT
// The program of a command line as CreateProcessA finds it, and the arguments it gets.
#include <string>
#include <vector>

#include "command_line.h"
#include "win_process.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The file that the system's search finds for a name (".exe" added when it has no extension):
// the program's folder, the current one, the system folders, then PATH; "" when none.
std::string Search(const std::string &name) {
  char found[MAX_PATH];
  DWORD length = SearchPathA(nullptr, name.c_str(), ".exe", sizeof found, found, nullptr);
  if (length == 0 || length >= sizeof found) return {};
  DWORD attributes = GetFileAttributesA(found);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
  return found;
}

}  // namespace

std::vector<std::string> TDProcessArguments(const char *commandLine) {
  std::string line = commandLine;
  size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos) return {};
  std::string program;
  size_t end;
  if (line[start] == '"') {
    // A quoted program is the text between the quotes, whatever it holds.
    end = line.find('"', start + 1);
    program = Search(line.substr(start + 1, end == std::string::npos ? end : end - start - 1));
    end = end == std::string::npos ? line.size() : end + 1;
  } else {
    // Unquoted, each blank may end the program's name: the shortest prefix that names one wins.
    end = start;
    while (program.empty() && end < line.size()) {
      while (end < line.size() && !IsBlank(line[end])) ++end;
      program = Search(line.substr(start, end - start));
      if (program.empty()) ++end;
    }
  }
  if (program.empty()) return {};
  std::vector<std::string> args = TDSplitCommandLine(line.c_str() + end);
  args.insert(args.begin(), program);
  return args;
}
