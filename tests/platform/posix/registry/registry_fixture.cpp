// SPDX-License-Identifier: MIT
#include "registry_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace regtest {

namespace {

// The destructor unsets each of these, so a variable the constructor starts to set must be added
// here too, or it stays set for later tests in the process.
const char *const kVariables[] = {"TANDREL_MACHINE_DIR", "XDG_CONFIG_HOME"};

}  // namespace

// The member dir_ is built before this body runs, and setenv copies its strings, so the
// temporaries may go at once.
RegistryTest::RegistryTest() {
  setenv("TANDREL_MACHINE_DIR", MachineDir().c_str(), 1);
  setenv("XDG_CONFIG_HOME", dir_.File("config").c_str(), 1);
}

RegistryTest::~RegistryTest() {
  for (const char *name : kVariables) unsetenv(name);
}

// The caller owns the handle and has to close it, as by holding it in a ScopedKey.
HKEY CreateKey(HKEY root, const char *path, DWORD *disposition) {
  HKEY key = nullptr;
  char keyClass[] = "REG_SZ";
  EXPECT_EQ(RegCreateKeyExA(root, path, 0, keyClass, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                            nullptr, &key, disposition),
            ERROR_SUCCESS)
      << path;
  return key;
}

// The size counts the NUL that c_str() provides: "TDDLLDOC" is stored as 9 bytes.
LONG SetString(HKEY key, const char *name, const std::string &text) {
  return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(text.c_str()),
                        static_cast<DWORD>(text.size() + 1));
}

std::string QueryBytes(HKEY key, const char *name, DWORD *type) {
  // The first call, without a buffer, asks for the size and the second fetches the data. A stored
  // NUL is part of the result, and an empty value gives "" just as a failure does.
  DWORD size = 0;
  if (RegQueryValueExA(key, name, nullptr, type, nullptr, &size) != ERROR_SUCCESS) return "";
  std::string data(size, '\0');
  if (RegQueryValueExA(key, name, nullptr, type, reinterpret_cast<BYTE *>(data.data()), &size) !=
      ERROR_SUCCESS)
    return "";
  data.resize(size);
  return data;
}

namespace {

// Names by index until ERROR_NO_MORE_ITEMS.
template <class Enumerate>
std::vector<std::string> Names(Enumerate enumerate) {
  std::vector<std::string> out;
  for (DWORD i = 0;; ++i) {
    char name[256];
    // Set anew each round, because the call overwrites it with the length of the name.
    DWORD size = sizeof name;
    LONG rc = enumerate(i, name, &size);
    if (rc != ERROR_SUCCESS) {
      EXPECT_EQ(rc, ERROR_NO_MORE_ITEMS);
      return out;
    }
    out.emplace_back(name, size);
  }
}

}  // namespace

std::vector<std::string> Listing(const std::string &dir) {
  std::vector<std::string> names;
  for (const auto &entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename());
  // directory_iterator gives no fixed order, so callers can compare lists only after sorting.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> ValueNames(HKEY key) {
  return Names([key](DWORD i, char *name, DWORD *size) {
    return RegEnumValueA(key, i, name, size, nullptr, nullptr, nullptr, nullptr);
  });
}

std::vector<std::string> SubkeyNames(HKEY key) {
  return Names([key](DWORD i, char *name, DWORD *size) {
    return RegEnumKeyExA(key, i, name, size, nullptr, nullptr, nullptr, nullptr);
  });
}

}  // namespace regtest
