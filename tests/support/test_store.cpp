#include "test_store.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tdtest {

namespace {

const char kMachineVariable[] = "TANDREL_MACHINE_DIR";
const char kConfigVariable[] = "XDG_CONFIG_HOME";

// Opens the key for writing, creating it as TDSETUP does; NULL, with the test failed, when it cannot.
HKEY OpenForWriting(HKEY root, const std::string &path) {
  HKEY key = nullptr;
  DWORD disposition;
  char keyClass[] = "REG_SZ";
  EXPECT_EQ(RegCreateKeyExA(root, path.c_str(), 0, keyClass, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key,
                            &disposition),
            ERROR_SUCCESS)
      << path;
  return key;
}

}  // namespace

void StoreDirs::useInThisProcess() const {
  setenv(kMachineVariable, machineDir.c_str(), 1);
  setenv(kConfigVariable, configHome.c_str(), 1);
}

RunOptions StoreDirs::runOptions() const {
  RunOptions options;
  options.env[kMachineVariable] = machineDir;
  options.env[kConfigVariable] = configHome;
  return options;
}

void LeaveStore() {
  unsetenv(kMachineVariable);
  unsetenv(kConfigVariable);
}

void CreateKey(HKEY root, const std::string &path) {
  if (HKEY key = OpenForWriting(root, path)) RegCloseKey(key);
}

void WriteValue(HKEY root, const std::string &path, const std::string &name, DWORD type, const std::string &bytes) {
  HKEY key = OpenForWriting(root, path);
  if (!key) return;
  EXPECT_EQ(RegSetValueExA(key, name.c_str(), 0, type, reinterpret_cast<const BYTE *>(bytes.data()),
                           static_cast<DWORD>(bytes.size())),
            ERROR_SUCCESS)
      << path << " " << name;
  RegCloseKey(key);
}

void WriteText(HKEY root, const std::string &path, const std::string &name, const std::string &text) {
  WriteValue(root, path, name, REG_SZ, std::string(text.c_str(), text.size() + 1));
}

bool KeyExists(HKEY root, const std::string &path) {
  HKEY key;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

std::optional<StoredValue> ReadValue(HKEY root, const std::string &path, const std::string &name) {
  HKEY key;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  std::string data(4096, '\0');
  DWORD type = 0;
  DWORD size = static_cast<DWORD>(data.size());
  LONG result = RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(data.data()), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) return std::nullopt;
  data.resize(size);
  return StoredValue{type, data};
}

std::vector<std::string> ValueNames(HKEY root, const std::string &path) {
  std::vector<std::string> names;
  HKEY key;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return names;
  for (DWORD index = 0;; ++index) {
    char name[256];
    DWORD size = sizeof name;
    if (RegEnumValueA(key, index, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.emplace_back(name, size);
  }
  RegCloseKey(key);
  return names;
}

}  // namespace tdtest
