// SPDX-License-Identifier: MIT
/* The interface of a Tandrel extension library: four exports, found by name. */
#pragma once

/* The exports are 32-bit Windows' stdcall functions: each pops its own arguments. */
#ifndef WINAPI
#if defined(_WIN32)
#define WINAPI __stdcall
#else
#define WINAPI
#endif
#endif

#define TDDLL_DESCRIPTION_SIZE 256
#define TDDLL_UNKNOWN_TYPE "Unknown File Type"

/* On Windows the library's .def file names the exports, undecorated, for any compiler; an ELF
   library builds with hidden visibility and shows the four. */
#if defined(TDDLL_BUILDING) && !defined(_WIN32)
#define TDDLL_EXPORT __attribute__((visibility("default")))
#else
#define TDDLL_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The API version: major in the high byte, minor in the low byte (0x0100 is 1.00). */
TDDLL_EXPORT unsigned short WINAPI TDDllGetVersion(void);

/* The number of types; they are numbered from 1 to this count. */
TDDLL_EXPORT int WINAPI TDDllGetAppCount(void);

/* Writes the description of a type into the caller's 256-byte buffer and returns 1; for a number
   that is not a type writes "Unknown File Type" and returns 0. */
TDDLL_EXPORT int WINAPI TDDllGetAppInfo(int appNumber, char *description);

/* The type of the file at the path, from its first bytes; 0 when it is not classified. */
TDDLL_EXPORT int WINAPI TDDllGetAppType(const char *path);

#ifdef __cplusplus
}
#endif

/* The exports as the programs call them, after looking them up by name. */
typedef unsigned short(WINAPI *TDDLLGETVERSION)(void);
typedef int(WINAPI *TDDLLGETAPPCOUNT)(void);
typedef int(WINAPI *TDDLLGETAPPINFO)(int, char *);
typedef int(WINAPI *TDDLLGETAPPTYPE)(const char *);
