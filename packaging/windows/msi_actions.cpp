// SPDX-License-Identifier: MIT
// The installer's custom actions, in a DLL that the MSI carries and Windows Installer calls as
// deferred actions (as the system, in the package's 32-bit registry view). wixl can put no
// condition on a component or a feature, so the two steps that depend on the machine's state are
// made here: the library key's rows, written only by the call that creates the key, as TDSETUP
// does; and, with ASSOCIATE=1, TDDISP as the machine's default for the served extensions.
#include <windows.h>
// After windows.h, which it needs.
#include <msi.h>

#include <cstring>

#include "msi_action_table.h"
#include "store_layout.h"

namespace {

struct ServedExtension {
  const char *extension;  // the library key's value name
  const char *library;    // its data
  const char *classKey;   // HKEY_LOCAL_MACHINE's key of the file name extension
  const char *progId;     // the MSI's ProgID for it
};

constexpr ServedExtension kServed[] = {TANDREL_MSI_SERVED_EXTENSIONS};

// The extension's default: the ProgID in the key's unnamed value.
LONG ReadDefault(HKEY hKey, char (&szValue)[256]) {
  DWORD dwSize = sizeof szValue;
  DWORD dwType = 0;
  LONG lResult =
      RegQueryValueExA(hKey, nullptr, nullptr, &dwType, reinterpret_cast<LPBYTE>(szValue), &dwSize);
  if (lResult == ERROR_SUCCESS && (dwType != REG_SZ || dwSize == 0 || szValue[dwSize - 1] != '\0'))
    return ERROR_INVALID_DATA;
  return lResult;
}

}  // namespace

// Creates the library key; only when this call created it, writes the rows, in the table's order.
// A key that exists, with whatever rows, is left as it is, so that an upgrade puts back no row
// that an administrator deleted.
extern "C" UINT __stdcall CreateLibraryKey(MSIHANDLE) {
  HKEY hKey = nullptr;
  DWORD dwDisposition = 0;
  char szClass[] = "REG_SZ";
  LONG lResult =
      RegCreateKeyExA(HKEY_LOCAL_MACHINE, TANDREL_LIBRARY_KEY, 0, szClass, REG_OPTION_NON_VOLATILE,
                      KEY_ALL_ACCESS, nullptr, &hKey, &dwDisposition);
  if (lResult != ERROR_SUCCESS) return ERROR_INSTALL_FAILURE;
  if (dwDisposition == REG_CREATED_NEW_KEY) {
    for (const ServedExtension &row : kServed) {
      lResult = RegSetValueExA(hKey, row.extension, 0, REG_SZ,
                               reinterpret_cast<const BYTE *>(row.library),
                               static_cast<DWORD>(std::strlen(row.library) + 1));
      if (lResult != ERROR_SUCCESS) break;
    }
  }
  RegCloseKey(hKey);
  return lResult == ERROR_SUCCESS ? ERROR_SUCCESS : ERROR_INSTALL_FAILURE;
}

// Makes each served extension's ProgID its default: with ASSOCIATE=1, and again in an upgrade of
// an install that had made them.
extern "C" UINT __stdcall Associate(MSIHANDLE) {
  for (const ServedExtension &served : kServed) {
    HKEY hKey = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, served.classKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, &hKey, nullptr) != ERROR_SUCCESS)
      return ERROR_INSTALL_FAILURE;
    LONG lResult =
        RegSetValueExA(hKey, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE *>(served.progId),
                       static_cast<DWORD>(std::strlen(served.progId) + 1));
    RegCloseKey(hKey);
    if (lResult != ERROR_SUCCESS) return ERROR_INSTALL_FAILURE;
  }
  return ERROR_SUCCESS;
}

// On removal: takes back each default that still names the MSI's ProgID. A default that someone
// changed since stays, and nothing here fails the removal.
extern "C" UINT __stdcall Unassociate(MSIHANDLE) {
  for (const ServedExtension &served : kServed) {
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, served.classKey, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                      &hKey) != ERROR_SUCCESS)
      continue;
    char szValue[256];
    if (ReadDefault(hKey, szValue) == ERROR_SUCCESS && std::strcmp(szValue, served.progId) == 0)
      RegDeleteValueA(hKey, nullptr);
    RegCloseKey(hKey);
  }
  return ERROR_SUCCESS;
}
