// SPDX-License-Identifier: MIT
// An extension library with at most one fault, chosen by the FAULT_ macro it is built with.
#include <sys/stat.h>

#include <cstring>

#include "tddll.h"

namespace {

const char *const kTypes[] = {"First Test Type", "Second Test Type"};

#if defined(FAULT_UNKNOWN_IS_TYPE)
constexpr int kCount = 1;  // but describes two
#elif defined(FAULT_COUNT_ZERO)
constexpr int kCount = 0;
#elif defined(FAULT_TOO_MANY_TYPES)
constexpr int kCount = TDDLL_MAX_APP_COUNT + 1;  // each one described
#else
constexpr int kCount = 2;
#endif

}  // namespace

unsigned short WINAPI TDDllGetVersion(void) { return 0x0102; }

int WINAPI TDDllGetAppCount(void) { return kCount; }

int WINAPI TDDllGetAppInfo(int appNumber, char *description) {
#if defined(FAULT_OVERRUN)
  if (appNumber == 1) {
    memset(description, 'x', TDDLL_DESCRIPTION_SIZE + 8);
    description[TDDLL_DESCRIPTION_SIZE + 8] = '\0';
    return 1;
  }
#elif defined(FAULT_UNTERMINATED)
  if (appNumber == 1) {
    memset(description, 'x', TDDLL_DESCRIPTION_SIZE);
    return 1;
  }
#elif defined(FAULT_TOO_MANY_TYPES)
  if (appNumber >= 1 && appNumber <= kCount) {
    strcpy(description, kTypes[0]);
    return 1;
  }
#endif
  if (appNumber < 1 || appNumber > 2) {
    strcpy(description, TDDLL_UNKNOWN_TYPE);
    return 0;
  }
  strcpy(description, kTypes[appNumber - 1]);
#if defined(FAULT_INFO_TWO)
  return appNumber;
#else
  return 1;
#endif
}

int WINAPI TDDllGetAppType(const char *path) {
#if defined(FAULT_DIRECTORY_TYPE)
  struct stat found;
  return stat(path, &found) == 0;  // whatever exists, a directory too
#else
  (void)path;
  return 0;
#endif
}

#if defined(FAULT_EXTRA_EXPORT)
extern "C" TDDLL_EXPORT int WINAPI TDDllGetAppExtra(void) { return 0; }
#endif
