// SPDX-License-Identifier: MIT
// Finds the extension library for the extension and asks it for the file's type number.
#include "tddisp.h"
#include "tddll.h"

namespace {

TDDLLGETAPPTYPE GetAppTypeOf(HMODULE hModule) {
  if (hModule == NULL) return NULL;
  return (TDDLLGETAPPTYPE)GetProcAddress(hModule, "TDDllGetAppType");
}

}  // namespace

int QueryAppType(HMODULE hModule, LPCSTR lpszPath) {
  TDDLLGETAPPTYPE pfnGetAppType = GetAppTypeOf(hModule);
  if (pfnGetAppType == NULL) return 0;
  return pfnGetAppType(lpszPath);
}

BOOL LibraryServes(HMODULE hModule) { return GetAppTypeOf(hModule) != NULL; }

std::string QueryAppDescription(HMODULE hModule, int nAppType) {
  TDDLLGETAPPINFO pfnGetAppInfo =
      hModule == NULL ? NULL : (TDDLLGETAPPINFO)GetProcAddress(hModule, "TDDllGetAppInfo");
  char szDescription[TDDLL_DESCRIPTION_SIZE] = "";
  if (pfnGetAppInfo != NULL) pfnGetAppInfo(nAppType, szDescription);
  szDescription[sizeof szDescription - 1] = '\0';
  return szDescription;
}
