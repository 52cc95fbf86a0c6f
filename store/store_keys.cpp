// SPDX-License-Identifier: MIT
#include "store_keys.h"

std::string ExtensionKeyPath(HKEY hRoot, LPCSTR lpszExtension) {
  // Both prefixes already end in a backslash, so the extension follows without a separator.
  return std::string(hRoot == HKEY_LOCAL_MACHINE ? TANDREL_MACHINE_KEY_PREFIX
                                                 : TANDREL_EXTENSION_KEY_PREFIX) +
         lpszExtension;
}
