// SPDX-License-Identifier: MIT
#include "installed_tree.h"

#include <gtest/gtest.h>

InstalledTree::InstalledTree(const std::string &name) : prefix_(dir_.File(name)) {
  // What `cmake --install` runs, but with its list of the installed files written beside the
  // prefix: the build directory, where the list would go, is not the test's to write, and its own
  // install_manifest.txt lists what an administrator installed.
  const std::string manifest =
      std::string("\"") + TANDREL_BUILD_DIR + "/${CMAKE_INSTALL_MANIFEST}\"";
  std::string script = tdtest::ReadFile(std::string(TANDREL_BUILD_DIR) + "/cmake_install.cmake");
  size_t at = script.find(manifest);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no install manifest in " << TANDREL_BUILD_DIR << "/cmake_install.cmake";
    return;
  }
  script.replace(at, manifest.size(), "\"" + dir_.Path() + "/${CMAKE_INSTALL_MANIFEST}\"");
  tdtest::RunOptions options;
  options.timeoutMs = 120000;
  tdtest::RunResult r =
      tdtest::Run(TANDREL_CMAKE_COMMAND,
                  {"-DCMAKE_INSTALL_PREFIX=" + prefix_, "-DCMAKE_INSTALL_COMPONENT=Unspecified",
                   "-P", dir_.Write("install.cmake", script)},
                  options);
  installed_ = r.exitCode == 0;
  if (!installed_) ADD_FAILURE() << "cmake --install failed:\n" << r.out << r.err;
}

std::string InstalledTree::Path(std::string_view relative) const {
  return prefix_ + "/" + std::string(relative);
}

std::string InstalledTree::Program(std::string_view name) const {
  return Path(std::string(TANDREL_INSTALL_BINDIR) + "/" + std::string(name));
}

tdtest::RunResult RunTool(const std::vector<std::string> &command,
                          const tdtest::RunOptions &options) {
  std::vector<std::string> args = {"-c", "exec \"$@\"", "sh"};
  args.insert(args.end(), command.begin(), command.end());
  return tdtest::Run("/bin/sh", args, options);
}

bool HaveTool(const std::string &name) {
  return RunTool({"sh", "-c", "command -v \"$0\"", name}).exitCode == 0;
}
