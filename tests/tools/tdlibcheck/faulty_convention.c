// SPDX-License-Identifier: MIT
// A library with the four functions made wrongly, for tdlibcheck to refuse: TDDLL_CALL __cdecl
// (exported undecorated through a .def file), or __stdcall exported as the compiler decorates it.
#include <string.h>

#define TDDLL_EXPORT_AS __declspec(dllexport)

TDDLL_EXPORT_AS unsigned short TDDLL_CALL TDDllGetVersion(void) { return 0x0100; }
TDDLL_EXPORT_AS int TDDLL_CALL TDDllGetAppCount(void) { return 1; }
TDDLL_EXPORT_AS int TDDLL_CALL TDDllGetAppInfo(int number, char *description) {
  strcpy(description, number == 1 ? "Faulty File" : "Unknown File Type");
  return number == 1;
}
TDDLL_EXPORT_AS int TDDLL_CALL TDDllGetAppType(const char *path) { return path[0] == '\0'; }
