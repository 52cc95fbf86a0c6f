// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "scoped_fd.h"
#include "temp_dir.h"
#include "win_file.h"

namespace {

// A FIFO that blocked the open would hang the test; the alarm ends it instead.
class AlarmGuard {
 public:
  AlarmGuard() { alarm(20); }
  // Cancels the pending alarm, since one left running would end the whole test process during some
  // later test.
  ~AlarmGuard() { alarm(0); }
};

// No writer ever opens this FIFO, so a plain blocking open for reading would wait without end.
// That is the case the alarm is there for.
std::string MakeFifo(const tdtest::TempDir &dir) {
  std::string path = dir.File("fifo");
  EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
  return path;
}

// bind creates the socket's node in the file system, and closing the descriptor does not remove
// it. The returned path therefore still names a socket when the test opens it.
std::string MakeSocket(const tdtest::TempDir &dir) {
  std::string path = dir.File("sock");
  ScopedFd fd(socket(AF_UNIX, SOCK_STREAM, 0));
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // The address is zeroed and the copy stops one byte short of the array, so the path stays
  // terminated even when it is cut.
  strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  EXPECT_EQ(bind(fd.Get(), reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
  return path;
}

// Nests directories of 40 characters until the path has at least 300 bytes: from a directory path
// of 20 bytes, seven steps of 41 give 307. Each name stays far below the usual limit of 255 bytes,
// so only the length of the whole path is put to the test. Write takes a name relative to the
// directory, hence the cut after its path and slash.
std::string MakeLongPath(const tdtest::TempDir &dir) {
  std::string name = dir.Path();
  while (name.size() < 300) name += "/" + std::string(40, 'd');
  return dir.Write(name.substr(dir.Path().size() + 1) + "/file.doc", "long");
}

std::string MakeUnreadable(const tdtest::TempDir &dir) {
  std::string path = dir.Write("secret", "hidden");
  // Leaves the owner the write permission alone. Root passes such checks regardless, so cases
  // built on this set needsNonRoot.
  chmod(path.c_str(), 0200);
  return path;
}

struct OpenCase {
  const char *name;
  std::function<std::string(const tdtest::TempDir &)> make;
  UINT style;
  DWORD error;  // ERROR_SUCCESS: the open succeeds
  bool needsNonRoot = false;
};
void PrintTo(const OpenCase &c, std::ostream *os) { *os << c.name; }

class OpenFileCases : public testing::TestWithParam<OpenCase> {};

TEST_P(OpenFileCases, OpensRegularFilesOnly) {
  const OpenCase &c = GetParam();
  if (c.needsNonRoot && geteuid() == 0) GTEST_SKIP() << "root reads every file";
  tdtest::TempDir dir;
  std::string path = c.make(dir);
  AlarmGuard alarm;
  OFSTRUCT of;
  // Fills the structure with a pattern, so that the fields compared below match only if OpenFile
  // wrote them.
  memset(&of, 0x55, sizeof of);
  // Clears the last error, so that a value left by an earlier call cannot pass for the one
  // expected here.
  SetLastError(ERROR_SUCCESS);
  HFILE file = OpenFile(path.c_str(), &of, c.style);
  EXPECT_EQ(of.cBytes, sizeof of);
  // The path field keeps at most OFS_MAXPATHNAME - 1 bytes and the terminator; a longer path is
  // cut there but must still open. This check and the one on cBytes come before the branch, so
  // they hold for failed opens too.
  EXPECT_EQ(std::string(of.szPathName), path.substr(0, OFS_MAXPATHNAME - 1));
  if (c.error == ERROR_SUCCESS) {
    ASSERT_NE(file, HFILE_ERROR) << "error " << GetLastError();
    // The handle is used directly as a file descriptor. It must be close-on-exec, or a program
    // started meanwhile would inherit the open file and keep its lock alive.
    EXPECT_NE(fcntl(file, F_GETFD) & FD_CLOEXEC, 0);
    EXPECT_EQ(_lclose(file), 0);
  } else {
    EXPECT_EQ(file, HFILE_ERROR);
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_EQ(of.nErrCode, c.error);
  }
}

std::string Regular(const tdtest::TempDir &dir) { return dir.Write("memo.doc", "text"); }

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenFileCases,
    testing::Values(
        OpenCase{"Regular", Regular, OF_READ | OF_SHARE_DENY_WRITE, ERROR_SUCCESS},
        OpenCase{"RegularWithoutDenyingWriters", Regular, OF_READ, ERROR_SUCCESS},
        OpenCase{"PathLongerThan128Bytes", MakeLongPath, OF_READ | OF_SHARE_DENY_WRITE,
                 ERROR_SUCCESS},
        OpenCase{"Missing", [](const tdtest::TempDir &d) { return d.File("missing.doc"); },
                 OF_READ | OF_SHARE_DENY_WRITE, ERROR_FILE_NOT_FOUND},
        OpenCase{"BelowAFile", [](const tdtest::TempDir &d) { return Regular(d) + "/x.doc"; },
                 OF_READ | OF_SHARE_DENY_WRITE, ERROR_PATH_NOT_FOUND},
        OpenCase{"Directory", [](const tdtest::TempDir &d) { return d.Mkdir("dir.doc"); },
                 OF_READ | OF_SHARE_DENY_WRITE, ERROR_ACCESS_DENIED},
        OpenCase{"Fifo", MakeFifo, OF_READ | OF_SHARE_DENY_WRITE, ERROR_ACCESS_DENIED},
        OpenCase{"Socket", MakeSocket, OF_READ | OF_SHARE_DENY_WRITE, ERROR_ACCESS_DENIED},
        OpenCase{"Device", [](const tdtest::TempDir &) { return std::string("/dev/null"); },
                 OF_READ | OF_SHARE_DENY_WRITE, ERROR_ACCESS_DENIED},
        OpenCase{"NoReadPermission", MakeUnreadable, OF_READ | OF_SHARE_DENY_WRITE,
                 ERROR_ACCESS_DENIED, true},
        OpenCase{"UnknownStyle", Regular, 0x0001, ERROR_INVALID_PARAMETER}),
    [](const testing::TestParamInfo<OpenCase> &info) { return std::string(info.param.name); });

// The kinds of exclusive lock a writer may take, each on an open file description of its own.
struct LockKind {
  const char *name;
  std::function<bool(int fd)> lockExclusive;  // without waiting; true when taken
};
void PrintTo(const LockKind &c, std::ostream *os) { *os << c.name; }

bool FcntlWriteLock(int fd, int command) {
  // Zeroed start and length, counted from SEEK_SET, cover the whole file however far it grows.
  // F_OFD_SETLK also requires l_pid to be zero.
  struct flock range {};
  range.l_type = F_WRLCK;
  range.l_whence = SEEK_SET;
  return fcntl(fd, command, &range) == 0;
}

class WriterLocks : public testing::TestWithParam<LockKind> {};

// The reader and the writer live in one process, where classic record locks never conflict with
// each other. The ProcessRecordLock case can thus pass only if OpenFile holds a lock of another
// sort, such as one owned by the open file description.
TEST_P(WriterLocks, WritersAreDeniedWhileTheFileIsOpen) {
  tdtest::TempDir dir;
  std::string path = Regular(dir);
  OFSTRUCT of;
  HFILE file = OpenFile(path.c_str(), &of, OF_READ | OF_SHARE_DENY_WRITE);
  ASSERT_NE(file, HFILE_ERROR);
  // Opened for writing as well, because fcntl grants a write lock only on a descriptor that can
  // write.
  ScopedFd writer(open(path.c_str(), O_RDWR | O_CLOEXEC));
  ASSERT_TRUE(writer);
  EXPECT_FALSE(GetParam().lockExclusive(writer.Get()))
      << "a writer got its lock while the file was open";
  EXPECT_EQ(_lclose(file), 0);
  // The same request now succeeds, which shows that the open handle caused the refusal above.
  EXPECT_TRUE(GetParam().lockExclusive(writer.Get())) << "the lock outlived the handle";
}

TEST_P(WriterLocks, AFileHeldByAWriterIsASharingViolation) {
  tdtest::TempDir dir;
  std::string path = Regular(dir);
  ScopedFd writer(open(path.c_str(), O_RDWR | O_CLOEXEC));
  ASSERT_TRUE(writer);
  ASSERT_TRUE(GetParam().lockExclusive(writer.Get()));
  OFSTRUCT of;
  EXPECT_EQ(OpenFile(path.c_str(), &of, OF_READ | OF_SHARE_DENY_WRITE), HFILE_ERROR);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  // Without denying writers the same file opens.
  HFILE file = OpenFile(path.c_str(), &of, OF_READ);
  EXPECT_NE(file, HFILE_ERROR);
  _lclose(file);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WriterLocks,
    testing::Values(
        LockKind{"Flock", [](int fd) { return flock(fd, LOCK_EX | LOCK_NB) == 0; }},
        LockKind{"OpenFileDescriptionLock", [](int fd) { return FcntlWriteLock(fd, F_OFD_SETLK); }},
        LockKind{"ProcessRecordLock", [](int fd) { return FcntlWriteLock(fd, F_SETLK); }}),
    [](const testing::TestParamInfo<LockKind> &info) { return std::string(info.param.name); });

struct ReadCase {
  const char *name;
  std::string content;
  // Must stay below the 16 bytes of the test's buffer, as the byte at this index is checked after
  // the read.
  UINT count;
  std::string expected;
};
void PrintTo(const ReadCase &c, std::ostream *os) { *os << c.name; }

class ReadCases : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadCases, ReadsUpToCount) {
  const ReadCase &c = GetParam();
  tdtest::TempDir dir;
  OFSTRUCT of;
  HFILE file = OpenFile(dir.Write("f", c.content).c_str(), &of, OF_READ | OF_SHARE_DENY_WRITE);
  ASSERT_NE(file, HFILE_ERROR);
  char buffer[16];
  // The filler marks untouched bytes: with a count of 8, buffer[8] must still be '#' even when the
  // file holds 12 bytes.
  memset(buffer, '#', sizeof buffer);
  UINT got = _lread(file, buffer, c.count);
  EXPECT_EQ(got, c.expected.size());
  EXPECT_EQ(std::string(buffer, got), c.expected);
  EXPECT_EQ(buffer[c.count], '#') << "written beyond count";
  EXPECT_EQ(_lclose(file), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadCases,
                         testing::Values(ReadCase{"ShortFile", "abc", 8, "abc"},
                                         ReadCase{"Exact", "abcdefgh", 8, "abcdefgh"},
                                         ReadCase{"Longer", "abcdefghijkl", 8, "abcdefgh"},
                                         ReadCase{"Empty", "", 8, ""}),
                         [](const testing::TestParamInfo<ReadCase> &info) {
                           // The name becomes part of the test's name, so it must be unique in the
                           // suite and made of letters, digits and underscores.
                           return std::string(info.param.name);
                         });

// A pipe hands over what it has, so one read may return just "ab". _lread must go on reading: it
// adds "cdefgh" from the second write to reach 8 bytes and leaves "ij" in the pipe.
TEST(Read, GathersShortReadsUntilCount) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ScopedFd readEnd(fds[0]), writeEnd(fds[1]);
  std::thread writer([&] {
    (void)!write(writeEnd.Get(), "ab", 2);
    // Gives the reader time to take "ab" alone; without the pause both writes could be waiting and
    // a single read would do.
    usleep(50000);
    (void)!write(writeEnd.Get(), "cdefghij", 8);
    writeEnd.Reset();
  });
  char buffer[8];
  EXPECT_EQ(_lread(readEnd.Get(), buffer, sizeof buffer), 8u);
  EXPECT_EQ(std::string(buffer, 8), "abcdefgh");
  // The checks above are EXPECT, not ASSERT, so this join is always reached; destroying a thread
  // that was not joined would terminate the program.
  writer.join();
}

TEST(Read, BadHandlesFail) {
  char buffer[8];
  SetLastError(ERROR_SUCCESS);
  // The result is unsigned, so failure shows as HFILE_ERROR converted to UINT, not as a negative
  // number.
  EXPECT_EQ(_lread(HFILE_ERROR, buffer, sizeof buffer), static_cast<UINT>(HFILE_ERROR));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(_lclose(HFILE_ERROR), HFILE_ERROR);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

}  // namespace

struct ProblemCase {
  const char *name;
  std::function<std::string(const tdtest::TempDir &)> make;
  const char *reason;  // "": readable
  bool needsNonRoot = false;
};
void PrintTo(const ProblemCase &c, std::ostream *os) { *os << c.name; }

class ReadProblemCases : public testing::TestWithParam<ProblemCase> {};

TEST_P(ReadProblemCases, GivesTheSystemsReason) {
  const ProblemCase &c = GetParam();
  if (c.needsNonRoot && geteuid() == 0) GTEST_SKIP() << "root reads every file";
  tdtest::TempDir dir;
  std::string path = c.make(dir);
  AlarmGuard alarm;
  char reason[64];
  // With no terminator in the buffer beforehand, a readable file passes only if the function
  // writes an empty string.
  memset(reason, 'x', sizeof reason);
  EXPECT_EQ(TDGetReadProblem(path.c_str(), reason, sizeof reason), *c.reason != '\0');
  EXPECT_STREQ(reason, c.reason);
  // Where OpenFile opens the file, this finds no problem, and the other way round.
  OFSTRUCT of;
  HFILE file = OpenFile(path.c_str(), &of, OF_READ);
  // Opened without denying writers, so locks play no part in the comparison.
  EXPECT_EQ(file != HFILE_ERROR, *c.reason == '\0');
  if (file != HFILE_ERROR) _lclose(file);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadProblemCases,
    testing::Values(
        ProblemCase{"Regular", Regular, ""},
        ProblemCase{"Missing", [](const tdtest::TempDir &d) { return d.File("missing.doc"); },
                    "No such file or directory"},
        ProblemCase{"BelowAFile", [](const tdtest::TempDir &d) { return Regular(d) + "/x.doc"; },
                    "Not a directory"},
        ProblemCase{"Directory", [](const tdtest::TempDir &d) { return d.Mkdir("dir.doc"); },
                    "Is a directory"},
        ProblemCase{"Fifo", MakeFifo, "Not a regular file"},
        ProblemCase{"Socket", MakeSocket, "Not a regular file"},
        ProblemCase{"Device", [](const tdtest::TempDir &) { return std::string("/dev/null"); },
                    "Not a regular file"},
        ProblemCase{"NoReadPermission", MakeUnreadable, "Permission denied", true}),
    [](const testing::TestParamInfo<ProblemCase> &info) { return std::string(info.param.name); });

TEST(ReadProblem, CutsTheReasonToTheBuffer) {
  tdtest::TempDir dir;
  std::string missing = dir.File("missing");
  char reason[8] = "1234567";
  // A size of 5 leaves room for four characters and the terminator: "No s" fills indexes 0 to 3,
  // the zero goes to 4, and the '6' at index 5 must survive.
  EXPECT_TRUE(TDGetReadProblem(missing.c_str(), reason, 5));
  EXPECT_STREQ(reason, "No s");
  EXPECT_EQ(reason[5], '6');
  // The result still reports the problem when there is no room for its text.
  EXPECT_TRUE(TDGetReadProblem(missing.c_str(), reason, 0));  // nothing written
  EXPECT_STREQ(reason, "No s");
}
