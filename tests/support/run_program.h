// SPDX-License-Identifier: MIT
// Runs a built program as a user would, with its own environment, and collects what it did.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tdtest {

struct RunResult {
  int exitCode = -1;  // the exit status, 0 to 255; -1 when killed by a signal or timed out
  bool timedOut = false;
  std::string out;  // standard output
  std::string err;  // standard error
};

struct RunOptions {
  // Variables set (or, with std::nullopt, removed) on top of a clean environment that keeps only
  // PATH, HOME and LANG/LC_*; DISPLAY and WAYLAND_DISPLAY are always removed unless set here.
  std::map<std::string, std::optional<std::string>> env;
  std::string cwd;    // empty: the test's own
  std::string input;  // fed to standard input
  int timeoutMs = 30000;
};

// A program of the build's bin directory by name (tddisp, tdreg, ...).
std::string BuiltProgram(const std::string &name);

RunResult Run(const std::string &program, const std::vector<std::string> &args,
              const RunOptions &options = {});

}  // namespace tdtest
