// SPDX-License-Identifier: MIT
// From tddisp's argument to the argument vector that its launch starts, under code page 932 and
// UTF-8: either exactly the program and the classified path, that path naming the file given, or
// a refusal before any library is asked.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tddisp.h"

namespace {

void Check(bool condition) {
  if (!condition) abort();
}

// The stored command: an executable without blanks, this very program.
std::string StoredCommand() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path);
  Check(n > 0 && static_cast<size_t>(n) < sizeof path &&
        !memchr(path, ' ', static_cast<size_t>(n)));
  return std::string(path, static_cast<size_t>(n));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const std::string program = StoredCommand();
  // An argument of a process ends at its first NUL.
  std::string argument(reinterpret_cast<const char *>(data),
                       strnlen(reinterpret_cast<const char *>(data), size));
  char *argv[] = {const_cast<char *>("tddisp"), argument.data(), nullptr};
  std::string commandLine = DashNameAsPath(TDBuildCommandLine(2, argv).c_str());

  for (UINT codePage : {UINT(932), UINT(CP_UTF8)}) {
    TDSetCodePage(codePage);
    TakePathFromCommandLine(commandLine.c_str());
    if (!IsPathOneArgument(commandLine.c_str())) continue;
    std::string path = pathBuffer.data();
    Check(path == argument || (argument[0] == '-' && path == "./" + argument));
    // Both ways of handing on the file: the command line as it came, and the short form.
    for (DWORD platform : {DWORD(VER_PLATFORM_WIN32_NT), DWORD(VER_PLATFORM_WIN32_WINDOWS)}) {
      TDSetReportedPlatform(platform);
      OpenOutcome outcome = {};
      Check(AssembleCommand(program.c_str(), commandLine.c_str(), outcome.application,
                            outcome.command));
      Check(TDProcessArguments(outcome.ApplicationName(), outcome.command.c_str()) ==
            std::vector<std::string>{program, path});
    }
  }
  TDSetReportedPlatform(0);
  return 0;
}
