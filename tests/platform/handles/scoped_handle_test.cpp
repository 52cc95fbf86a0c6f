// SPDX-License-Identifier: MIT
#include "scoped_handle.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "scoped_fd.h"

namespace {

// Handles are numbers; closing one records it, so that each case sees what was closed and when.
std::vector<int> closed;

// Tells the owner under test its handle type, the value that means none, and how to close. No
// resource stands behind the numbers, so a second close shows up as a repeated entry in the
// record.
struct CountingTraits {
  using Handle = int;
  static int Invalid() { return -1; }
  static void Close(int handle) { closed.push_back(handle); }
};
using Counted = ScopedHandle<CountingTraits>;

struct Case {
  const char *name;
  std::function<void()> run;     // checks what is closed along the way
  std::vector<int> closedAtEnd;  // once every owner is gone
  // Lets GoogleTest print a case by its name instead of as raw bytes.
  friend void PrintTo(const Case &c, std::ostream *out) { *out << c.name; }
};

class ScopedHandleTest : public testing::TestWithParam<Case> {};

// The record is shared by all cases, so it is cleared first. It is compared only after run() has
// returned, when the owners local to the case are destroyed; the order counts, so {4, 3} is not
// {3, 4}.
TEST_P(ScopedHandleTest, ClosesEachHandleOnce) {
  closed.clear();
  GetParam().run();
  EXPECT_EQ(closed, GetParam().closedAtEnd);
}

const Case kCases[] = {
    {"ClosesOnceAtTheEndOfTheScope",
     [] {
       Counted handle(3);
       EXPECT_TRUE(handle);
       EXPECT_EQ(handle.Get(), 3);
       EXPECT_TRUE(closed.empty());
     },
     {3}},
    {"MoveLeavesTheSourceEmpty",
     [] {
       Counted source(3);
       // Both owners are destroyed at the end, yet 3 may be closed only once, by the target.
       Counted target(std::move(source));
       EXPECT_FALSE(source);
       EXPECT_EQ(source.Get(), -1);
       EXPECT_EQ(target.Get(), 3);
     },
     {3}},
    {"MoveAssignmentClosesTheTargetsOldHandle",
     [] {
       Counted source(3), target(4);
       // The target's 4 is closed during the assignment and the moved 3 at the end of the scope,
       // hence {4, 3}.
       target = std::move(source);
       EXPECT_EQ(closed, std::vector<int>{4});
       EXPECT_FALSE(source);
       EXPECT_EQ(target.Get(), 3);
     },
     {4, 3}},
    {"MoveAssignmentToItselfKeepsTheHandle",
     [] {
       Counted handle(3);
       // Going through a reference keeps compilers from warning about a plain self-move.
       Counted &same = handle;
       handle = std::move(same);
       EXPECT_EQ(handle.Get(), 3);
       EXPECT_TRUE(closed.empty());
     },
     {3}},
    {"ResetClosesTheOldHandleAndHoldsTheNew",
     [] {
       Counted handle(3);
       handle.Reset(4);
       EXPECT_EQ(closed, std::vector<int>{3});
       EXPECT_EQ(handle.Get(), 4);
     },
     {3, 4}},
    {"ResetToNothingClosesOnce",
     [] {
       Counted handle(3);
       handle.Reset();
       // The owner is already empty here; closing again would record {3, 3}.
       handle.Reset();
       EXPECT_FALSE(handle);
     },
     {3}},
    {"ReleaseHandsTheHandleOutWithoutClosing",
     [] {
       Counted handle(3);
       // From here the caller owns the handle, so the destructor records nothing.
       EXPECT_EQ(handle.Release(), 3);
       EXPECT_FALSE(handle);
     },
     {}},
    {"OutClosesTheOldHandleAndTakesTheOneWrittenThere",
     [] {
       // Out() serves functions that return a handle through a pointer: 3 is closed before 5 is
       // stored, and 5 is closed at the end.
       Counted handle(3);
       *handle.Out() = 5;
       EXPECT_EQ(closed, std::vector<int>{3});
       EXPECT_EQ(handle.Get(), 5);
     },
     {3, 5}},
    {"TheInvalidValueIsNeverClosed",
     [] {
       // Covers default construction, an explicit -1, a move from an empty owner and resets; the
       // destructors must not record -1 either.
       Counted empty, invalid(-1), target(-1);
       invalid.Reset();
       target = std::move(empty);
       target.Reset(-1);
       EXPECT_FALSE(target);
     },
     {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ScopedHandleTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case> &info) {
                           return std::string(info.param.name);
                         });

// Resetting to the handle already held would close it and keep it to be closed again: a
// programming error, on which the owner aborts.
TEST(ScopedHandleDeathTest, ResetToTheHandleItHoldsAborts) {
  // This style runs the test anew in a child process, which does not inherit the state of other
  // threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Counted handle(3);
        handle.Reset(3);
      },
      "");
}

// F_GETFD only reads the descriptor's flags; on a closed descriptor it fails with EBADF.
bool IsOpen(int fd) { return fcntl(fd, F_GETFD) != -1; }

// A real descriptor is closed at the end of its owner's scope, unless it was released.
TEST(ScopedFdTest, ClosesTheDescriptorUnlessReleased) {
  for (bool released : {false, true}) {
    int fd;
    {
      ScopedFd owner(open("/dev/null", O_RDONLY | O_CLOEXEC));
      ASSERT_TRUE(owner);
      fd = released ? owner.Release() : owner.Get();
      EXPECT_TRUE(IsOpen(fd));
    }
    // A successful call leaves errno alone, so it is zeroed to tell the two outcomes apart: 0
    // while still open, EBADF once closed.
    errno = 0;
    EXPECT_EQ(IsOpen(fd), released) << "released: " << released;
    EXPECT_EQ(errno, released ? 0 : EBADF);
    // After Release() the descriptor is the test's own to close.
    if (released) close(fd);
  }
}

TEST(ScopedFdTest, FailedOpenHoldsNothing) {
  // open() returns -1 on failure, which the owner must take as holding nothing.
  ScopedFd owner(open("/nonexistent/file", O_RDONLY | O_CLOEXEC));
  EXPECT_FALSE(owner);
  EXPECT_EQ(owner.Get(), -1);
}

}  // namespace
