// SPDX-License-Identifier: MIT
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <process.h>
#endif

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#ifdef _WIN32
#include "command_line.h"
#endif

namespace fs = std::filesystem;

namespace tdtest {

#ifdef _WIN32
// The C runtime of Windows has no mkdtemp: a name of the process and a count, made or tried again.
TempDir::TempDir() {
  // The count is shared by the process's objects and goes up on each attempt, so neither a second
  // TempDir nor a retry reuses a name.
  static unsigned count = 0;
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    fs::path candidate = fs::temp_directory_path() / ("tandrel-test-" + std::to_string(_getpid()) +
                                                      "-" + std::to_string(count++));
    std::error_code ec;
    // create_directory gives false, without an error, for a directory that already exists, so one
    // left by an earlier process with the same id is passed over and the next count tried.
    if (fs::create_directory(candidate, ec)) path_ = candidate.string();
  }
  if (path_.empty()) ADD_FAILURE() << "no temporary directory could be made";
}
#else
TempDir::TempDir() {
  // mkdtemp replaces the six X's in place, which is why the template is a writable string and
  // path_ is taken from it afterwards.
  std::string tmpl = (fs::temp_directory_path() / "tandrel-test-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) ADD_FAILURE() << "mkdtemp failed";
  path_ = tmpl;
}
#endif

TempDir::~TempDir() {
  std::error_code ec;
  // Read-only fixtures must not keep the directory alive.
  for (auto it = fs::recursive_directory_iterator(path_, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // The rights are added before the iterator moves on, because increment is what opens a
    // subdirectory: one without read or search rights could not be entered otherwise.
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(path_, ec);
}

std::string TempDir::File(std::string_view name) const { return path_ + "/" + std::string(name); }

std::string TempDir::Write(std::string_view name, std::string_view bytes) const {
  std::string full = File(name);
  fs::create_directories(fs::path(full).parent_path());
  // Binary mode keeps the bytes as given, with no newline translation on Windows; an existing file
  // is replaced.
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << full;
  return full;
}

std::string TempDir::Script(std::string_view name, std::string_view body) const {
  std::string full = Write(name, "#!/bin/sh\n" + std::string(body) + "\n");
  // A file made by ofstream has no execute bit, and the script could not be started by its path
  // without one.
  chmod(full.c_str(), 0755);
  return full;
}

#ifdef _WIN32
// The tests' recorder program writes the command line after its own name, and below it the long
// form of that, to <its own path>.txt.
std::string TempDir::RecorderPath(std::string_view name) const { return File(name) + ".exe"; }

std::string TempDir::Recorder(std::string_view name) const {
  std::string program = RecorderPath(name);
  std::error_code ec;
  fs::create_directories(fs::path(program).parent_path(), ec);
  // copy_file sets ec anew, so a parent directory that could not be made shows up here as a failed
  // copy.
  fs::copy_file(TANDREL_TEST_RECORDER, program, fs::copy_options::overwrite_existing, ec);
  if (ec) ADD_FAILURE() << "cannot copy the recorder to " << program << ": " << ec.message();
  return program;
}

std::string TempDir::RecordPath(std::string_view name) const { return RecorderPath(name) + ".txt"; }

std::vector<std::string> RecordedArgs(const std::string &record) {
  std::string text = ReadFile(record);
  // Only the first line is split, without the long form below it; where there is no newline, find
  // gives npos and the whole text is taken.
  return TDSplitCommandLine(text.substr(0, text.find('\n')).c_str());
}
#else
std::string TempDir::RecorderPath(std::string_view name) const { return File(name); }

std::string TempDir::Recorder(std::string_view name) const {
  std::string out = RecordPath(name);
  // printf repeats its format for each argument, so the arguments a and "b c" give two lines. They
  // go to a .part file that mv then renames, so the record's own name appears only once it is
  // complete and WaitForFile can go by existence alone. Started without arguments, printf still
  // writes one empty line.
  return Script(
      name, "printf '%s\\n' \"$@\" > '" + out + ".part' && mv '" + out + ".part' '" + out + "'");
}

std::string TempDir::RecordPath(std::string_view name) const { return File(name) + ".args"; }

std::vector<std::string> RecordedArgs(const std::string &record) {
  std::vector<std::string> args;
  std::istringstream in(ReadFile(record));
  // An empty line is kept as an empty argument; the newline that ends the last line adds no
  // further entry.
  for (std::string line; std::getline(in, line);) args.push_back(line);
  return args;
}
#endif

std::string TempDir::Mkdir(std::string_view name) const {
  std::string full = File(name);
  fs::create_directories(full);
  return full;
}

std::string ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  // For a file that cannot be opened nothing is inserted, and str() gives "".
  s << in.rdbuf();
  return s.str();
}

bool WaitForFile(const std::string &path, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // The file is looked for before each sleep, so one already there returns at once; with a
  // timeoutMs of 0 the loop is not entered and the result is false.
  while (std::chrono::steady_clock::now() < deadline) {
    if (access(path.c_str(), F_OK) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

}  // namespace tdtest
