// Messages and the one registry read that both of TDDISP's lookups share.
#include "tddisp.h"

void ShowMessage(HINSTANCE hInstance, UINT uID, LPSTR lpszBuffer, int cchBuffer) {
  LoadStringA(hInstance, uID, lpszBuffer, cchBuffer);
  MessageBoxA(NULL, lpszBuffer, TDDISP_CAPTION, MB_ICONERROR);
}

LONG ReadStringValue(HKEY hKey, LPCSTR lpszName, LPSTR lpszBuffer, DWORD cbBuffer) {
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

UINT ReadStoredString(HKEY hRoot, LPCSTR lpszKeyPath, LPCSTR lpszName, LPSTR lpszBuffer,
                      DWORD cbBuffer, BOOL *pbMissing) {
  HKEY hKey;
  UINT uMessage = IDS_REGISTRY_OPEN_FAILED;
  LONG lResult = RegOpenKeyExA(hRoot, lpszKeyPath, 0, KEY_READ, &hKey);
  if (lResult == ERROR_SUCCESS) {
    uMessage = IDS_REGISTRY_READ_FAILED;
    lResult = ReadStringValue(hKey, lpszName, lpszBuffer, cbBuffer);
    // The key is closed as soon as its value has been read.
    RegCloseKey(hKey);
  }
  if (pbMissing != NULL) *pbMissing = lResult == ERROR_FILE_NOT_FOUND;
  return lResult == ERROR_SUCCESS ? 0 : uMessage;
}
