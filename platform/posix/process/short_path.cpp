// SPDX-License-Identifier: MIT
#include <sys/stat.h>

#include <cstring>

#include "win_process.h"

DWORD WINAPI GetShortPathNameA(LPCSTR longPath, LPSTR shortPath, DWORD bufferSize) {
  struct stat st;
  if (!longPath || stat(longPath, &st) != 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  // A short name never holds a blank or a tab, and Linux has no other form to offer.
  if (strpbrk(longPath, " \t")) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  size_t length = strlen(longPath);
  if (!shortPath || bufferSize <= length) return static_cast<DWORD>(length + 1);
  memmove(shortPath, longPath, length + 1);
  return static_cast<DWORD>(length);
}
