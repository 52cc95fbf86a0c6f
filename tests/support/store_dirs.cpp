// SPDX-License-Identifier: MIT
// The Linux store's two hives: their folders, the variables that name them, their schema version.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "temp_dir.h"
#include "test_store.h"

namespace tdtest {

namespace {

const char kMachineVariable[] = "TANDREL_MACHINE_DIR";
const char kConfigVariable[] = "XDG_CONFIG_HOME";

}  // namespace

void StoreDirs::UseInThisProcess() const {
  setenv(kMachineVariable, machineDir.c_str(), 1);
  setenv(kConfigVariable, configHome.c_str(), 1);
}

RunOptions StoreDirs::ProgramOptions() const {
  RunOptions options;
  options.env[kMachineVariable] = machineDir;
  options.env[kConfigVariable] = configHome;
  return options;
}

void StoreDirs::MakeHiveNewer(HKEY root) const {
  const std::string hive =
      root == HKEY_LOCAL_MACHINE ? machineDir + "/machine.hive" : configHome + "/tandrel/user.hive";
  std::string bytes = ReadFile(hive);
  ASSERT_GT(bytes.size(), 63u) << hive;
  bytes[63]++;  // the low byte of SQLite's user_version, the schema version
  // Replaced, as a writer replaces it: a reader already open goes on with the file it opened.
  const std::string newer = hive + ".newer";
  std::ofstream(newer, std::ios::binary) << bytes;
  ASSERT_EQ(0, std::rename(newer.c_str(), hive.c_str())) << hive;
}

void LeaveStore() {
  unsetenv(kMachineVariable);
  unsetenv(kConfigVariable);
}

}  // namespace tdtest
