// SPDX-License-Identifier: MIT
#include "registry_io.h"

namespace tdreg_tool {

LONG OpenKey(HKEY parent, const std::string &path, REGSAM access, ScopedKey &key) {
  return RegOpenKeyExA(parent, path.c_str(), 0, access, key.Out());
}

LONG CreateKey(const KeyName &name, REGSAM access, ScopedKey &key) {
  // A writable array, because the registry call takes the class as a non-const pointer.
  char keyClass[] = "REG_SZ";
  return RegCreateKeyExA(name.root, name.path.c_str(), 0, keyClass, REG_OPTION_NON_VOLATILE, access,
                         nullptr, key.Out(), nullptr);
}

// Tries with 256 bytes and repeats as long as the value is larger than the buffer, which also
// covers a value that grows between two calls.
LONG ReadValue(HKEY key, const std::string &name, Value &value) {
  value.data.resize(256);
  for (;;) {
    DWORD size = static_cast<DWORD>(value.data.size());
    LONG rc = RegQueryValueExA(key, name.c_str(), nullptr, &value.type, value.data.data(), &size);
    // size is now what the call reported: after ERROR_MORE_DATA this makes the room asked for, and
    // on success it cuts the buffer to the real length.
    value.data.resize(size);
    if (rc != ERROR_MORE_DATA) return rc;
  }
}

LONG WriteValue(HKEY key, const std::string &name, const Value &value) {
  // The size counts every byte of data, including the NUL that StringValue adds.
  return RegSetValueExA(key, name.c_str(), 0, value.type,
                        value.data.empty() ? nullptr : value.data.data(),
                        static_cast<DWORD>(value.data.size()));
}

LONG ValueAt(HKEY key, DWORD index, NamedValue &value) {
  std::vector<char> name(256);
  auto &data = value.second.data;
  data.resize(256);
  for (;;) {
    // Set anew in each round, because the call overwrites both sizes.
    DWORD nameSize = static_cast<DWORD>(name.size()), dataSize = static_cast<DWORD>(data.size());
    LONG rc = RegEnumValueA(key, index, name.data(), &nameSize, nullptr, &value.second.type,
                            data.data(), &dataSize);
    if (rc == ERROR_MORE_DATA) {
      // A name that does not fit leaves its size alone; otherwise the data asked for more room.
      if (nameSize == name.size())
        name.resize(name.size() * 4);
      else
        data.resize(dataSize);
      continue;
    }
    if (rc == ERROR_SUCCESS) {
      // On success nameSize leaves out the closing NUL, so the name is taken by length.
      value.first.assign(name.data(), nameSize);
      data.resize(dataSize);
    }
    return rc;
  }
}

LONG SubkeyAt(HKEY key, DWORD index, std::string &name) {
  std::vector<char> buffer(256);
  for (;;) {
    DWORD size = static_cast<DWORD>(buffer.size());
    LONG rc = RegEnumKeyExA(key, index, buffer.data(), &size, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_MORE_DATA) {
      // The call does not tell how long the name is, so the buffer grows by guess: 256, 1024,
      // 4096.
      buffer.resize(buffer.size() * 4);
      continue;
    }
    // On failure name keeps what it held.
    if (rc == ERROR_SUCCESS) name.assign(buffer.data(), size);
    return rc;
  }
}

}  // namespace tdreg_tool
