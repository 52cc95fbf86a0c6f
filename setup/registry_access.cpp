#include "registry_access.h"

#include <cstring>

LONG CreateTandrelKey(HKEY hRoot, LPCSTR lpszPath, REGSAM samDesired, PHKEY phKey,
                      LPDWORD lpdwDisposition) {
  char szClass[] = "REG_SZ";
  return RegCreateKeyExA(hRoot, lpszPath, 0, szClass, REG_OPTION_NON_VOLATILE, samDesired, nullptr,
                         phKey, lpdwDisposition);
}

CString ExtensionKeyPath(LPCSTR lpszExtension) {
  CString strPath = TANDREL_EXTENSION_KEY_PREFIX;
  strPath += lpszExtension;
  return strPath;
}

BOOL NamesExtensionKey(LPCSTR lpszExtension) {
  return lpszExtension[0] != '\0' && std::strchr(lpszExtension, '\\') == nullptr;
}

BOOL ReadTextValue(HKEY hKey, LPCSTR lpszName, LPSTR lpBuffer, DWORD dwBufferSize) {
  DWORD dwSize = dwBufferSize;
  if (RegQueryValueExA(hKey, lpszName, nullptr, nullptr, reinterpret_cast<LPBYTE>(lpBuffer),
                       &dwSize) != ERROR_SUCCESS ||
      dwSize > dwBufferSize || std::memchr(lpBuffer, '\0', dwSize) == nullptr) {
    lpBuffer[0] = '\0';
    return FALSE;
  }
  return TRUE;
}
