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
  // On Windows each CR LF that a console program's text mode writes for a line break is read as LF,
  // so that one expected text serves both.
  std::string out;  // standard output
  std::string err;  // standard error
};

struct RunOptions {
  // Variables set (or, with std::nullopt, removed) on top of a clean environment that keeps only
  // PATH, HOME and LANG/LC_* (on Windows all of the system's variables, which its programs need);
  // DISPLAY and WAYLAND_DISPLAY are always removed unless set here.
  std::map<std::string, std::optional<std::string>> env;
  std::string cwd;    // empty: the test's own
  std::string input;  // fed to standard input
  // Standard output is a pipe whose reading end is closed, so every write fails: output that
  // cannot be written where there is no /dev/full (Windows).
  bool outputClosed = false;
  int timeoutMs = 30000;
};

// A program of the build's bin directory by name (tddisp, tdreg, ...; on Windows <bin>\<name>.exe).
std::string BuiltProgram(const std::string &name);
// A library of the build's bin directory by its row's name (TDTESTLIB), as the loader names the
// file it took: tdtestlib.so; on Windows <bin>\TDTESTLIB.dll, the name with the default extension.
std::string BuiltLibrary(const std::string &name);

RunResult Run(const std::string &program, const std::vector<std::string> &args,
              const RunOptions &options = {});

}  // namespace tdtest
