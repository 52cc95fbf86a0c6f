// SPDX-License-Identifier: MIT
#include "test_store.h"

#include <gtest/gtest.h>

namespace tdtest {

namespace {

// Opens the key for writing, creating it as TDSETUP does; empty, with the test failed, when it
// cannot.
ScopedKey OpenForWriting(HKEY root, const std::string &path) {
  ScopedKey key;
  DWORD disposition;
  // The class parameter is a non-const LPSTR, hence an array and not a literal.
  char keyClass[] = "REG_SZ";
  // Opens the key if it exists already. EXPECT_EQ does not stop the test, so the function still
  // returns after a failure, and callers that use the key must check it.
  EXPECT_EQ(RegCreateKeyExA(root, path.c_str(), 0, keyClass, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                            nullptr, key.Out(), &disposition),
            ERROR_SUCCESS)
      << path;
  return key;
}

}  // namespace

void CreateKey(HKEY root, const std::string &path) { OpenForWriting(root, path); }

void WriteValue(HKEY root, const std::string &path, const std::string &name, DWORD type,
                const std::string &bytes) {
  ScopedKey key = OpenForWriting(root, path);
  // The failure has been reported by OpenForWriting; going on would only add a second one.
  if (!key) return;
  // Exactly these bytes are stored, with no NUL added, so text has to bring its own, as WriteText
  // sees to.
  EXPECT_EQ(
      RegSetValueExA(key.Get(), name.c_str(), 0, type, reinterpret_cast<const BYTE *>(bytes.data()),
                     static_cast<DWORD>(bytes.size())),
      ERROR_SUCCESS)
      << path << " " << name;
}

void WriteText(HKEY root, const std::string &path, const std::string &name,
               const std::string &text) {
  // The length of size() + 1 takes in the NUL behind c_str(): "abc" is stored as 4 bytes, an empty
  // text as 1.
  WriteValue(root, path, name, REG_SZ, std::string(text.c_str(), text.size() + 1));
}

bool KeyExists(HKEY root, const std::string &path) {
  ScopedKey key;
  return RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, key.Out()) == ERROR_SUCCESS;
}

std::optional<StoredValue> ReadValue(HKEY root, const std::string &path, const std::string &name) {
  ScopedKey key;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, key.Out()) != ERROR_SUCCESS)
    return std::nullopt;
  // Room for 4096 bytes: a larger value makes the query fail and reads as nullopt, just like a
  // missing one.
  std::string data(4096, '\0');
  DWORD type = 0;
  DWORD size = static_cast<DWORD>(data.size());
  LONG result = RegQueryValueExA(key.Get(), name.c_str(), nullptr, &type,
                                 reinterpret_cast<LPBYTE>(data.data()), &size);
  if (result != ERROR_SUCCESS) return std::nullopt;
  // The query has changed size from the buffer's room to the bytes stored, so this drops the
  // unused rest but keeps a stored NUL.
  data.resize(size);
  return StoredValue{type, data};
}

std::vector<std::string> ValueNames(HKEY root, const std::string &path) {
  std::vector<std::string> names;
  ScopedKey key;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, key.Out()) != ERROR_SUCCESS) return names;
  // Enumeration has no count to go by: the index rises until a call fails, normally because no
  // values are left.
  for (DWORD index = 0;; ++index) {
    char name[256];
    // Set again on each turn, since the call replaces it with the name's length without the NUL; a
    // short name would otherwise leave too little room for the next.
    DWORD size = sizeof name;
    if (RegEnumValueA(key.Get(), index, name, &size, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS)
      break;
    names.emplace_back(name, size);
  }
  return names;
}

}  // namespace tdtest
