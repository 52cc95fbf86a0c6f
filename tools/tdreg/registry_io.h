// SPDX-License-Identifier: MIT
// The registry calls that tdreg makes, with buffers that grow to fit what the hive holds.
#pragma once

#include <string>
#include <vector>

#include "key_name.h"
#include "regedit4_write.h"
#include "win_registry.h"

namespace tdreg_tool {

// Opens a key by name into key; the key held before is closed first.
LONG OpenKey(HKEY parent, const std::string &path, REGSAM access, ScopedKey &key);
inline LONG OpenKey(const KeyName &name, REGSAM access, ScopedKey &key) {
  return OpenKey(name.root, name.path, access, key);
}
// Creates the key and its missing parents with the class "REG_SZ", and opens it into key.
LONG CreateKey(const KeyName &name, REGSAM access, ScopedKey &key);

LONG ReadValue(HKEY key, const std::string &name, Value &value);
LONG WriteValue(HKEY key, const std::string &name, const Value &value);
// The value at an index, with its name and data; ERROR_NO_MORE_ITEMS past the last.
LONG ValueAt(HKEY key, DWORD index, NamedValue &value);
// The name of the subkey at an index; ERROR_NO_MORE_ITEMS past the last.
LONG SubkeyAt(HKEY key, DWORD index, std::string &name);

}  // namespace tdreg_tool
