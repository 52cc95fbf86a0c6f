// SPDX-License-Identifier: MIT
#include "stored_text.h"

namespace {

LONG ReadTerminated(HKEY hKey, LPCSTR lpszName, LPSTR lpszBuffer, DWORD cbBuffer) {
  DWORD cbData = cbBuffer;
  LONG lResult = RegQueryValueExA(hKey, lpszName, NULL, NULL, (LPBYTE)lpszBuffer, &cbData);
  if (lResult != ERROR_SUCCESS) return lResult;
  // A value written without its NUL (not by TDSETUP) is terminated here, or refused when it fills
  // the buffer, so that nothing reads beyond it.
  if (cbData > 0 && lpszBuffer[cbData - 1] == '\0') return ERROR_SUCCESS;
  if (cbData >= cbBuffer) return ERROR_MORE_DATA;
  lpszBuffer[cbData] = '\0';
  return ERROR_SUCCESS;
}

}  // namespace

LONG ReadStringValue(HKEY hKey, LPCSTR lpszName, LPSTR lpszBuffer, DWORD cbBuffer) {
  if (cbBuffer == 0) return ERROR_MORE_DATA;
  LONG lResult = ReadTerminated(hKey, lpszName, lpszBuffer, cbBuffer);
  if (lResult != ERROR_SUCCESS) lpszBuffer[0] = '\0';
  return lResult;
}

StoredRead ReadStoredText(HKEY hRoot, LPCSTR lpszKeyPath, LPCSTR lpszName, LPSTR lpszBuffer,
                          DWORD cbBuffer) {
  HKEY hKey;
  StoredRead read = {RegOpenKeyExA(hRoot, lpszKeyPath, 0, KEY_READ, &hKey), FALSE};
  if (read.lResult != ERROR_SUCCESS) {
    if (cbBuffer > 0) lpszBuffer[0] = '\0';
    return read;
  }
  read.bKeyOpened = TRUE;
  read.lResult = ReadStringValue(hKey, lpszName, lpszBuffer, cbBuffer);
  // The key is closed as soon as its value has been read.
  RegCloseKey(hKey);
  return read;
}
