// SPDX-License-Identifier: MIT
// The store's keys and value names as the tests name them, from the programs' own layout.
#pragma once

#include <string>

#include "store_layout.h"

namespace tdtest {

inline const std::string kLibraryKey = TANDREL_LIBRARY_KEY;
// The extension's key under HKEY_CURRENT_USER.
inline std::string ExtensionKey(const std::string &extension) {
  return TANDREL_EXTENSION_KEY_PREFIX + extension;
}
// The extension's key of everyone's defaults, under HKEY_LOCAL_MACHINE.
inline std::string MachineKey(const std::string &extension) {
  return TANDREL_MACHINE_KEY_PREFIX + extension;
}
// The value name of the application for a type number.
std::string AppValueName(int type);

// The same keys as tdreg takes them.
inline const std::string kTdregLibraryKey = "HKLM\\" + kLibraryKey;
inline std::string TdregExtensionKey(const std::string &extension) {
  return "HKCU\\" + ExtensionKey(extension);
}

}  // namespace tdtest
