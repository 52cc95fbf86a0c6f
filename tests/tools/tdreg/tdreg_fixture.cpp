// SPDX-License-Identifier: MIT
#include "tdreg_fixture.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace tdregtest {

#ifdef _WIN32
namespace {

// The keys that the tests write, in the 32-bit view, as the programs see it.
void ClearTestKeys() {
  // std::pair turns each literal into a plain pointer, so names of different lengths fit in one
  // list.
  for (const auto &[root, key] : {std::pair{HKEY_LOCAL_MACHINE, "SOFTWARE\\Obrenti"},
                                  std::pair{HKEY_LOCAL_MACHINE, "SOFTWARE\\Imported"},
                                  std::pair{HKEY_CURRENT_USER, "Software\\Obrenti"},
                                  std::pair{HKEY_CURRENT_USER, "Software\\Good"}}) {
    LONG result = RegDeleteTreeA(root, key);
    // A key that is not there counts as cleared. Any other result leaves this function at once,
    // with the remaining keys untouched.
    ASSERT_TRUE(result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND) << key << result;
  }
}

}  // namespace

// Clearing first also removes what a run that ended before its TearDown left behind.
void TdregTest::SetUp() { ClearTestKeys(); }
void TdregTest::TearDown() { ClearTestKeys(); }
#endif

tdtest::RunResult TdregTest::Tdreg(const std::vector<std::string> &args, const std::string &input,
                                   int store) const {
  // Goes through Run so that a change of store number is noticed.
  return Run(tdtest::BuiltProgram("tdreg"), args, input, store);
}

tdtest::RunOptions TdregTest::StoreOptions(int store) const {
  tdtest::RunOptions options;
  std::string n = std::to_string(store);
  options.env["TANDREL_MACHINE_DIR"] = dir_.File("machine" + n);
  // The usage errors' texts are read in English.
  options.env["LC_MESSAGES"] = "en_US.UTF-8";
  options.env["XDG_CONFIG_HOME"] = dir_.File("config" + n);
  return options;
}

tdtest::RunResult TdregTest::Run(const std::string &program, const std::vector<std::string> &args,
                                 const std::string &input, int store) const {
#ifdef _WIN32
  // Only the last number is remembered: going from 0 to 1 and back to 0 finds an empty store.
  if (store != store_) ClearTestKeys();
  store_ = store;
#endif
  tdtest::RunOptions options = StoreOptions(store);
  options.input = input;
  return tdtest::Run(program, args, options);
}

std::string TdregTest::Ok(const std::vector<std::string> &args, const std::string &input,
                          int store) const {
  auto r = Tdreg(args, input, store);
  // The checks do not stop the test, so the output is returned even after a failure.
  EXPECT_EQ(r.exitCode, 0) << testing::PrintToString(args) << ": " << r.err;
  EXPECT_EQ(r.err, "");
  return r.out;
}

std::string TdregTest::MachineHive(int store) const {
  // Must match the folder that StoreOptions sets for the same number.
  return dir_.File("machine" + std::to_string(store) + "/machine.hive");
}

void ExpectOneErrorLine(const tdtest::RunResult &r, const std::string &part) {
  EXPECT_EQ(r.err.rfind("tdreg: ", 0), 0u) << r.err;
  // The first line break must be the last character. For empty text both sides are npos, and the
  // prefix check above is what fails.
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  EXPECT_NE(r.err.find(part), std::string::npos) << r.err;
}

void ExpectUsageError(const tdtest::RunResult &r, const std::string &part) {
  size_t end = r.err.find('\n');
  ASSERT_NE(end, std::string::npos) << r.err;
  EXPECT_EQ(r.err.rfind("tdreg: ", 0), 0u) << r.err;
  // Only the first line is searched, so the help hint cannot supply the part.
  EXPECT_NE(r.err.substr(0, end).find(part), std::string::npos) << r.err;
  EXPECT_EQ(r.err.substr(end + 1), "Try 'tdreg --help'.\n");
}

}  // namespace tdregtest
