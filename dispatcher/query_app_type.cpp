// Finds the extension library for the extension and asks it for the file's type number.
#include "tddisp.h"
#include "tddll.h"

int QueryAppType(HMODULE hModule, LPCSTR lpszPath) {
  if (hModule == NULL) return 0;
  TDDLLGETAPPTYPE pfnGetAppType = (TDDLLGETAPPTYPE)GetProcAddress(hModule, "TDDllGetAppType");
  if (pfnGetAppType == NULL) return 0;
  return pfnGetAppType(lpszPath);
}

UINT ReadLibraryName(LPCSTR lpszExtension, LPSTR lpszLibrary) {
  return ReadStoredString(HKEY_LOCAL_MACHINE, TANDREL_LIBRARY_KEY, lpszExtension, lpszLibrary,
                          TDDISP_LIBRARY_NAME_SIZE);
}
