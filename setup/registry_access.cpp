// SPDX-License-Identifier: MIT
#include "registry_access.h"

#include <cstring>

#include "resource.h"

// Opens the registry keys that hold the choices of a user or of the machine, and reads texts from
// them. A store value selects both the root and the path prefix, which CreateChoiceKey joins with
// the extension and hands to CreateTandrelKey.
LONG CreateTandrelKey(HKEY hRoot, LPCSTR lpszPath, REGSAM samDesired, PHKEY phKey,
                      LPDWORD lpdwDisposition) {
  // A writable array, because the class parameter of RegCreateKeyExA is not const.
  char szClass[] = "REG_SZ";
  return RegCreateKeyExA(hRoot, lpszPath, 0, szClass, REG_OPTION_NON_VOLATILE, samDesired, nullptr,
                         phKey, lpdwDisposition);
}

namespace {

HKEY ChoiceRoot(ChoiceStore store) {
  return store == MACHINE_CHOICES ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

CString ChoiceKeyPath(ChoiceStore store, LPCSTR lpszExtension) {
  CString strPath =
      store == MACHINE_CHOICES ? TANDREL_MACHINE_KEY_PREFIX : TANDREL_EXTENSION_KEY_PREFIX;
  strPath += lpszExtension;
  return strPath;
}

}  // namespace

LONG CreateChoiceKey(ChoiceStore store, LPCSTR lpszExtension, REGSAM samDesired, PHKEY phKey) {
  return CreateTandrelKey(ChoiceRoot(store), ChoiceKeyPath(store, lpszExtension), samDesired, phKey,
                          nullptr);
}

BOOL MayWriteChoices(ChoiceStore store) {
  ScopedKey key;
  // Finds out by opening the key for writing; the empty extension leaves the bare prefix as the
  // path.
  return CreateChoiceKey(store, "", KEY_WRITE, key.Out()) == ERROR_SUCCESS ? TRUE : FALSE;
}

CString HiddenMachineChoice(ChoiceStore store, HKEY hUserKey, LPCSTR lpszExtension,
                            LPCSTR lpszValueName) {
  DWORD dwSize = 0;
  // Asks only whether the value exists. An empty value of the user's own, or a query that fails
  // otherwise, therefore shows no default.
  if (store != USER_CHOICES || RegQueryValueExA(hUserKey, lpszValueName, nullptr, nullptr, nullptr,
                                                &dwSize) != ERROR_FILE_NOT_FOUND)
    return "";
  ScopedKey key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, ChoiceKeyPath(MACHINE_CHOICES, lpszExtension), 0, KEY_READ,
                    key.Out()) != ERROR_SUCCESS)
    return "";
  // As long a text as the path box reads of the user's own.
  char szAppPath[384];
  // The result can be ignored, since a failed read leaves the buffer empty.
  ReadTextValue(key.Get(), lpszValueName, szAppPath, sizeof szAppPath);
  return szAppPath;
}

UINT StoreFailureMessage(LONG lResult, UINT uMessage) {
  return lResult == ERROR_UNKNOWN_REVISION ? IDS_SETTINGS_NEWER : uMessage;
}

BOOL NamesExtensionKey(LPCSTR lpszExtension) {
  return lpszExtension[0] != '\0' && std::strchr(lpszExtension, '\\') == nullptr;
}

BOOL ReadTextValue(HKEY hKey, LPCSTR lpszName, LPSTR lpBuffer, DWORD dwBufferSize) {
  DWORD dwSize = dwBufferSize;
  // dwSize goes in as the capacity and comes back as the size of the data. The size test must
  // precede memchr, which would otherwise search past the buffer. The NUL must lie within the
  // data: three bytes "abc" are refused whatever follows them in the buffer.
  if (RegQueryValueExA(hKey, lpszName, nullptr, nullptr, reinterpret_cast<LPBYTE>(lpBuffer),
                       &dwSize) != ERROR_SUCCESS ||
      dwSize > dwBufferSize || std::memchr(lpBuffer, '\0', dwSize) == nullptr) {
    // Written on every failure, so the buffer must have room for at least one byte.
    lpBuffer[0] = '\0';
    return FALSE;
  }
  return TRUE;
}
