// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "temp_dir.h"
#include "win_process.h"

namespace {

// Checks what TDGetStartProblem says about a program against what happens when the system is asked
// to start it. Each row of a table builds a program in a fresh folder and gives the errno
// expected, and the first test compares the answer, the reason text and, for failing rows, the
// result of posix_spawn. The helpers return the path they wrote, so one file can serve as the
// interpreter of the next. They set the mode with chmod after writing, which keeps the umask out
// of it. The second test covers buffers too small for the reason.
std::string File(const tdtest::TempDir &dir, const std::string &name, std::string_view bytes,
                 mode_t mode) {
  std::string path = dir.Write(name, bytes);
  chmod(path.c_str(), mode);
  return path;
}

std::string Script(const tdtest::TempDir &dir, const std::string &name,
                   const std::string &interpreter) {
  return File(dir, name, "#!" + interpreter + " -e\nexit 0\n", 0755);
}

// A copy of a real program whose loader's name has its last byte changed, so that it names none.
std::string WithMissingLoader(const tdtest::TempDir &dir) {
  std::ifstream in("/bin/true", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::string image = bytes.str();
  // Takes the first ".so." as part of the loader's name, then finds the zero byte that ends it. A
  // name ending in ".so.2" becomes ".so.X"; the length stays the same, so every offset in the ELF
  // file still holds.
  size_t at = image.find(".so.");
  if (at == std::string::npos) return "";
  at = image.find('\0', at);
  image[at - 1] = 'X';
  return File(dir, "noloader", image, 0755);
}

struct StartCase {
  const char *what;
  std::function<std::string(const tdtest::TempDir &)> make;  // the program to ask about
  int error;                                                 // 0: execve would start it
};

// With DOS line ends the carriage return belongs to the interpreter's name, so "/bin/sh\r" is what
// is missing. After an empty "#!" line, the path on the next line does not count.
const StartCase kStartCases[] = {
    {"a real program", [](auto &) { return std::string("/bin/true"); }, 0},
    {"a script of /bin/sh", [](auto &d) { return Script(d, "s", "/bin/sh"); }, 0},
    {"a blank before the interpreter", [](auto &d) { return Script(d, "s", " /bin/sh"); }, 0},
    {"a script of a script",
     [](auto &d) { return Script(d, "outer", Script(d, "inner", "/bin/sh")); }, 0},
    {"a missing interpreter", [](auto &d) { return Script(d, "s", d.File("nosuch")); }, ENOENT},
    {"an interpreter without x bit",
     [](auto &d) { return Script(d, "s", File(d, "interp", "#!/bin/sh\n", 0644)); }, EACCES},
    {"a folder as the interpreter", [](auto &d) { return Script(d, "s", d.Mkdir("sub")); }, EACCES},
    {"a text file as the interpreter",
     [](auto &d) { return Script(d, "s", File(d, "interp", "echo\n", 0755)); }, ENOEXEC},
    {"DOS line ends", [](auto &d) { return File(d, "s", "#!/bin/sh\r\nexit 0\r\n", 0755); },
     ENOENT},
    {"an empty #! line", [](auto &d) { return File(d, "s", "#!\n/bin/sh\n", 0755); }, ENOEXEC},
    {"interpreters five deep",
     [](auto &d) {
       // Script a names /bin/sh, b names a, and so on up to f, which is returned. Starting f
       // passes through six scripts, more than the kernel follows.
       std::string program = "/bin/sh";
       for (char c : std::string("abcdef")) program = Script(d, std::string(1, c), program);
       return program;
     },
     ELOOP},
    {"a bad ELF", [](auto &d) { return File(d, "elf", "\177ELF\x02garbage", 0755); }, ENOEXEC},
    {"a cut ELF header",
     [](auto &d) { return File(d, "elf", std::string("\177ELF\x02\x01\x01", 7), 0755); }, ENOEXEC},
    {"an ELF whose loader is missing", WithMissingLoader, ENOENT},
    {"no x bit", [](auto &d) { return File(d, "p", "#!/bin/sh\n", 0644); }, EACCES},
    {"missing", [](auto &d) { return d.File("missing"); }, ENOENT},
    {"below a file", [](auto &d) { return File(d, "p", "#!/bin/sh\n", 0755) + "/x"; }, ENOTDIR},
};

TEST(TDGetStartProblem, SaysWhatExecveWouldMeet) {
  for (const StartCase &c : kStartCases) {
    tdtest::TempDir dir;
    std::string program = c.make(dir);
    // Filled beforehand, so a program without a problem passes only if the call writes an empty
    // reason over it.
    char reason[256] = "untouched";
    BOOL bProblem = TDGetStartProblem(program.c_str(), reason, sizeof reason);
    EXPECT_EQ(c.error != 0, bProblem != FALSE) << c.what;
    EXPECT_STREQ(c.error == 0 ? "" : strerror(c.error), reason) << c.what;
    // What it foresees is what the start meets.
    if (c.error != 0) {
      // Only failing rows are started, so no child is left to wait for. posix_spawn returns the
      // error number itself instead of setting errno.
      char *argv[] = {program.data(), nullptr};
      pid_t pid;
      EXPECT_EQ(c.error, posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, nullptr))
          << c.what;
    }
  }
}

TEST(TDGetStartProblem, CutsTheReasonToTheBuffer) {
  tdtest::TempDir dir;
  std::string missing = dir.File("missing");
  std::string whole = strerror(ENOENT);
  // Size 1 has room for the terminator alone, 4 for three characters, the text's length for all
  // but its last character, and one more for the whole. A cut reason still returns true.
  for (DWORD size : {DWORD(1), DWORD(4), DWORD(whole.size()), DWORD(whole.size() + 1)}) {
    // One byte longer than the size passed on, so that a write past the end would change the last
    // '#'.
    std::string buffer(size + 1, '#');
    EXPECT_TRUE(TDGetStartProblem(missing.c_str(), buffer.data(), size)) << size;
    EXPECT_EQ(whole.substr(0, size - 1), buffer.c_str()) << size;
    EXPECT_EQ('#', buffer[size]) << size;
  }
  // With size 0 not even a terminator may be written, yet the problem is still reported.
  char untouched = '#';
  EXPECT_TRUE(TDGetStartProblem(missing.c_str(), &untouched, 0));
  EXPECT_EQ('#', untouched);
}

}  // namespace
