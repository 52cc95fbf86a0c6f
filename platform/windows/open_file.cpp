// SPDX-License-Identifier: MIT
#include "win_file.h"

HFILE WINAPI TDOpenFileToRead(LPCSTR fileName, LPOFSTRUCT reOpenBuff) {
  if (lstrlenA(fileName) < OFS_MAXPATHNAME)
    return OpenFile(fileName, reOpenBuff, OF_READ | OF_SHARE_DENY_WRITE);
  // What OpenFile does for these flags: read access, others may read but not write.
  HANDLE file = CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  reOpenBuff->nErrCode = file == INVALID_HANDLE_VALUE ? static_cast<WORD>(GetLastError()) : 0;
  return file == INVALID_HANDLE_VALUE ? HFILE_ERROR
                                      : static_cast<HFILE>(reinterpret_cast<INT_PTR>(file));
}
