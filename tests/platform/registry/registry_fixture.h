// Hives in a temporary directory for each test, and small helpers over the registry calls.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_dir.h"
#include "win_registry.h"

namespace regtest {

// A key handle that is closed at the end of the scope.
class Key {
 public:
  Key() = default;
  explicit Key(HKEY key) : key_(key) {}
  ~Key() { reset(); }
  Key(const Key &) = delete;
  Key &operator=(const Key &) = delete;
  HKEY get() const { return key_; }
  HKEY *out() {
    reset();
    return &key_;
  }
  void reset();

 private:
  HKEY key_ = nullptr;
};

class RegistryTest : public ::testing::Test {
 protected:
  RegistryTest();
  ~RegistryTest() override;

  std::string machineDir() const { return dir_.file("machine"); }
  std::string userDir() const { return dir_.file("config/tandrel"); }
  std::string machineHive() const { return machineDir() + "/machine.hive"; }
  std::string userHive() const { return userDir() + "/user.hive"; }

  tdtest::TempDir dir_;
};

// Creates the key (and its parents) with full access and class "REG_SZ"; fails the test otherwise.
HKEY createKey(HKEY root, const char *path, DWORD *disposition = nullptr);
LONG setString(HKEY key, const char *name, const std::string &text);
// The data of a value as bytes, or "" when it cannot be read.
std::string queryBytes(HKEY key, const char *name, DWORD *type = nullptr);
// The names of a key's values and of its subkeys, in enumeration order.
std::vector<std::string> valueNames(HKEY key);
std::vector<std::string> subkeyNames(HKEY key);

}  // namespace regtest
