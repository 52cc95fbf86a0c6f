// SPDX-License-Identifier: MIT
/* An extension library that reports the most types TDSETUP lists, 65,535, for timing how long its
   type list takes to fill. */
#include <stdio.h>

#define TDDLL_BUILDING
#include "tddll.h"

#define MANY_TYPES 65535

int WINAPI TDDllGetAppCount(void) { return MANY_TYPES; }

int WINAPI TDDllGetAppInfo(int appNumber, char *description) {
  if (appNumber < 1 || appNumber > MANY_TYPES) return 0;
  snprintf(description, TDDLL_DESCRIPTION_SIZE, "Kind of file number %d", appNumber);
  return 1;
}

unsigned short WINAPI TDDllGetVersion(void) { return 0x0100; }

int WINAPI TDDllGetAppType(const char *path) {
  (void)path;
  return 0;
}
