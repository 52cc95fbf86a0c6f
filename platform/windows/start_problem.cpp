// SPDX-License-Identifier: MIT
// Windows checks a program only as CreateProcessA starts it, and reports its own failure then.
#include <windows.h>

#include "win_process.h"

BOOL WINAPI TDGetStartProblem(LPCSTR, LPSTR reason, DWORD size) {
  if (size > 0) reason[0] = '\0';
  return FALSE;
}
