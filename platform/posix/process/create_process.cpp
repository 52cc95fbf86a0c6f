// SPDX-License-Identifier: MIT
#include <signal.h>
#include <spawn.h>

#include <cstring>

#include "command_line.h"
#include "executable_file.h"
#include "win_process.h"

extern char **environ;

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

struct Program {
  std::string path;  // empty when no program was found
  const char *arguments;
};

// The quoted first token; else the longest prefix ending at a blank or at the end that names an
// executable, so a stored command with blanks in it is taken whole and a shorter one never wins.
Program FindProgram(const char *commandLine) {
  if (*commandLine == '"') {
    const char *close = strchr(commandLine + 1, '"');
    const char *end = close ? close : commandLine + strlen(commandLine);
    std::string path(commandLine + 1, end);
    return {TDIsExecutableFile(path.c_str()) ? path : std::string(), close ? close + 1 : end};
  }
  for (size_t end = strlen(commandLine);;) {
    std::string path(commandLine, end);
    if (!path.empty() && TDIsExecutableFile(path.c_str())) return {path, commandLine + end};
    while (end > 0 && !IsBlank(commandLine[end - 1])) --end;
    if (end == 0) return {{}, commandLine};
    --end;
  }
}

// The program named, as it is, never searched for; its part of the command line is its name when
// the line begins with it bare (then a blank or the end), else the line's first token.
Program NamedProgram(const char *applicationName, const char *commandLine) {
  size_t length = strlen(applicationName);
  bool begins = strncmp(commandLine, applicationName, length) == 0 &&
                (commandLine[length] == '\0' || IsBlank(commandLine[length]));
  return {TDIsExecutableFile(applicationName) ? applicationName : std::string(),
          begins ? commandLine + length : TDAfterProgramName(commandLine)};
}

struct SpawnActions {
  posix_spawn_file_actions_t actions;
  SpawnActions() { posix_spawn_file_actions_init(&actions); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
};

struct SpawnAttributes {
  posix_spawnattr_t attr;
  SpawnAttributes() {
    posix_spawnattr_init(&attr);
    // The program starts with no signal blocked or ignored, whatever our own state.
    sigset_t set;
    sigemptyset(&set);
    posix_spawnattr_setsigmask(&attr, &set);
    sigfillset(&set);
    posix_spawnattr_setsigdefault(&attr, &set);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attr); }
};

}  // namespace

std::vector<std::string> TDProcessArguments(LPCSTR applicationName, const char *commandLine) {
  Program found =
      applicationName ? NamedProgram(applicationName, commandLine) : FindProgram(commandLine);
  if (found.path.empty()) return {};
  std::vector<std::string> args = TDSplitCommandLine(found.arguments);
  args.insert(args.begin(), found.path);
  return args;
}

BOOL WINAPI CreateProcessA(LPCSTR applicationName, LPSTR commandLine, LPSECURITY_ATTRIBUTES,
                           LPSECURITY_ATTRIBUTES, BOOL inheritHandles, DWORD, LPVOID environment,
                           LPCSTR currentDirectory, LPSTARTUPINFOA,
                           LPPROCESS_INFORMATION processInformation) {
  // The programs start a command line with their own environment and directory, nothing else.
  if (environment || currentDirectory || !commandLine) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<std::string> args = TDProcessArguments(applicationName, commandLine);
  if (args.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  std::vector<char *> argv;
  for (std::string &a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  SpawnActions actions;
  if (!inheritHandles) posix_spawn_file_actions_addclosefrom_np(&actions.actions, 3);
  SpawnAttributes attributes;
  pid_t pid = 0;
  // glibc's posix_spawn reports a failed exec as its result, so a started program really runs.
  if (posix_spawn(&pid, args[0].c_str(), &actions.actions, &attributes.attr, argv.data(),
                  environ) != 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  // Nothing here can wait for or close a process handle, so the handles stay NULL.
  if (processInformation)
    *processInformation = {nullptr, nullptr, static_cast<DWORD>(pid), static_cast<DWORD>(pid)};
  return TRUE;
}
