// SPDX-License-Identifier: MIT
// An extension library for the tests: the type is the decimal number that the file begins with
// ("12" is type 12, "-1" type -1); anything else is not classified.
#include <stdlib.h>

#include "tddll.h"
#include "win_file.h"
#include "win_text.h"

extern "C" {

unsigned short WINAPI TDDllGetVersion(void) { return 0x0100; }

int WINAPI TDDllGetAppCount(void) { return 1; }

int WINAPI TDDllGetAppInfo(int appNumber, char *description) {
  lstrcpyA(description, appNumber == 1 ? "Numbered Test File" : TDDLL_UNKNOWN_TYPE);
  return appNumber == 1;
}

int WINAPI TDDllGetAppType(const char *path) {
  OFSTRUCT of;
  HFILE hFile = OpenFile(path, &of, OF_READ | OF_SHARE_DENY_WRITE);
  if (hFile == HFILE_ERROR) return 0;
  char header[16] = {};
  UINT cb = _lread(hFile, header, sizeof header - 1);
  _lclose(hFile);
  if (cb == (UINT)HFILE_ERROR) return 0;
  header[cb] = '\0';
  return (int)strtol(header, NULL, 10);
}
}
