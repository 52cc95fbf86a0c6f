// SPDX-License-Identifier: MIT
/* An extension library for the tests, shaped by its build: FAKE_COUNT types, FAKE_VERSION, and
   FAKE_NO_COUNT / FAKE_NO_INFO / FAKE_NO_VERSION to leave an export out, FAKE_NO_DESCRIPTIONS for
   descriptions that all fail, FAKE_DESCRIPTION_BYTES for a first description of that many bytes,
   without its NUL when FAKE_UNTERMINATED. */
#include <stdio.h>
#include <string.h>

#define TDDLL_BUILDING
#include "tddll.h"

#ifndef FAKE_COUNT
#define FAKE_COUNT 2
#endif
#ifndef FAKE_VERSION
#define FAKE_VERSION 0x0100
#endif

#ifndef FAKE_NO_COUNT
int WINAPI TDDllGetAppCount(void) { return FAKE_COUNT; }
#endif

#ifndef FAKE_NO_INFO
int WINAPI TDDllGetAppInfo(int appNumber, char *description) {
#ifdef FAKE_DESCRIPTION_BYTES
  if (appNumber == 1) {
    memset(description, 'd', FAKE_DESCRIPTION_BYTES);
#ifndef FAKE_UNTERMINATED
    description[FAKE_DESCRIPTION_BYTES] = '\0';
#endif
    return 1;
  }
#endif
#ifndef FAKE_NO_DESCRIPTIONS
  if (appNumber >= 1 && appNumber <= FAKE_COUNT) {
    snprintf(description, TDDLL_DESCRIPTION_SIZE, "Fake Type %d", appNumber);
    return 1;
  }
#endif
  (void)appNumber;
  strcpy(description, TDDLL_UNKNOWN_TYPE);
  return 0;
}
#endif

#ifndef FAKE_NO_VERSION
unsigned short WINAPI TDDllGetVersion(void) { return FAKE_VERSION; }
#endif

int WINAPI TDDllGetAppType(const char *path) {
  (void)path;
  return 0;
}
