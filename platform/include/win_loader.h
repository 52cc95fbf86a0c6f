// The library loader over dlopen. A name without "/" gets ".so" when it has no extension and is looked
// for, without regard to case, beside the running program, then in <libdir>/tandrel; never in the
// current directory or PATH. A name with "/" is a path.
#pragma once

#include "win_types.h"

// An export, to be cast to its real type; void (*)(void) is the type that such casts are made from.
typedef void(WINAPI *FARPROC)(void);

#ifdef __cplusplus
extern "C" {
#endif

// Loads a library; NULL with ERROR_MOD_NOT_FOUND when no file is found or it cannot be loaded.
HMODULE WINAPI LoadLibraryA(LPCSTR fileName);

// An export of the library itself (not of the libraries it depends on) by name; NULL with
// ERROR_PROC_NOT_FOUND when the library lacks it, ERROR_INVALID_HANDLE for no module.
FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName);

// Releases a library loaded by LoadLibraryA.
BOOL WINAPI FreeLibrary(HMODULE module);

// The file LoadLibraryA loaded; its length, or size (text cut, ERROR_INSUFFICIENT_BUFFER) when it does not fit.
DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
#include "scoped_handle.h"

// A library that is freed when it goes out of scope.
using ScopedLibrary = ScopedHandle<PointerTraits<HMODULE, FreeLibrary>>;
#endif
