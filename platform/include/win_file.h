// SPDX-License-Identifier: MIT
// File reading as the extension libraries use it.
#pragma once

#include "win_types.h"

#ifndef _WIN32
#define OFS_MAXPATHNAME 128
#define OF_READ 0x0000
#define OF_SHARE_DENY_WRITE 0x0020
#define HFILE_ERROR ((HFILE)-1)

typedef struct _OFSTRUCT {
  BYTE cBytes;
  BYTE fFixedDisk;
  WORD nErrCode;
  WORD Reserved1;
  WORD Reserved2;
  CHAR szPathName[OFS_MAXPATHNAME];
} OFSTRUCT, *LPOFSTRUCT;

#ifdef __cplusplus
extern "C" {
#endif

// Opens a regular file for reading without blocking (a directory, FIFO, socket or device fails);
// OF_SHARE_DENY_WRITE takes a shared advisory lock that a writer taking a lock meets.
// szPathName gets the path cut to 127 bytes; the path itself has no length limit here.
HFILE WINAPI OpenFile(LPCSTR fileName, LPOFSTRUCT reOpenBuff, UINT style);

// Reads up to count bytes; the number read, or HFILE_ERROR.
UINT WINAPI _lread(HFILE file, LPVOID buffer, UINT count);

// Closes a handle from OpenFile (its lock goes with it).
HFILE WINAPI _lclose(HFILE file);
#ifdef __cplusplus
}
#endif
#else
#ifdef __cplusplus
extern "C" {
#endif
// OpenFile(fileName, reOpenBuff, OF_READ | OF_SHARE_DENY_WRITE), also for a path of 128 bytes or
// more, which OpenFile refuses: that one is opened as OpenFile opens it, with a handle for _lread
// and _lclose alike. As on Linux, a path is not limited by the OFSTRUCT's buffer.
HFILE WINAPI TDOpenFileToRead(LPCSTR fileName, LPOFSTRUCT reOpenBuff);
#ifdef __cplusplus
}
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

// FALSE ("") when the path opens for reading as a regular file, else TRUE and the system's reason.
BOOL WINAPI TDGetReadProblem(LPCSTR path, LPSTR reason, DWORD size);

#ifdef __cplusplus
}
#endif
