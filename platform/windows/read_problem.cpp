// SPDX-License-Identifier: MIT
// Why a file cannot be read, in the system's words, for a message that names it.
#include <cstdio>
#include <cstring>

#include "win_file.h"

BOOL WINAPI TDGetReadProblem(LPCSTR path, LPSTR reason, DWORD size) {
  // The same open as the libraries', so that a file they refuse is never called readable here.
  OFSTRUCT of;
  HFILE file = TDOpenFileToRead(path, &of);
  if (file != HFILE_ERROR) {
    _lclose(file);
    if (size > 0) reason[0] = '\0';
    return FALSE;
  }
  if (size == 0) return TRUE;
  DWORD error = of.nErrCode != 0 ? of.nErrCode : GetLastError();
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                error, 0, reason, size, nullptr);
  if (length == 0) {
    snprintf(reason, size, "%lu", static_cast<unsigned long>(error));
    return TRUE;
  }
  // The system's texts end in a line break and often a full stop, which a message adds itself.
  while (length > 0 && strchr("\r\n .", reason[length - 1])) reason[--length] = '\0';
  return TRUE;
}
