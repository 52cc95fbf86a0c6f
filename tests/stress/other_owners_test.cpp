// SPDX-License-Identifier: MIT
// Root and an ordinary user at one store: what root makes in the user's home stays the user's,
// their writers queue instead of failing, a root writer killed mid-write blocks no one, and the
// files the user plants beside root's hive are never taken over. Needs root (to act as the
// ordinary user of the root pass); labelled for the root pass.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "run_program.h"
#include "store_names.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string kKey = tdtest::kTdregLibraryKey;

class OtherOwnersTest : public testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0)
      GTEST_SKIP() << "needs root, to act as the ordinary user " TANDREL_TEST_USER;
    const passwd *user = getpwnam(TANDREL_TEST_USER);
    if (!user)
      GTEST_SKIP() << "needs the ordinary user " TANDREL_TEST_USER " (scripts/test makes it)";
    uid_ = user->pw_uid;
    gid_ = user->pw_gid;
    chmod(dir_.File("").c_str(), 0755);
    options_.env["TANDREL_MACHINE_DIR"] = dir_.File("machine");
    options_.env["XDG_CONFIG_HOME"] = dir_.File("config");
  }
  tdtest::RunResult AsRoot(const std::vector<std::string> &args) const {
    return tdtest::Run(tdtest::BuiltProgram("tdreg"), args, options_);
  }
  tdtest::RunResult AsUser(const std::vector<std::string> &args) const {
    // With the test's environment, HOME included.
    std::vector<std::string> all = {"-p", "-u", TANDREL_TEST_USER, "--",
                                    tdtest::BuiltProgram("tdreg")};
    all.insert(all.end(), args.begin(), args.end());
    return tdtest::Run("/usr/sbin/runuser", all, options_);
  }
  // A folder of the ordinary user's.
  std::string UsersFolder(const std::string &name, mode_t mode) const {
    std::string dir = dir_.Mkdir(name);
    EXPECT_EQ(chown(dir.c_str(), uid_, gid_), 0);
    chmod(dir.c_str(), mode);
    return dir;
  }
  static struct stat StatOf(const std::string &path) {
    struct stat st {};
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return st;
  }
  // Runs `tdreg set` count times in a row in a child, as root or as the user; gives how many
  // failed.
  pid_t SetLoop(bool asUser, const std::string &prefix, int count) const {
    pid_t pid = fork();
    if (pid == 0) {
      int failed = 0;
      for (int i = 0; i < count; ++i) {
        std::vector<std::string> args = {"set", kKey, prefix + std::to_string(i), "x"};
        if ((asUser ? AsUser(args) : AsRoot(args)).exitCode != 0) ++failed;
      }
      _exit(failed);
    }
    return pid;
  }
  static int ExitOf(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  tdtest::TempDir dir_;
  tdtest::RunOptions options_;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
};

// Before, root made ~/.config, ~/.config/tandrel and user.hive as root:root.
TEST_F(OtherOwnersTest, WhatRootMakesInAHomeIsItsOwners) {
  const std::string home = UsersFolder("home", 0755);
  options_.env["HOME"] = home;
  options_.env["XDG_CONFIG_HOME"] = std::nullopt;
  const std::string key = tdtest::TdregExtensionKey("DOC");
  ASSERT_EQ(AsRoot({"set", key, "App1", "/usr/bin/editor"}).exitCode, 0);
  struct {
    std::string path;
    mode_t mode;
  } made[] = {{home + "/.config", 0700},
              {home + "/.config/tandrel", 0700},
              {home + "/.config/tandrel/user.hive", 0600},
              {home + "/.config/tandrel/user.hive.lock", 0600}};
  for (const auto &m : made) {
    struct stat st = StatOf(m.path);
    EXPECT_EQ(st.st_uid, uid_) << m.path;
    EXPECT_EQ(st.st_gid, gid_) << m.path;
    EXPECT_EQ(st.st_mode & 07777, m.mode) << m.path;
  }
  // The user reads it, writes it, and makes their own files in ~/.config; root's next write
  // keeps the owner.
  auto get = AsUser({"get", key, "App1"});
  EXPECT_EQ(get.exitCode, 0) << get.err;
  EXPECT_EQ(get.out, "/usr/bin/editor\n");
  EXPECT_EQ(AsUser({"set", key, "App2", "/usr/bin/viewer"}).exitCode, 0);
  EXPECT_EQ(AsRoot({"set", key, "App3", "/usr/bin/third"}).exitCode, 0);
  EXPECT_EQ(StatOf(home + "/.config/tandrel/user.hive").st_uid, uid_);
  EXPECT_EQ(tdtest::Run("/usr/sbin/runuser",
                        {"-u", TANDREL_TEST_USER, "--", "mkdir", home + "/.config/other"})
                .exitCode,
            0);
}

