// tdlibcheck LIBRARY: checks an extension library as the programs load and call it.
#include <iostream>
#include <memory>
#include <string>

#include "library_checks.h"

namespace {

struct LibraryFree {
  void operator()(HINSTANCE__ *library) const { FreeLibrary(library); }
};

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

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2 || !*argv[1]) {
    std::cerr << "usage: tdlibcheck LIBRARY\n";
    return 2;
  }
  Findings findings(std::cout);
  std::unique_ptr<HINSTANCE__, LibraryFree> library(LoadLibraryA(argv[1]));
  if (!library) {
    findings.Fail(std::string("cannot load ") + argv[1]);
    return 1;
  }
  const std::string path = LoadedPath(library.get());
  findings.Ok("loaded " + path);
  CheckExports(path, findings);
  CheckTypes(library.get(), findings);
  CheckUnreadablePaths(library.get(), path, findings);
  CheckVersion(library.get(), findings);
  return findings.Failed() ? 1 : 0;
}
