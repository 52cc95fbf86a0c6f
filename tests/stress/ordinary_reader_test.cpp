// SPDX-License-Identifier: MIT
// Root writes the machine hive while an ordinary user reads it: a root writer killed at any
// moment never locks the user out, and a user's open read never holds root's write. Needs root
// (to run the reader as the ordinary user of the root pass, who owns the build); labelled for the
// root pass.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "run_program.h"
#include "scoped_fd.h"
#include "store_names.h"
#include "temp_dir.h"
#include "test_owners.h"

extern char **environ;

namespace {

const std::string kKey = tdtest::kTdregLibraryKey;

class OrdinaryReaderTest : public testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0)
      GTEST_SKIP() << "needs root, to read as the ordinary user " TANDREL_TEST_USER;
    if (!getpwnam(TANDREL_TEST_USER))
      GTEST_SKIP() << "needs the ordinary user " TANDREL_TEST_USER " (scripts/test makes it)";
    chmod(dir_.File("").c_str(), 0755);
    options_.env["TANDREL_MACHINE_DIR"] = dir_.File("machine");
    options_.env["XDG_CONFIG_HOME"] = dir_.File("config");
    ASSERT_EQ(Tdreg({"set", kKey, "DOC", "TDDLLDOC"}).exitCode, 0);
  }
  tdtest::RunResult Tdreg(const std::vector<std::string> &args) const {
    return tdtest::Run(tdtest::BuiltProgram("tdreg"), args, options_);
  }
  // What the ordinary user reads of DOC.
  tdtest::RunResult ReadAsUser() const {
    return tdtest::Run(
        "/usr/sbin/runuser",
        {"-u", TANDREL_TEST_USER, "--", tdtest::BuiltProgram("tdreg"), "get", kKey, "DOC"},
        options_);
  }
  std::string Hive() const { return dir_.File("machine/machine.hive"); }

  tdtest::TempDir dir_;
  tdtest::RunOptions options_;
};

TEST_F(OrdinaryReaderTest, KilledWriterNeverLocksTheUserOut) {
  std::string text = "REGEDIT4\n\n[" + std::string(kKey) + "]\n";
  for (int i = 0; i < 20000; ++i)
    text += "\"v" + std::to_string(i) + "\"=\"" + std::string(200, 'x') + "\"\n";
  const std::string file = dir_.Write("big.reg", text);
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  for (int kill = 0; kill < 12; ++kill) {
    std::string program = tdtest::BuiltProgram("tdreg");
    pid_t pid = fork();
    if (pid == 0) {
      setenv("TANDREL_MACHINE_DIR", options_.env.at("TANDREL_MACHINE_DIR")->c_str(), 1);
      execl(program.c_str(), program.c_str(), "import", file.c_str(), static_cast<char *>(nullptr));
      _exit(127);
    }
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::uniform_int_distribution<>(0, 400)(random)));
    ::kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    auto r = ReadAsUser();
    ASSERT_EQ(r.exitCode, 0) << "after kill " << kill << ": " << r.err;
    EXPECT_EQ(r.out, "TDDLLDOC\n");
  }
}

TEST_F(OrdinaryReaderTest, UsersOpenReadNeverHoldsTheWriter) {
  int in[2], out[2];
  ASSERT_EQ(pipe(in), 0);
  ScopedFd inRead(in[0]), inWrite(in[1]);
  ASSERT_EQ(pipe(out), 0);
  ScopedFd outRead(out[0]), outWrite(out[1]);
  std::string holder = tdtest::BuiltProgram("hold_read"), file = Hive();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    close(in[1]);
    close(out[0]);
    execl("/usr/sbin/runuser", "runuser", "-u", TANDREL_TEST_USER, "--", holder.c_str(),
          file.c_str(), static_cast<char *>(nullptr));
    _exit(127);
  }
  inRead.Reset();
  outWrite.Reset();
  ScopedFile said(fdopen(outRead.Release(), "r"));
  char line[16] = "";
  ASSERT_TRUE(fgets(line, sizeof line, said.Get())) << "the reader did not start";
  ASSERT_STREQ(line, "held\n");
  // Before, this waited 5 s and failed with ERROR_BUSY.
  auto r = Tdreg({"set", kKey, "PIC", "TDDLLPIC"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  inWrite.Reset();
  said.Reset();
  waitpid(pid, nullptr, 0);
  EXPECT_EQ(ReadAsUser().exitCode, 0);
}

}  // namespace
