// SPDX-License-Identifier: MIT
// What tdreg says when the store fails: one line naming what failed, with the system's own text
// where no registry text fits; and a set that fails part way leaves nothing of itself.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "store_fixture.h"
#include "store_names.h"

namespace {

namespace fs = std::filesystem;

class StoreErrorsTest : public StoreFixture {
 protected:
  tdtest::RunResult Tdreg(const std::vector<std::string> &args) const {
    return tdtest::Run(tdtest::BuiltProgram("tdreg"), args, StoreOptions());
  }
  // Status 3 for a key or value that does not exist, 1 for every other failure.
  void ExpectOneLineSaying(const tdtest::RunResult &r, const std::string &text) const {
    EXPECT_EQ(r.exitCode, text.rfind("no such ", 0) == 0 ? 3 : 1) << text;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(text), std::string::npos) << r.err;
  }
};

TEST_F(StoreErrorsTest, EachFailureNamesWhatFailed) {
  SetLibrary("DOC", "TDDLLDOC");
  const std::string hive = machineDir + "/machine.hive", lock = hive + ".lock";
  const std::string good = tdtest::ReadFile(hive);
  std::string newer = good;
  newer[63] = 3;  // the schema version
  struct Case {
    const char *what;
    std::function<void()> make;
    std::string text;
  } cases[] = {
      {"a newer schema", [&] { tmp.Write("machine/machine.hive", newer); },
       "made by a newer version of Tandrel"},
      {"a FIFO at the lock's name",
       [&] {
         fs::remove(lock);
         ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0);
       },
       "access denied (" + lock + " is not a regular file with one link)"},
      {"a folder at the lock's name",
       [&] {
         fs::remove(lock);
         fs::create_directory(lock);
       },
       "open " + lock + ": is a directory"},
      {"a file where the hive's folder would be",
       [&] {
         fs::remove_all(machineDir);
         tmp.Write("machine", "not a folder");
       },
       machineDir + "/machine.hive: not a directory"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(machineDir);
    tmp.Write("machine/machine.hive", good);
    c.make();
    ExpectOneLineSaying(Tdreg({"set", tdtest::kTdregLibraryKey, "PIC", "TDDLLPIC"}), c.text);
  }
}

// Before, the key stayed without the value after the value's write failed.
TEST_F(StoreErrorsTest, SetThatFailsPartWayLeavesNothing) {
  SetLibrary("DOC", "TDDLLDOC");
  const std::string before = tdtest::ReadFile(machineDir + "/machine.hive");
  const std::string key = tdtest::kTdregLibraryKey + "\\New\\Deeper";
  ExpectOneLineSaying(Tdreg({"set", key, std::string(16384, 'n'), "x"}), "longer");
  EXPECT_EQ(tdtest::ReadFile(machineDir + "/machine.hive"), before);
  ExpectOneLineSaying(Tdreg({"list", tdtest::kTdregLibraryKey + "\\New"}), "no such key");
}

}  // namespace
