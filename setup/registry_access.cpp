// SPDX-License-Identifier: MIT
#include "registry_access.h"

#include <cstring>

#include "choice_lookup.h"
#include "resource.h"
#include "store_keys.h"

// Opens or creates registry keys in the hive that a ChoiceStore selects, and reads a stored choice
// back. CreateChoiceKey builds the extension's path and goes through CreateTandrelKey, and
// MayWriteChoices makes that same call to find out whether writing is allowed. ReadChoice reads
// the machine store directly, but for a user goes through LookUpChoice and separates everyone's
// default from the user's own value.
LONG CreateTandrelKey(HKEY hRoot, LPCSTR lpszPath, REGSAM samDesired, PHKEY phKey,
                      LPDWORD lpdwDisposition) {
  // A local array, because RegCreateKeyExA takes the class as a non-const string.
  char szClass[] = "REG_SZ";
  return RegCreateKeyExA(hRoot, lpszPath, 0, szClass, REG_OPTION_NON_VOLATILE, samDesired, nullptr,
                         phKey, lpdwDisposition);
}

namespace {

HKEY ChoiceRoot(ChoiceStore store) {
  return store == MACHINE_CHOICES ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

}  // namespace

LONG CreateChoiceKey(ChoiceStore store, LPCSTR lpszExtension, REGSAM samDesired, PHKEY phKey) {
  HKEY hRoot = ChoiceRoot(store);
  return CreateTandrelKey(hRoot, ExtensionKeyPath(hRoot, lpszExtension).c_str(), samDesired, phKey,
                          nullptr);
}

BOOL MayWriteChoices(ChoiceStore store) {
  ScopedKey key;
  return CreateChoiceKey(store, "", KEY_WRITE, key.Out()) == ERROR_SUCCESS ? TRUE : FALSE;
}

CString ReadChoice(ChoiceStore store, LPCSTR lpszExtension, LPCSTR lpszValueName, LPSTR lpBuffer,
                   DWORD dwBufferSize) {
  if (store == MACHINE_CHOICES) {
    ReadStoredText(HKEY_LOCAL_MACHINE, ExtensionKeyPath(HKEY_LOCAL_MACHINE, lpszExtension).c_str(),
                   lpszValueName, lpBuffer, dwBufferSize);
    return "";
  }
  ChoiceLookup lookup = LookUpChoice(lpszExtension, lpszValueName, lpBuffer, dwBufferSize);
  if (lookup.hFrom != HKEY_LOCAL_MACHINE) return "";
  // Everyone's default serves: it shows in grey, and the box stays empty.
  CString strDefault = lpBuffer;
  // Emptied only after the copy, since the default was read into this same buffer.
  lpBuffer[0] = '\0';
  return strDefault;
}

UINT StoreFailureMessage(LONG lResult, UINT uMessage) {
  return lResult == ERROR_UNKNOWN_REVISION ? IDS_SETTINGS_NEWER : uMessage;
}

BOOL NamesExtensionKey(LPCSTR lpszExtension) {
  // "abc" passes, while "" and "abc\def" do not.
  return lpszExtension[0] != '\0' && std::strchr(lpszExtension, '\\') == nullptr;
}
