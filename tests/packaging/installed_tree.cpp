#include "installed_tree.h"

#include <gtest/gtest.h>

InstalledTree::InstalledTree() : prefix_(dir_.file("tandrel prefix")) {
  tdtest::RunOptions options;
  options.timeoutMs = 120000;
  // Every rule is in the default component; naming it keeps the build's own install_manifest.txt,
  // which lists what an administrator installed, from being overwritten by a test.
  tdtest::RunResult r = tdtest::run(
      TANDREL_CMAKE_COMMAND, {"--install", TANDREL_BUILD_DIR, "--prefix", prefix_, "--component", "Unspecified"},
      options);
  installed_ = r.exitCode == 0;
  if (!installed_) ADD_FAILURE() << "cmake --install failed:\n" << r.out << r.err;
}

std::string InstalledTree::path(std::string_view relative) const { return prefix_ + "/" + std::string(relative); }

std::string InstalledTree::program(std::string_view name) const {
  return path(std::string(TANDREL_INSTALL_BINDIR) + "/" + std::string(name));
}

tdtest::RunResult RunTool(const std::vector<std::string> &command, const tdtest::RunOptions &options) {
  std::vector<std::string> args = {"-c", "exec \"$@\"", "sh"};
  args.insert(args.end(), command.begin(), command.end());
  return tdtest::run("/bin/sh", args, options);
}

bool HaveTool(const std::string &name) { return RunTool({"sh", "-c", "command -v \"$0\"", name}).exitCode == 0; }
