// Messages and the one registry read that both of TDDISP's lookups share.
#include "tddisp.h"

void ShowMessage(HINSTANCE hInstance, UINT uID, LPSTR lpszBuffer, int cchBuffer) {
  LoadStringA(hInstance, uID, lpszBuffer, cchBuffer);
  MessageBoxA(NULL, lpszBuffer, TDDISP_CAPTION, MB_ICONERROR);
}

BOOL ReadStringValue(HKEY hKey, LPCSTR lpszName, LPSTR lpszBuffer, DWORD cbBuffer) {
  DWORD cbData = cbBuffer;
  if (RegQueryValueExA(hKey, lpszName, NULL, NULL, (LPBYTE)lpszBuffer, &cbData) != ERROR_SUCCESS)
    return FALSE;
  // A value written without its NUL (not by TDSETUP) is terminated here, or refused when it fills
  // the buffer, so that nothing reads beyond it.
  if (cbData > 0 && lpszBuffer[cbData - 1] == '\0') return TRUE;
  if (cbData >= cbBuffer) return FALSE;
  lpszBuffer[cbData] = '\0';
  return TRUE;
}

UINT ReadStoredString(HKEY hRoot, LPCSTR lpszKeyPath, LPCSTR lpszName, LPSTR lpszBuffer,
                      DWORD cbBuffer) {
  HKEY hKey;
  if (RegOpenKeyExA(hRoot, lpszKeyPath, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
    return IDS_REGISTRY_OPEN_FAILED;
  BOOL bRead = ReadStringValue(hKey, lpszName, lpszBuffer, cbBuffer);
  // The key is closed as soon as its value has been read.
  RegCloseKey(hKey);
  return bRead ? 0 : IDS_REGISTRY_READ_FAILED;
}