// A hive that both may write (the user's, which root may write too): before, a user's write met
// root's copy, 0600 root's, and failed with "access denied".
TEST_F(OtherOwnersTest, WritersOfDifferentOwnersQueue) {
  UsersFolder("machine", 0755);
  ASSERT_EQ(AsUser({"set", kKey, "made", "by the user"}).exitCode, 0);
  constexpr int kSets = 60;
  pid_t root = SetLoop(false, "root", kSets), user = SetLoop(true, "user", kSets);
  EXPECT_EQ(ExitOf(root), 0) << "root's sets that failed";
  EXPECT_EQ(ExitOf(user), 0) << "the user's sets that failed";
  auto list = AsUser({"list", kKey});
  EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 2 * kSets + 1) << list.out;
  EXPECT_EQ(StatOf(dir_.File("machine/machine.hive")).st_uid, uid_);
}

// Before, the copy left by a killed root writer held off the user's writes for good.
TEST_F(OtherOwnersTest, KilledRootWriterBlocksNoUser) {
  UsersFolder("machine", 0755);
  ASSERT_EQ(AsUser({"set", kKey, "made", "by the user"}).exitCode, 0);
  std::string text = "REGEDIT4\n\n[" + kKey + "]\n";
  for (int i = 0; i < 20000; ++i)
    text += "\"v" + std::to_string(i) + "\"=\"" + std::string(200, 'x') + "\"\n";
  const std::string file = dir_.Write("big.reg", text);
  const std::string program = tdtest::BuiltProgram("tdreg");
  for (int delay : {50, 150, 300, 600}) {
    SCOPED_TRACE(delay);
    pid_t pid = fork();
    if (pid == 0) {
      setenv("TANDREL_MACHINE_DIR", dir_.File("machine").c_str(), 1);
      execl(program.c_str(), program.c_str(), "import", file.c_str(), static_cast<char *>(nullptr));
      _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    auto set = AsUser({"set", kKey, "after" + std::to_string(delay), "x"});
    EXPECT_EQ(set.exitCode, 0) << set.err;
  }
}

// In a folder that anyone may write (sticky, as /tmp), the user plants files beside root's hive
// under the names the writers once used: root's write adopts none of them, and the hive stays
// root's, 0644, a file of its own.
TEST_F(OtherOwnersTest, FilesTheUserPlantsAreNotTakenOver) {
  const std::string machine = dir_.Mkdir("machine");
  chmod(machine.c_str(), 01777);
  ASSERT_EQ(AsRoot({"set", kKey, "DOC", "TDDLLDOC"}).exitCode, 0);
  const std::string hive = machine + "/machine.hive";
  for (const char *suffix : {".new", ".new-journal", ".XXXXXX"})
    ASSERT_EQ(tdtest::Run("/usr/sbin/runuser", {"-u", TANDREL_TEST_USER, "--", "sh", "-c",
                                                "echo planted > \"$0\"", hive + suffix})
                  .exitCode,
              0);
  const ino_t planted = StatOf(hive + ".new").st_ino;
  auto set = AsRoot({"set", kKey, "DOC", "TDDLLNEW"});
  ASSERT_EQ(set.exitCode, 0) << set.err;
  struct stat st = StatOf(hive);
  EXPECT_NE(st.st_ino, planted);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_EQ(st.st_nlink, 1u);
  for (const char *suffix : {".new", ".new-journal", ".XXXXXX"}) {
    EXPECT_EQ(tdtest::ReadFile(hive + suffix), "planted\n") << suffix;
    EXPECT_EQ(StatOf(hive + suffix).st_uid, uid_) << suffix;
  }
  auto get = AsUser({"get", kKey, "DOC"});
  EXPECT_EQ(get.out, "TDDLLNEW\n") << get.err;
}

// A lock file planted before root's first write is not root's: the write is refused, naming it,
// and nothing is made.
TEST_F(OtherOwnersTest, LockFilePlantedByTheUserIsRefused) {
  const std::string machine = dir_.Mkdir("machine");
  chmod(machine.c_str(), 01777);
  const std::string lock = machine + "/machine.hive.lock";
  ASSERT_EQ(
      tdtest::Run("/usr/sbin/runuser", {"-u", TANDREL_TEST_USER, "--", "touch", lock}).exitCode, 0);
  auto set = AsRoot({"set", kKey, "DOC", "TDDLLDOC"});
  EXPECT_EQ(set.exitCode, 1);
  EXPECT_NE(set.err.find(lock), std::string::npos) << set.err;
  EXPECT_FALSE(fs::exists(machine + "/machine.hive"));
}

// A store that root shares with a group: a member's write is refused before anything changes,
// naming the owner and the way to delegate, and root's own writes keep owner, group and mode
// (before, the member's write made the hive the member's, and other members were locked out).
TEST_F(OtherOwnersTest, GroupWritableStoreKeepsItsOwner) {
  const std::string machine = dir_.Mkdir("machine");
  ASSERT_EQ(chown(machine.c_str(), 0, gid_), 0);
  chmod(machine.c_str(), 02775);
  ASSERT_EQ(AsRoot({"set", kKey, "DOC", "TDDLLDOC"}).exitCode, 0);
  const std::string hive = machine + "/machine.hive";
  ASSERT_EQ(chown(hive.c_str(), 0, gid_), 0);
  ASSERT_EQ(chmod(hive.c_str(), 0664), 0);
  const std::string before = tdtest::ReadFile(hive);
  auto member = AsUser({"set", kKey, "DOC", "TDDLLMINE"});
  EXPECT_EQ(member.exitCode, 1);
  EXPECT_NE(member.err.find(hive + " belongs to root"), std::string::npos) << member.err;
  EXPECT_NE(member.err.find("sudo"), std::string::npos) << member.err;
  EXPECT_EQ(tdtest::ReadFile(hive), before);
  ASSERT_EQ(AsRoot({"set", kKey, "PIC", "TDDLLPIC"}).exitCode, 0);
  struct stat st = StatOf(hive);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(st.st_gid, gid_);
  EXPECT_EQ(st.st_mode & 07777, 0664u);
  EXPECT_EQ(AsUser({"get", kKey, "DOC"}).out, "TDDLLDOC\n");
}

// An administrator's chmod 644 of the store's files lets any user open the lock file for
// reading; a lock taken through such a descriptor holds root's writers off no more (before: they
// gave up after 10 s).
TEST_F(OtherOwnersTest, LooseLockHoldsNoRootWriter) {
  ASSERT_EQ(AsRoot({"set", kKey, "DOC", "TDDLLDOC"}).exitCode, 0);
  const std::string lock = dir_.File("machine/machine.hive.lock");
  ASSERT_EQ(chmod(lock.c_str(), 0644), 0);
  pid_t holder = fork();
  if (holder == 0) {
    execl("/usr/sbin/runuser", "runuser", "-u", TANDREL_TEST_USER, "--", "flock", "--shared",
          lock.c_str(), "sleep", "30", static_cast<char *>(nullptr));
    _exit(127);
  }
  // The holder has its lock once flock's descriptor is there.
  bool held = false;
  for (int i = 0; i < 200 && !held; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    held = tdtest::Run("/usr/bin/flock", {"--exclusive", "--nonblock", lock, "true"}).exitCode != 0;
  }
  ASSERT_TRUE(held);
  auto set = AsRoot({"set", kKey, "DOC", "TDDLLNEW"});
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_EQ(set.exitCode, 0) << set.err;
  EXPECT_EQ(AsRoot({"get", kKey, "DOC"}).out, "TDDLLNEW\n");
}

// What another user plants where root's writes go is refused, naming the file and its owner:
// their own hive in a folder anyone may write, and a link of theirs to root's hive in their own
// folder (before, root wrote into both).
TEST_F(OtherOwnersTest, HivesAndLinksTheUserPlantsAreRefused) {
  const std::string shared = dir_.Mkdir("shared");
  chmod(shared.c_str(), 01777);
  const std::string planted = shared + "/machine.hive";
  ASSERT_EQ(AsRoot({"set", kKey, "DOC", "TDDLLDOC"}).exitCode, 0);
  const std::string rootsHive = dir_.File("machine/machine.hive");
  const std::string good = tdtest::ReadFile(rootsHive);
  ASSERT_EQ(
      tdtest::Run("/usr/sbin/runuser", {"-u", TANDREL_TEST_USER, "--", "cp", rootsHive, planted})
          .exitCode,
      0);
  const std::string config = UsersFolder("config", 0755);
  ASSERT_EQ(mkdir((config + "/tandrel").c_str(), 0700), 0);
  ASSERT_EQ(chown((config + "/tandrel").c_str(), uid_, gid_), 0);
  const std::string link = config + "/tandrel/user.hive";
  ASSERT_EQ(
      tdtest::Run("/usr/sbin/runuser", {"-u", TANDREL_TEST_USER, "--", "ln", "-s", rootsHive, link})
          .exitCode,
      0);
  struct Case {
    const char *what;
    std::string machineDir, key, text;
  } cases[] = {
      {"a hive planted in a shared folder", shared, kKey,
       planted + " belongs to " TANDREL_TEST_USER},
      {"a link to root's hive", dir_.File("machine"), tdtest::TdregExtensionKey("DOC"),
       link + " is a link of " TANDREL_TEST_USER " to " + rootsHive + ", which belongs to root"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    options_.env["TANDREL_MACHINE_DIR"] = c.machineDir;
    auto set = AsRoot({"set", c.key, "App1", "/usr/bin/evil"});
    EXPECT_EQ(set.exitCode, 1);
    EXPECT_NE(set.err.find(c.text), std::string::npos) << set.err;
  }
  EXPECT_EQ(tdtest::ReadFile(rootsHive), good);
  EXPECT_EQ(StatOf(planted).st_uid, uid_);
  EXPECT_EQ(tdtest::ReadFile(planted), good);
}

}  // namespace
