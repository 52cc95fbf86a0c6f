// SPDX-License-Identifier: MIT
#include "stress_store.h"

#include <vector>

// Opens the key for reading, fetches the value into a buffer of 65536 bytes and hands back the
// first failing result with empty text.
StoredString ReadStoredString(const StoreKey &storeKey, const std::string &name) {
  ScopedKey key;
  LONG result = RegOpenKeyExA(storeKey.root, storeKey.path.c_str(), 0, KEY_READ, key.Out());
  if (result != ERROR_SUCCESS) return {result, ""};
  std::vector<char> buffer(1 << 16);
  DWORD size = static_cast<DWORD>(buffer.size());
  result = RegQueryValueExA(key.Get(), name.c_str(), nullptr, nullptr,
                            reinterpret_cast<BYTE *>(buffer.data()), &size);
  if (result != ERROR_SUCCESS) return {result, ""};
  // The size counts the NUL: 6 bytes become 5 characters, and 0 gives empty text.
  return {result, std::string(buffer.data(), size ? size - 1 : 0)};
}
