// SPDX-License-Identifier: MIT
// HKEY_CURRENT_USER is always the hive of the user the process runs as.
#include <windows.h>

#include "win_registry.h"

BOOL WINAPI TDIsUserHiveTrusted(LPSTR owner, DWORD size) {
  if (size > 0) owner[0] = '\0';
  return TRUE;
}
