// SPDX-License-Identifier: MIT
// Many tddisp runs at once while tdreg writes into the same hives: no run fails, no value is lost.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <latch>
#include <thread>
#include <vector>

#include "store_fixture.h"
#include "stress_store.h"

namespace {

constexpr int kRuns = 200;
constexpr int kValues = 1000;
constexpr int kWriters = 4;

// The value a writer stores as number i, in the machine hive for even i and the user hive for odd.
const StoreKey &KeyOf(int i) { return i % 2 ? kDocKey : kLibraryKey; }
std::string NameOf(int i) { return "Stress" + std::to_string(i); }
std::string DataOf(int i) { return "value " + std::to_string(i) + " of the stress writer"; }

class ConcurrentRunsTest : public StoreFixture {};

TEST_F(ConcurrentRunsTest, EveryRunStartsItsProgramAndEveryWriteStays) {
  SetLibrary("DOC", "TDDLLDOC");
  // Plain text is type 2 of TDDLLDOC; the program leaves <file>.started behind.
  SetApp("DOC", "App2", tmp.Script("started", ": > \"$1.started\""));
  // As an administrator's "make it readable": a lock anyone may read holds no writer off.
  for (const std::string &lock :
       {machineDir + "/machine.hive.lock", configHome + "/tandrel/user.hive.lock"})
    ASSERT_EQ(chmod(lock.c_str(), 0644), 0) << lock;
  std::vector<std::string> files;
  for (int i = 0; i < kRuns; ++i)
    files.push_back(tmp.Write("memo" + std::to_string(i) + ".doc", "plain text\n"));

  std::vector<tdtest::RunResult> writes(kValues), runs(kRuns);
  std::latch firstWrite(1);
  std::atomic<int> next{0};
  std::vector<std::thread> threads;
  for (int w = 0; w < kWriters; ++w) {
    threads.emplace_back([&] {
      for (int i; (i = next++) < kValues;) {
        writes[i] = tdtest::Run(tdtest::BuiltProgram("tdreg"),
                                {"set", KeyOf(i).Full(), NameOf(i), DataOf(i)}, StoreOptions());
        if (i == 0) firstWrite.count_down();
      }
    });
  }
  // The runs begin once the writers are at work.
  firstWrite.wait();
  for (int i = 0; i < kRuns; ++i)
    threads.emplace_back([&, i] {
      runs[i] = tdtest::Run(tdtest::BuiltProgram("tddisp"), {files[i]}, StoreOptions());
    });
  for (auto &t : threads) t.join();

  for (int i = 0; i < kRuns; ++i) {
    EXPECT_EQ(0, runs[i].exitCode) << files[i] << ": " << runs[i].err;
    EXPECT_EQ("", runs[i].err) << files[i];
    EXPECT_TRUE(tdtest::WaitForFile(files[i] + ".started")) << files[i] << " was not opened";
  }
  for (int i = 0; i < kValues; ++i) {
    EXPECT_EQ(0, writes[i].exitCode) << NameOf(i) << ": " << writes[i].err;
    StoredString stored = ReadStoredString(KeyOf(i), NameOf(i));
    EXPECT_EQ(ERROR_SUCCESS, stored.result) << NameOf(i);
    EXPECT_EQ(DataOf(i), stored.text) << NameOf(i);
  }
}

// Writers that all create the machine hive while the user's exists keep the one lock order
// (before, a batch skipped the missing hive, locked the user's, then waited for the machine's
// behind one that held it and waited for the user's: some gave up after 10 s).
TEST_F(ConcurrentRunsTest, WritersCreatingAHiveDoNotDeadlock) {
  SetApp("DOC", "App1", "/usr/bin/editor");
  constexpr int kRounds = 5, kCreators = 30;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    std::filesystem::remove(machineDir + "/machine.hive");
    std::vector<tdtest::RunResult> sets(kCreators);
    std::vector<std::thread> threads;
    for (int i = 0; i < kCreators; ++i)
      threads.emplace_back([&, i] {
        sets[i] = tdtest::Run(tdtest::BuiltProgram("tdreg"),
                              {"set", kLibraryKey.Full(), NameOf(i), DataOf(i)}, StoreOptions());
      });
    for (auto &t : threads) t.join();
    for (int i = 0; i < kCreators; ++i) {
      EXPECT_EQ(0, sets[i].exitCode) << NameOf(i) << ": " << sets[i].err;
      EXPECT_EQ(DataOf(i), ReadStoredString(kLibraryKey, NameOf(i)).text) << NameOf(i);
    }
  }
}

}  // namespace
