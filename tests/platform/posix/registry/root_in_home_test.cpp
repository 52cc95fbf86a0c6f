// SPDX-License-Identifier: MIT
// Root's writes: killed at each system call while it makes a user's folders, lock and hive,
// whatever is there belongs to the user at every moment, and the next write goes through; and an
// owner that already matches is not set again (a vfat or FUSE folder cannot set one). Needs root
// and the ordinary user of the root pass; labelled for the root pass.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "registry_fixture.h"

namespace regtest {
namespace {

namespace fs = std::filesystem;

LONG CreateUsersKey() {
  ScopedKey key;
  char keyClass[] = "REG_SZ";
  return RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\First", 0, keyClass, 0, KEY_WRITE, nullptr,
                         key.Out(), nullptr);
}

// The paths below home that do not belong to the user.
std::vector<std::string> NotTheUsers(const std::string &home, uid_t uid) {
  std::vector<std::string> found;
  for (const auto &entry : fs::recursive_directory_iterator(home)) {
    struct stat st;
    if (lstat(entry.path().c_str(), &st) == 0 && st.st_uid != uid)
      found.push_back(entry.path().string());
  }
  return found;
}

using RootInHomeTest = RegistryTest;

TEST_F(RootInHomeTest, KilledAtEachCallLeavesOnlyTheUsersFiles) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to write in the home of " TANDREL_TEST_USER;
  const passwd *user = getpwnam(TANDREL_TEST_USER);
  if (!user)
    GTEST_SKIP() << "needs the ordinary user " TANDREL_TEST_USER " (scripts/test makes it)";
  const uid_t uid = user->pw_uid;
  chmod(dir_.File("").c_str(), 0755);
  const std::string home = dir_.Mkdir("home");
  ASSERT_EQ(chown(home.c_str(), uid, user->pw_gid), 0);
  setenv("HOME", home.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  for (DWORD call = 1;; ++call) {
    SCOPED_TRACE(testing::Message() << "killed at call " << call);
    fs::remove_all(home + "/.config");
    pid_t pid = fork();
    if (pid == 0) {
      TDSetRegistryFault(call, -SIGKILL);
      _exit(CreateUsersKey() == ERROR_SUCCESS ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_EQ(NotTheUsers(home, uid), std::vector<std::string>{});
    EXPECT_EQ(CreateUsersKey(), ERROR_SUCCESS) << TDRegLastFailureText();
    EXPECT_EQ(NotTheUsers(home, uid), std::vector<std::string>{});
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0) << "past the last call, the write went through";
      break;
    }
  }
}

// Each system call of root's first write of its own hive fails in turn with EPERM, as every
// fchown does on a file system without owners: none of the failures is a fchown, since the new
// lock and hive are root's already.
TEST_F(RootInHomeTest, OwnerThatMatchesIsNotSetAgain) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, whose new files are root's already";
  for (DWORD call = 1;; ++call) {
    SCOPED_TRACE(testing::Message() << "failing call " << call);
    fs::remove_all(MachineDir());
    fs::create_directories(MachineDir());
    TDSetRegistryFault(call, EPERM);
    ScopedKey key;
    char keyClass[] = "REG_SZ";
    LONG rc = RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, keyClass, 0, KEY_WRITE, nullptr,
                              key.Out(), nullptr);
    const std::string failure = TDRegLastFailureText();
    DWORD made = TDSetRegistryFault(0, 0);
    if (made < call) {
      EXPECT_EQ(rc, ERROR_SUCCESS);
      break;
    }
    EXPECT_EQ(failure.rfind("fchown", 0), std::string::npos) << failure;
  }
}

}  // namespace
}  // namespace regtest
