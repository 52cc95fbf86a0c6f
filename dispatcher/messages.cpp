// SPDX-License-Identifier: MIT
// Messages, their hints, and the one registry read that both of TDDISP's lookups share.
#include "tddisp.h"

void ShowFileMessage(HINSTANCE hInstance, UINT uID, LPSTR lpszBuffer, int cchBuffer,
                     LPCSTR lpszFile, UINT uHint, LPCSTR lpszDetail) {
  LoadStringA(hInstance, uID, lpszBuffer, cchBuffer);
  char szHint[TDDISP_MESSAGE_SIZE];
  LoadStringA(hInstance, uHint, szHint, sizeof szHint);
  std::string hint = szHint;
  size_t at = hint.find("%s");
  if (at != std::string::npos) hint.replace(at, 2, lpszDetail ? lpszDetail : "");
  TDMessageBoxForFile(NULL, lpszBuffer, TDDISP_CAPTION, MB_ICONERROR, lpszFile, hint.c_str());
}

void ShowMessage(HINSTANCE hInstance, UINT uID, LPSTR lpszBuffer, int cchBuffer) {
  UINT uHint =
      uID == IDS_EXECUTABLE_NOT_FOUND ? IDS_HINT_CHOOSE_AGAIN : StoreHint(IDS_HINT_CHOOSE_PROGRAM);
  ShowFileMessage(hInstance, uID, lpszBuffer, cchBuffer, pathBuffer.data(), uHint, NULL);
}

UINT RefusalHint(int nArguments, LPCSTR lpszFirst) {
  if (nArguments < 1) return IDS_HINT_NO_FILE;
  if (nArguments > 1) return IDS_HINT_ONE_FILE;
  // A quote that is the second byte of a double-byte character is part of that character.
  for (LPCSTR p = lpszFirst; *p != '\0'; p++) {
    if (IsDBCSLeadByte((BYTE)*p)) {
      if (p[1] == '\0') break;
      p++;
    } else if (*p == '"') {
      return IDS_HINT_NAME_HOLDS_QUOTE;
    }
  }
  return IDS_HINT_NAME_SPLITS;
}

UINT StoreHint(UINT uHint) {
  switch (GetLastError()) {
    case ERROR_UNKNOWN_REVISION:
      return IDS_HINT_SETTINGS_NEWER;
    case ERROR_BADDB:           // damaged, or not a hive
    case ERROR_ACCESS_DENIED:   // not readable
    case ERROR_PATH_NOT_FOUND:  // HOME is not a folder
    case ERROR_BAD_PATHNAME:    // HOME is not an absolute path
      return IDS_HINT_STORE_UNREADABLE;
    default:
      return uHint;
  }
}

UINT UnknownTypeHint(BOOL bLibraryServes, LPCSTR lpszLibrary, std::string &detail) {
  char szReason[TDDISP_MESSAGE_SIZE];
  if (TDGetReadProblem(pathBuffer.data(), szReason, sizeof szReason)) {
    detail = szReason;
    return IDS_HINT_UNREADABLE;
  }
  if (!bLibraryServes) {
    detail = lpszLibrary;
    return IDS_HINT_LIBRARY_UNUSABLE;
  }
  detail.clear();
  return IDS_HINT_NOT_A_KIND;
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
  SetLastError(lResult);
  return lResult == ERROR_SUCCESS ? 0 : uMessage;
}
