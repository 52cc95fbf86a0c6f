// SPDX-License-Identifier: MIT
// Hives in a temporary directory for each test, and small helpers over the registry calls.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_dir.h"
#include "win_registry.h"

namespace regtest {

class RegistryTest : public ::testing::Test {
 protected:
  RegistryTest();
  ~RegistryTest() override;

  std::string MachineDir() const { return dir_.File("machine"); }
  std::string UserDir() const { return dir_.File("config/tandrel"); }
  std::string MachineHive() const { return MachineDir() + "/machine.hive"; }
  std::string UserHive() const { return UserDir() + "/user.hive"; }

  tdtest::TempDir dir_;
};

// Creates the key (and its parents) with full access and class "REG_SZ"; fails the test otherwise.
HKEY CreateKey(HKEY root, const char *path, DWORD *disposition = nullptr);
LONG SetString(HKEY key, const char *name, const std::string &text);
// The data of a value as bytes, or "" when it cannot be read.
std::string QueryBytes(HKEY key, const char *name, DWORD *type = nullptr);
// The names in a directory, sorted, to see that a call left nothing behind.
std::vector<std::string> Listing(const std::string &dir);
// The names of a key's values and of its subkeys, in enumeration order.
std::vector<std::string> ValueNames(HKEY key);
std::vector<std::string> SubkeyNames(HKEY key);

}  // namespace regtest
