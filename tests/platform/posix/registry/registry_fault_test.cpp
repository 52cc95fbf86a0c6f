// SPDX-License-Identifier: MIT
// Every system call of a write failed in turn, from the first to the last (as SQLite tests its own
// writes): after each, every hive is as it was before or as the whole change leaves it, nothing
// is left beside it, the failure is named with the system's text, and the next write works.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

#include "registry_fixture.h"

namespace regtest {
namespace {

namespace fs = std::filesystem;

// strerror's text with its first letter in lower case, as the layer gives it.
std::string SystemText(int err) {
  std::string text = strerrordesc_np(err);
  text[0] = static_cast<char>(std::tolower(text[0]));
  return text;
}

class FaultTest : public RegistryTest {
 protected:
  void SetUp() override {
    ScopedKey old(CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Old\\Below"));
    ASSERT_EQ(SetString(old.Get(), "DOC", "TDDLLDOC"), ERROR_SUCCESS);
    ScopedKey kept(CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kept"));
    ASSERT_EQ(SetString(kept.Get(), "PIC", "TDDLLPIC"), ERROR_SUCCESS);
    ScopedKey mine(CreateKey(HKEY_CURRENT_USER, "Software\\Mine"));
    ASSERT_EQ(SetString(mine.Get(), "App1", "/usr/bin/editor"), ERROR_SUCCESS);
  }

  // The bytes of each hive (nullopt: none), and the names beside each.
  struct State {
    std::optional<std::string> machine, user;
  };
  State Now() const {
    auto bytes = [](const std::string &file) -> std::optional<std::string> {
      if (!fs::exists(file)) return std::nullopt;
      return tdtest::ReadFile(file);
    };
    return {bytes(MachineHive()), bytes(UserHive())};
  }
  // Puts the state back as new files, as a writer would, so that readers see it.
  void Restore(const State &state) const {
    for (auto [file, bytes] :
         {std::pair{MachineHive(), state.machine}, std::pair{UserHive(), state.user}}) {
      if (!bytes) {
        fs::remove_all(file == UserHive() ? dir_.File("config") : MachineDir());
        continue;
      }
      fs::create_directories(ParentDir(file));
      std::string temp = dir_.Write("restored", *bytes);
      chmod(temp.c_str(), file == MachineHive() ? 0644 : 0600);
      fs::rename(temp, file);
    }
  }
  static std::string ParentDir(const std::string &file) { return fs::path(file).parent_path(); }

  // What the faults of one loop did: the failures' texts, and how many writes went through
  // although their fault fell.
  struct Outcome {
    std::vector<std::string> failures;
    int survived = 0;
  };
  // Fails each system call of the write in turn with err and checks what each failure left.
  Outcome FailEachCall(const std::function<LONG()> &write, int err) {
    Outcome outcome;
    const State before = Now();
    EXPECT_EQ(write(), ERROR_SUCCESS);
    const State after = Now();
    DWORD call = 1;
    for (;; ++call) {
      SCOPED_TRACE(testing::Message() << "failing call " << call << " with " << strerror(err));
      Restore(before);
      TDSetRegistryFault(call, err);
      LONG rc = write();
      std::string failure = TDRegLastFailureText();
      DWORD made = TDSetRegistryFault(0, 0);
      const State now = Now();
      for (auto [was, will, is, file] :
           {std::tuple{before.machine, after.machine, now.machine, MachineHive()},
            std::tuple{before.user, after.user, now.user, UserHive()}}) {
        EXPECT_TRUE(is == was || is == will) << file << " is neither as before nor as after";
        if (fs::exists(ParentDir(file))) {
          std::vector<std::string> names = Listing(ParentDir(file));
          std::erase(names, fs::path(file).filename().string() + ".lock");
          std::erase(names, fs::path(file).filename().string());
          EXPECT_EQ(names, std::vector<std::string>{}) << "left beside " << file;
        }
      }
      if (made < call) {
        // Past the last call: the write went through untouched.
        EXPECT_EQ(rc, ERROR_SUCCESS);
        EXPECT_TRUE(now.machine == after.machine && now.user == after.user);
        break;
      }
      if (rc == ERROR_SUCCESS) ++outcome.survived;
      if (rc != ERROR_SUCCESS) outcome.failures.push_back(failure);
      if (err == EINTR) {
        EXPECT_EQ(rc, ERROR_SUCCESS) << "an interrupted call was not made again";
      } else if (rc != ERROR_SUCCESS) {
        EXPECT_NE(failure.find(": " + SystemText(err)), std::string::npos)
            << "the failure is not named: \"" << failure << "\"";
      }
      EXPECT_EQ(SetString(HKEY_LOCAL_MACHINE, "next", "works"), ERROR_SUCCESS) << "after " << rc;
    }
    EXPECT_GT(call, 1u) << "the seam saw no call";
    Restore(before);
    return outcome;
  }
};

LONG CreateKeyIn(HKEY root, const char *path) {
  ScopedKey key;
  char keyClass[] = "REG_SZ";
  return RegCreateKeyExA(root, path, 0, keyClass, 0, KEY_WRITE, nullptr, key.Out(), nullptr);
}

LONG SetAsTdregDoes() {
  if (LONG rc = TDRegBeginBatch(); rc != ERROR_SUCCESS) return rc;
  ScopedKey key;
  char keyClass[] = "REG_SZ";
  LONG rc = RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\New\\Deeper", 0, keyClass, 0, KEY_WRITE,
                            nullptr, key.Out(), nullptr);
  if (rc == ERROR_SUCCESS) rc = SetString(key.Get(), "JPG", "TDDLLJPG");
  LONG end = TDRegEndBatch(rc == ERROR_SUCCESS);
  return rc == ERROR_SUCCESS ? end : rc;
}

LONG DeleteTree() { return RegDeleteTreeA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Old"); }

// An import whose changes reach both hives, in one batch.
LONG ImportBothHives() {
  if (LONG rc = TDRegBeginBatch(); rc != ERROR_SUCCESS) return rc;
  LONG rc = RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Mine");
  ScopedKey machine, user;
  char keyClass[] = "REG_SZ";
  if (rc == ERROR_SUCCESS)
    rc = RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kept", 0, keyClass, 0, KEY_WRITE, nullptr,
                         machine.Out(), nullptr);
  if (rc == ERROR_SUCCESS) rc = SetString(machine.Get(), "PIC", "changed");
  if (rc == ERROR_SUCCESS)
    rc = RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Yours", 0, keyClass, 0, KEY_WRITE, nullptr,
                         user.Out(), nullptr);
  if (rc == ERROR_SUCCESS) rc = SetString(user.Get(), "App2", "/usr/bin/viewer");
  LONG end = TDRegEndBatch(rc == ERROR_SUCCESS);
  return rc == ERROR_SUCCESS ? end : rc;
}

TEST_F(FaultTest, SetThatCreatesKeysAndAValue) { FailEachCall(SetAsTdregDoes, EIO); }

TEST_F(FaultTest, DeleteOfATree) { FailEachCall(DeleteTree, EIO); }

TEST_F(FaultTest, ImportThatChangesBothHives) { FailEachCall(ImportBothHives, EIO); }

// The first write of a user makes the folders and the hive.
TEST_F(FaultTest, WriteThatCreatesTheHive) {
  fs::remove_all(dir_.File("config"));
  FailEachCall([] { return CreateKeyIn(HKEY_CURRENT_USER, "Software\\First"); }, EIO);
}

// A file system without unnamed files: when the unnamed file cannot be made, the write goes on
// with a new file under a name no one can guess (one write more goes through than when that call
// fails otherwise), and leaves no name behind.
TEST_F(FaultTest, FileSystemWithoutUnnamedFiles) {
  for (bool creating : {false, true}) {
    SCOPED_TRACE(creating ? "creating the hive" : "changing it");
    auto write = [creating] {
      return creating ? CreateKeyIn(HKEY_CURRENT_USER, "Software\\First") : SetAsTdregDoes();
    };
    if (creating) fs::remove_all(dir_.File("config"));
    int otherwise = FailEachCall(write, EIO).survived;
    if (creating) fs::remove_all(dir_.File("config"));
    EXPECT_EQ(FailEachCall(write, EOPNOTSUPP).survived, otherwise + 1);
  }
}

// Other failures: each named by its own text; an interrupted call is made again and succeeds.
TEST_F(FaultTest, EachErrnoHasItsText) {
  for (int err : {ENOSPC, EMFILE, ENOMEM, EINTR}) FailEachCall(ImportBothHives, err);
}

// A writer killed at each system call in turn, from the first to the last: every hive is as
// before or as after, and once the next writer has run nothing is left beside it (a writer killed
// between its link and its rename leaves a copy, which the next holder of the lock removes).
TEST_F(FaultTest, WriterKilledAtEachCall) {
  for (bool creating : {false, true}) {
    SCOPED_TRACE(creating ? "creating the hive" : "changing both hives");
    auto write = [creating] {
      return creating ? CreateKeyIn(HKEY_CURRENT_USER, "Software\\First") : ImportBothHives();
    };
    if (creating) fs::remove_all(dir_.File("config"));
    const State before = Now();
    ASSERT_EQ(write(), ERROR_SUCCESS);
    const State after = Now();
    for (DWORD call = 1;; ++call) {
      SCOPED_TRACE(testing::Message() << "killed at call " << call);
      Restore(before);
      pid_t pid = fork();
      if (pid == 0) {
        TDSetRegistryFault(call, -SIGKILL);
        _exit(write() == ERROR_SUCCESS ? 0 : 1);
      }
      int status = 0;
      ASSERT_EQ(waitpid(pid, &status, 0), pid);
      const State now = Now();
      EXPECT_TRUE(now.machine == before.machine || now.machine == after.machine);
      EXPECT_TRUE(now.user == before.user || now.user == after.user);
      EXPECT_EQ(SetString(HKEY_LOCAL_MACHINE, "next", "works"), ERROR_SUCCESS);
      if (now.user) {
        EXPECT_EQ(SetString(HKEY_CURRENT_USER, "next", "works"), ERROR_SUCCESS);
      }
      for (const std::string &file : {MachineHive(), UserHive()}) {
        if (!fs::exists(ParentDir(file))) continue;
        std::vector<std::string> names = Listing(ParentDir(file));
        std::erase(names, fs::path(file).filename().string() + ".lock");
        std::erase(names, fs::path(file).filename().string());
        EXPECT_EQ(names, std::vector<std::string>{}) << "left beside " << file;
      }
      if (WIFEXITED(status)) {
        EXPECT_EQ(WEXITSTATUS(status), 0) << "past the last call, the write went through";
        break;
      }
      EXPECT_EQ(WTERMSIG(status), SIGKILL);
    }
    Restore(before);
  }
}

}  // namespace
}  // namespace regtest
