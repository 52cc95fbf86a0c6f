// SPDX-License-Identifier: MIT
// The build as `cmake --install` lays it out, in a temporary prefix (by default one whose path
// holds a blank).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "run_program.h"
#include "temp_dir.h"

class InstalledTree {
 public:
  explicit InstalledTree(const std::string &name = "tandrel prefix");

  bool Installed() const { return installed_; }
  const std::string &Prefix() const { return prefix_; }
  // prefix() + "/" + relative
  std::string Path(std::string_view relative) const;
  std::string Program(std::string_view name) const;
  // A directory for the test's own files beside the prefix.
  const tdtest::TempDir &Scratch() const { return dir_; }

 private:
  tdtest::TempDir dir_;
  std::string prefix_;
  bool installed_ = false;
};

// Runs a command (found on PATH by /bin/sh) with the given options.
tdtest::RunResult RunTool(const std::vector<std::string> &command,
                          const tdtest::RunOptions &options = {});

// True when the command is on PATH.
bool HaveTool(const std::string &name);
