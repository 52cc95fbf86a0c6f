/*
 * Runs built programs for tests against numbered stores: each number gets its own machine and
 * config folders under dir_, so runs share settings only when they pass the same number.
 */
#include "tdreg_fixture.h"

namespace tdregtest {

tdtest::RunResult TdregTest::tdreg(const std::vector<std::string> &args, const std::string &input, int store) const {
  return run(tdtest::builtProgram("tdreg"), args, input, store);
}

tdtest::RunResult TdregTest::run(const std::string &program, const std::vector<std::string> &args,
                                 const std::string &input, int store) const {
  tdtest::RunOptions options;
  std::string n = std::to_string(store);
  options.env["TANDREL_MACHINE_DIR"] = dir_.file("machine" + n);
  options.env["XDG_CONFIG_HOME"] = dir_.file("config" + n);
  options.input = input;
  return tdtest::run(program, args, options);
}

std::string TdregTest::ok(const std::vector<std::string> &args, const std::string &input, int store) const {
  auto r = tdreg(args, input, store);
  EXPECT_EQ(r.exitCode, 0) << testing::PrintToString(args) << ": " << r.err;
  EXPECT_EQ(r.err, "");
  return r.out;
}

std::string TdregTest::machineHive(int store) const {
  // Must follow the folder name that run() sets: store 2 gives machine2/machine.hive.
  return dir_.file("machine" + std::to_string(store) + "/machine.hive");
}

void expectOneErrorLine(const tdtest::RunResult &r, const std::string &part) {
  EXPECT_EQ(r.err.rfind("tdreg: ", 0), 0u) << r.err;
  // The first line break must also be the last character. Empty text would pass here, since npos
  // equals 0 - 1, but fails the prefix check above.
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  EXPECT_NE(r.err.find(part), std::string::npos) << r.err;
}

}  // namespace tdregtest
