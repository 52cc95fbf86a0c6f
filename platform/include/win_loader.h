// SPDX-License-Identifier: MIT
// The library loader over dlopen. A name without "/" gets ".so" when it has no extension and is
// looked for, without regard to case, beside the running program, then in the library folder
// (<libdir>/tandrel relative to the program); never in the current directory or PATH. A name with
// "/" is a path.
#pragma once

#include "win_types.h"

#ifndef _WIN32
// An export, to be cast to its real type; void (*)(void) is the type that such casts are made from.
typedef void(WINAPI *FARPROC)(void);

#ifdef __cplusplus
extern "C" {
#endif

// Loads a library: a bare name is searched for, a name with a slash must be an absolute path; NULL
// with ERROR_MOD_NOT_FOUND when no file is found, the path is relative, or it cannot be loaded.
HMODULE WINAPI LoadLibraryA(LPCSTR fileName);

// An export of the library itself (not of the libraries it depends on) by name; NULL with
// ERROR_PROC_NOT_FOUND when the library lacks it, ERROR_INVALID_HANDLE for no module.
FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName);

// Releases a library loaded by LoadLibraryA.
BOOL WINAPI FreeLibrary(HMODULE module);

// The file LoadLibraryA loaded; its length, or size (text cut, ERROR_INSUFFICIENT_BUFFER) when it
// does not fit.
DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);
#ifdef __cplusplus
}
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Tandrel's own: the folder of extension libraries, <program's directory>/../<libdir>/tandrel;
// "" when the program's own path cannot be read.
LPCSTR WINAPI TDLibraryFolder(void);

// Tandrel's own, called first by each program that loads libraries: the search for a bare name
// and for a library's own dependencies keeps the program's folder and the system's and leaves out
// the current directory and PATH. On Linux nothing: LoadLibraryA never searches either.
void WINAPI TDUseSafeLibrarySearch(void);

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
#include "scoped_handle.h"

// A library that is freed when it goes out of scope.
using ScopedLibrary = ScopedHandle<PointerTraits<HMODULE, FreeLibrary>>;
#endif
