// SPDX-License-Identifier: MIT
// Text in the system code page: the code page of the process's locale, or one pinned for tests.
#pragma once

#include "win_types.h"

#ifdef _WIN32
#include <stdlib.h>
#else
#define CP_UTF8 65001

#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256

#ifdef __cplusplus
extern "C" {
#endif

// The system code page: 932 under a Shift_JIS/CP932 locale, CP_UTF8 under UTF-8, else the locale's.
UINT WINAPI GetACP(void);

// Pins the system code page (tests); 0 returns to the locale's.
void TDSetCodePage(UINT codePage);

// TRUE for the first byte of a double-byte character: 0x81-0x9F and 0xE0-0xFC in code page 932,
// none under UTF-8, the locale's own lead bytes otherwise.
BOOL WINAPI IsDBCSLeadByte(BYTE testChar);

// Splits a path: drive (a letter and a colon), directory up to the last "\" or "/", file name, and
// extension from the last dot behind it; double-byte pairs are stepped over; each part cut to its
// _MAX_ size; a null part is not wanted.
void _splitpath(const char *path, char *drive, char *dir, char *fname, char *ext);

// Upper-cases in place by the rules of the system code page, stepping over double-byte pairs.
LPSTR WINAPI CharUpperA(LPSTR text);

// Copy, append, length; no length is checked, as on Windows.
LPSTR WINAPI lstrcpyA(LPSTR dest, LPCSTR src);
LPSTR WINAPI lstrcatA(LPSTR dest, LPCSTR src);
int WINAPI lstrlenA(LPCSTR text);

// printf-style formatting that writes at most 1024 bytes, NUL included, as on Windows.
int wsprintfA(LPSTR buffer, LPCSTR format, ...);

#ifdef __cplusplus
}
#endif
#endif

#ifdef __cplusplus

#include <string>
#include <string_view>

// UTF-8 text in the system code page (unchanged when that is UTF-8; unconvertible characters become
// '?').
std::string TDUtf8ToSystem(std::string_view utf8);
// System code-page text in UTF-8 (unchanged when the code page is UTF-8).
std::string TDSystemToUtf8(std::string_view text);
#endif
