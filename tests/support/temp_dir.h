// SPDX-License-Identifier: MIT
// A directory that lives as long as the test, with helpers to make fixtures in it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tdtest {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir &) = delete;
  TempDir &operator=(const TempDir &) = delete;

  const std::string &Path() const { return path_; }
  // path() + "/" + name
  std::string File(std::string_view name) const;
  // Writes bytes to name (parents created) and returns its full path.
  std::string Write(std::string_view name, std::string_view bytes) const;
  // Writes an executable shell script to name and returns its full path.
  std::string Script(std::string_view name, std::string_view body) const;
  // A program that records the arguments it was started with (RecordedArgs), and returns its full
  // path: a shell script on Linux, a copy of the tests' recorder program name.exe on Windows.
  std::string Recorder(std::string_view name) const;
  // The full path of recorder name.
  std::string RecorderPath(std::string_view name) const;
  // The file that recorder name leaves beside it once it has recorded its arguments in full.
  std::string RecordPath(std::string_view name) const;
  // Makes a directory below the temporary one and returns its full path.
  std::string Mkdir(std::string_view name) const;

 private:
  std::string path_;
};

// The whole content of a file, or "" when it cannot be read.
std::string ReadFile(const std::string &path);

// The arguments that a recorder left in its record: one per line on Linux; on Windows the command
// line after the program, split as the program's runtime splits it.
std::vector<std::string> RecordedArgs(const std::string &record);

// Waits until path exists (a started program leaves it behind); false after timeoutMs.
bool WaitForFile(const std::string &path, int timeoutMs = 10000);

}  // namespace tdtest
