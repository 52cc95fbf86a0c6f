// SPDX-License-Identifier: MIT
// Root killed at each system call while it makes a user's folders, lock and hive: whatever is
// there belongs to the user at every moment, and the next write goes through. Needs root and the
// ordinary user of the root pass; labelled for the root pass.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

}  // namespace
}  // namespace regtest
