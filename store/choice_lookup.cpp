// SPDX-License-Identifier: MIT
#include "choice_lookup.h"

#include <vector>

#include "store_keys.h"

namespace {

// The same root picks both the key's prefix and the hive opened, so the two cannot disagree.
StoredRead ReadChoice(HKEY hRoot, LPCSTR lpszExtension, LPCSTR lpszValueName, LPSTR lpszBuffer,
                      DWORD cbBuffer) {
  return ReadStoredText(hRoot, ExtensionKeyPath(hRoot, lpszExtension).c_str(), lpszValueName,
                        lpszBuffer, cbBuffer);
}

}  // namespace

ChoiceLookup LookUpChoice(LPCSTR lpszExtension, LPCSTR lpszValueName, LPSTR lpszBuffer,
                          DWORD cbBuffer, std::string *pHidden) {
  ChoiceLookup lookup = {};
  lookup.own = ReadChoice(HKEY_CURRENT_USER, lpszExtension, lpszValueName, lpszBuffer, cbBuffer);
  // Only ERROR_FILE_NOT_FOUND counts as missing. Another failure, such as ERROR_MORE_DATA for a
  // text too long, also stops here, with hFrom still NULL and no fallback to everyone's default.
  if (!lookup.own.Missing()) {
    if (lookup.own.lResult == ERROR_SUCCESS) lookup.hFrom = HKEY_CURRENT_USER;
    if (pHidden == NULL) return lookup;
    // What the user's own value hides, read into a buffer of its own.
    std::vector<char> hidden(cbBuffer);
    // A separate buffer keeps the user's own text in lpszBuffer intact.
    lookup.machine =
        ReadChoice(HKEY_LOCAL_MACHINE, lpszExtension, lpszValueName, hidden.data(), cbBuffer);
    lookup.bMachineRead = TRUE;
    *pHidden = hidden.data();
    return lookup;
  }
  // The failed first read left nothing in the caller's buffer, so it can be reused.
  lookup.machine =
      ReadChoice(HKEY_LOCAL_MACHINE, lpszExtension, lpszValueName, lpszBuffer, cbBuffer);
  lookup.bMachineRead = TRUE;
  if (lookup.machine.lResult == ERROR_SUCCESS) lookup.hFrom = HKEY_LOCAL_MACHINE;
  if (pHidden != NULL) pHidden->clear();
  return lookup;
}
