// SPDX-License-Identifier: MIT
// Keys of the store as the tests name them, and reading values back in the test's own process.
#pragma once

#include <string>

#include "store_layout.h"
#include "win_registry.h"

struct StoreKey {
  HKEY root;
  std::string path;
  // The key as tdreg takes it.
  std::string Full() const { return (root == HKEY_LOCAL_MACHINE ? "HKLM\\" : "HKCU\\") + path; }
};

inline const StoreKey kLibraryKey{HKEY_LOCAL_MACHINE, TANDREL_LIBRARY_KEY};
inline const StoreKey kDocKey{HKEY_CURRENT_USER, TANDREL_EXTENSION_KEY_PREFIX "DOC"};

struct StoredString {
  LONG result;       // of opening the key, else of reading the value
  std::string text;  // the value without its NUL when result is ERROR_SUCCESS
};

// A string value, read with a buffer large enough for any value the stress tests write.
StoredString ReadStoredString(const StoreKey &key, const std::string &name);
