// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "temp_dir.h"
#include "win_process.h"

namespace {

// Asks GetBinaryTypeA about a table of files, each built by its case's make function in a fresh
// temporary directory. With links followed, a regular file that has an execute bit and begins with
// the ELF magic or #! must be recognised. The table's other existing objects give
// ERROR_BAD_FORMAT, and paths that lead nowhere give ERROR_FILE_NOT_FOUND.
struct BinaryCase {
  const char *what;
  std::function<std::string(const tdtest::TempDir &)> make;  // the path to ask about
  DWORD error;  // ERROR_SUCCESS: recognised as SCS_32BIT_BINARY
};

// The magic of an ELF object (an octal escape, which takes at most three digits).
const std::string kElf = "\177ELF";

std::string File(const tdtest::TempDir &dir, std::string_view bytes, mode_t mode) {
  std::string path = dir.Write("f", bytes);
  // chmod sets the mode exactly, whatever the umask left at creation.
  chmod(path.c_str(), mode);
  return path;
}

// Several rows differ from a recognised one in a single property: the same ELF bytes with mode
// 0644, or three of the four magic bytes.
const BinaryCase kBinaryCases[] = {
    {"ELF object", [](auto &d) { return File(d, kElf + "\x02\x01\x01", 0755); }, ERROR_SUCCESS},
    {"script", [](auto &d) { return File(d, "#!/bin/sh\nexit 0\n", 0700); }, ERROR_SUCCESS},
    {"two-byte #!", [](auto &d) { return File(d, "#!", 0755); }, ERROR_SUCCESS},
    {"link to an ELF object",
     [](auto &d) {
       std::string target = File(d, kElf + "\x02", 0755);
       // The call must look at the target, since a link has no magic of its own.
       symlink(target.c_str(), d.File("link").c_str());
       return d.File("link");
     },
     ERROR_SUCCESS},
    {"ELF without x bit", [](auto &d) { return File(d, kElf + "\x02", 0644); }, ERROR_BAD_FORMAT},
    {"script without x bit", [](auto &d) { return File(d, "#!/bin/sh\n", 0644); },
     ERROR_BAD_FORMAT},
    {"text with x bit", [](auto &d) { return File(d, "echo hello\n", 0755); }, ERROR_BAD_FORMAT},
    {"cut ELF magic", [](auto &d) { return File(d, kElf.substr(0, 3), 0755); }, ERROR_BAD_FORMAT},
    {"empty with x bit", [](auto &d) { return File(d, "", 0755); }, ERROR_BAD_FORMAT},
    {"directory", [](auto &d) { return d.Mkdir("sub"); }, ERROR_BAD_FORMAT},
    {"FIFO with x bit",
     [](auto &d) {
       // A blocking open of a FIFO for reading waits for a writer, so a call that opened it before
       // checking the file type would hang here.
       mkfifo(d.File("fifo").c_str(), 0755);
       return d.File("fifo");
     },
     ERROR_BAD_FORMAT},
    {"missing", [](auto &d) { return d.File("missing"); }, ERROR_FILE_NOT_FOUND},
    {"below a file", [](auto &d) { return File(d, "#!", 0755) + "/x"; }, ERROR_FILE_NOT_FOUND},
};

TEST(GetBinaryTypeA, RecognisesWhatExecveRuns) {
  for (const BinaryCase &c : kBinaryCases) {
    tdtest::TempDir dir;
    std::string path = c.make(dir);
    // 99 is a marker: a failed call must leave it in place.
    DWORD kind = 99;
    SetLastError(ERROR_SUCCESS);
    BOOL ok = GetBinaryTypeA(path.c_str(), &kind);
    if (c.error == ERROR_SUCCESS) {
      EXPECT_TRUE(ok) << c.what;
      EXPECT_EQ(kind, static_cast<DWORD>(SCS_32BIT_BINARY)) << c.what;
    } else {
      EXPECT_FALSE(ok) << c.what;
      EXPECT_EQ(GetLastError(), c.error) << c.what;
      EXPECT_EQ(kind, 99u) << c.what;
    }
  }
}

}  // namespace
