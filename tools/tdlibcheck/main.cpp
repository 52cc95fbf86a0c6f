// SPDX-License-Identifier: MIT
// tdlibcheck LIBRARY: checks an extension library as the programs load and call it.
#include <iostream>
#include <string>

#include "library_checks.h"
#include "version_text.h"

namespace {

// The file that the loader took for the library.
std::string LoadedPath(HMODULE library) {
  std::string path(256, '\0');
  for (;;) {
    DWORD length = GetModuleFileNameA(library, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

constexpr char kUsage[] = "usage: tdlibcheck LIBRARY | --help | --version\n";

}  // namespace

int main(int argc, char **argv) {
  const std::string argument = argc > 1 ? argv[1] : "";
  if (argument == "--help") {
    std::cout << kUsage
              << "Loads LIBRARY as tddisp and tdsetup do (a bare name beside the program, then\n"
                 "in the library folder; a file named like an option by its full path) and checks\n"
                 "its exports, types and version.\n"
                 "Exit status: 0 every check passed, 1 a check failed or the output could not be\n"
                 "written, 2 usage error.\n";
    return TDEndOutput(0);
  }
  if (argument == "--version") {
    std::cout << TDVersionText() << '\n';
    return TDEndOutput(0);
  }
  if (argc < 2) return TDUsageError("no LIBRARY given", kUsage);
  if (argc > 2) return TDUsageError("one LIBRARY at a time", kUsage);
  if (argument.empty()) return TDUsageError("LIBRARY is empty", kUsage);
  Findings findings(std::cout);
  ScopedLibrary library(LoadLibraryA(argv[1]));
  if (!library) {
    findings.Fail(std::string("cannot load ") + argv[1]);
    return TDEndOutput(1);
  }
  const std::string path = LoadedPath(library.Get());
  findings.Ok("loaded " + path);
  CheckExports(path, findings);
#ifdef _WIN32
  CheckCallingConvention(library.Get(), findings);
#endif
  CheckTypes(library.Get(), findings);
  CheckUnreadablePaths(library.Get(), path, findings);
  CheckVersion(library.Get(), findings);
  return TDEndOutput(findings.Failed() ? 1 : 0);
}
