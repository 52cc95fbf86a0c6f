// The registry calls that tdreg makes, with buffers that grow to fit what the hive holds.
#pragma once

#include <string>
#include <vector>

#include "key_name.h"
#include "regedit4_write.h"
#include "win_registry.h"

namespace tdreg_tool {

// A key opened or created by name, closed at the end of its scope.
class OpenKey {
 public:
  OpenKey() = default;
  ~OpenKey();
  OpenKey(const OpenKey &) = delete;
  OpenKey &operator=(const OpenKey &) = delete;

  LONG Open(HKEY parent, const std::string &path, REGSAM access);
  LONG Open(const KeyName &key, REGSAM access) { return Open(key.root, key.path, access); }
  // Creates the key and its missing parents with the class "REG_SZ".
  LONG Create(const KeyName &key, REGSAM access);
  HKEY Get() const { return key_; }

 private:
  void Close();
  HKEY key_ = nullptr;
};

LONG ReadValue(HKEY key, const std::string &name, Value &value);
LONG WriteValue(HKEY key, const std::string &name, const Value &value);
// The value at an index, with its name and data; ERROR_NO_MORE_ITEMS past the last.
LONG ValueAt(HKEY key, DWORD index, NamedValue &value);
// The name of the subkey at an index; ERROR_NO_MORE_ITEMS past the last.
LONG SubkeyAt(HKEY key, DWORD index, std::string &name);

}  // namespace tdreg_tool
