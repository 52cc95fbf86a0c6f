// SPDX-License-Identifier: MIT
// How each library treats files it cannot or may not read, and that it lets go of the file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "library.h"
#include "scoped_fd.h"
#include "temp_dir.h"

namespace {

// Calls every library's type function on paths it cannot read or that a writer has locked, and
// expects zero. Each parameter makes its path in a fresh temporary directory, since a FIFO or
// folder has to exist before the call. The locking tests take the writer's part themselves, first
// holding a lock during the call and then taking one after it, to show that none is left behind.
struct Unreadable {
  const char *name;
  std::function<std::string(const tdtest::TempDir &)> make;
};
void PrintTo(const Unreadable &c, std::ostream *os) { *os << c.name; }

class UnreadableFiles : public testing::TestWithParam<Unreadable> {};

TEST_P(UnreadableFiles, GiveZeroFromEveryLibrary) {
  tdtest::TempDir dir;
  std::string path = GetParam().make(dir);
  alarm(20);  // a FIFO that blocked the open would hang the test
  for (const char *name : kLibraries) {
    Library library(name);
    ASSERT_TRUE(library.Loaded());
    EXPECT_EQ(library.getAppType(path.c_str()), 0) << name;
  }
  // Cancels the pending alarm, which would otherwise kill the process during a later test.
  alarm(0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableFiles,
    testing::Values(
        Unreadable{"Missing", [](const tdtest::TempDir &d) { return d.File("missing.doc"); }},
        Unreadable{"Directory", [](const tdtest::TempDir &d) { return d.Mkdir("dir.doc"); }},
        Unreadable{"Fifo",
                   [](const tdtest::TempDir &d) {
                     std::string path = d.File("fifo.doc");
                     mkfifo(path.c_str(), 0600);
                     return path;
                   }},
        Unreadable{"Device", [](const tdtest::TempDir &) { return std::string("/dev/zero"); }}),
    [](const testing::TestParamInfo<Unreadable> &info) { return std::string(info.param.name); });

// On Linux flock and fcntl locks do not see each other, so both are taken. A zero start and length
// cover the whole file, and neither call waits: a conflict returns false.
bool LockExclusive(int fd) {
  struct flock range {};
  range.l_type = F_WRLCK;
  range.l_whence = SEEK_SET;
  return flock(fd, LOCK_EX | LOCK_NB) == 0 && fcntl(fd, F_OFD_SETLK, &range) == 0;
}

TEST(Locking, FileHeldByAWriterGivesZero) {
  tdtest::TempDir dir;
  std::string path = dir.Write("memo.pic", "PIC");
  // Both kinds of lock belong to the open file description, so they conflict with another open
  // even within this one process. The write lock needs a descriptor open for writing.
  ScopedFd writer(open(path.c_str(), O_RDWR | O_CLOEXEC));
  ASSERT_TRUE(LockExclusive(writer.Get()));
  for (const char *name : kLibraries) {
    Library library(name);
    EXPECT_EQ(library.getAppType(path.c_str()), 0) << name;
  }
}

TEST(Locking, FileCanBeLockedForWritingAfterTheCall) {
  tdtest::TempDir dir;
  // Classified by all three (JFIF at offset 6 for the JPG library), so each has read it.
  std::string path = dir.Write("memo", "PIC...JFIF");
  for (const char *name : kLibraries) {
    Library library(name);
    EXPECT_NE(library.getAppType(path.c_str()), 0) << name;
    // Opened inside the loop, so that its locks are gone before the next library reads the file.
    ScopedFd writer(open(path.c_str(), O_RDWR | O_CLOEXEC));
    ASSERT_TRUE(writer);
    EXPECT_TRUE(LockExclusive(writer.Get())) << name << " kept its lock";
  }
}

}  // namespace
