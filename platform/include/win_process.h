// SPDX-License-Identifier: MIT
// Platform, executables and process start.
#pragma once

#include "win_types.h"

#ifndef _WIN32
typedef struct SECURITY_ATTRIBUTES_ *LPSECURITY_ATTRIBUTES;

#define VER_PLATFORM_WIN32s 0
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2

typedef struct _OSVERSIONINFOA {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  CHAR szCSDVersion[128];
} OSVERSIONINFOA, *LPOSVERSIONINFOA;

#define SCS_32BIT_BINARY 0
#define SCS_DOS_BINARY 1
#define SCS_WOW_BINARY 2
#define SCS_PIF_BINARY 3
#define SCS_POSIX_BINARY 4
#define SCS_OS216_BINARY 5
#define SCS_64BIT_BINARY 6

#define NORMAL_PRIORITY_CLASS 0x00000020
#define STARTF_USESHOWWINDOW 0x00000001
#define SW_SHOWDEFAULT 10

typedef struct _STARTUPINFOA {
  DWORD cb;
  LPSTR lpReserved;
  LPSTR lpDesktop;
  LPSTR lpTitle;
  DWORD dwX;
  DWORD dwY;
  DWORD dwXSize;
  DWORD dwYSize;
  DWORD dwXCountChars;
  DWORD dwYCountChars;
  DWORD dwFillAttribute;
  DWORD dwFlags;
  WORD wShowWindow;
  WORD cbReserved2;
  LPBYTE lpReserved2;
  HANDLE hStdInput;
  HANDLE hStdOutput;
  HANDLE hStdError;
} STARTUPINFOA, *LPSTARTUPINFOA;
static_assert(sizeof(STARTUPINFOA) == 104, "cb is the structure's size on x86-64: 104 bytes");

typedef struct _PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
} PROCESS_INFORMATION, *LPPROCESS_INFORMATION;

#ifdef __cplusplus
extern "C" {
#endif

// Fills the version: the NT platform with the kernel's release numbers, unless a test pinned
// another (Windows 95: 4.0.950); a size field other than sizeof(OSVERSIONINFOA) fails with
// ERROR_INSUFFICIENT_BUFFER.
BOOL WINAPI GetVersionExA(LPOSVERSIONINFOA info);

// Pins the platform that GetVersionExA reports (tests); 0 returns to VER_PLATFORM_WIN32_NT. On
// Windows the tests set the reported version through Wine's own setting for the program.
void TDSetReportedPlatform(DWORD platformId);

// Succeeds, with SCS_32BIT_BINARY, for an existing regular file that the user may execute and that
// is an ELF object or a "#!" script; fails with ERROR_FILE_NOT_FOUND when there is no such file,
// ERROR_ACCESS_DENIED when a directory on its path may not be searched, ERROR_BAD_FORMAT for
// anything else (a FIFO or device is never opened).
BOOL WINAPI GetBinaryTypeA(LPCSTR applicationName, LPDWORD binaryType);

// Linux has no short names: the path itself when it names an existing file and holds no blank or
// tab (a short name never does); its length, or the size needed when the buffer is too small
// (nothing written); 0 when there is no such form (ERROR_FILE_NOT_FOUND, ERROR_INVALID_PARAMETER).
DWORD WINAPI GetShortPathNameA(LPCSTR longPath, LPSTR shortPath, DWORD bufferSize);

// Starts a command line without a shell and without waiting, with our environment and directory.
// The program is the application name, as it is, when one is given (the command line's program
// part is then that name when the line begins with it bare, else its first token); without one,
// the quoted first token, or else the longest blank-ended prefix of the command line that names an
// executable file. The rest is split into arguments by the Windows rules, and argv[0] is the
// program's path. Uses posix_spawn, signals at their defaults; only descriptors 0-2 pass unless
// handles are inherited; creation flags and start-up information are not used. The process
// information gets the pid as process and thread id; its handles are NULL, as nothing waits on
// them. FALSE with ERROR_FILE_NOT_FOUND when no program is found or it cannot be executed, and with
// ERROR_INVALID_PARAMETER for an environment, a directory or no command line.
BOOL WINAPI CreateProcessA(LPCSTR applicationName, LPSTR commandLine,
                           LPSECURITY_ATTRIBUTES processAttributes,
                           LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles,
                           DWORD creationFlags, LPVOID environment, LPCSTR currentDirectory,
                           LPSTARTUPINFOA startupInfo, LPPROCESS_INFORMATION processInformation);

#ifdef __cplusplus
}
#endif
#endif

// FALSE ("") when execve would start the program: it, the interpreter of its "#!" line (four deep)
// and the loader an ELF program names may be executed, and an ELF header is sound; else TRUE and
// strerror's reason (ENOENT, EACCES, ENOEXEC, ELOOP...) in the locale's language. On Windows,
// which checks a program only as CreateProcessA starts it, always FALSE.
BOOL WINAPI TDGetStartProblem(LPCSTR program, LPSTR reason, DWORD size);

#ifdef __cplusplus

#include <string>
#include <vector>

// The argument vector that CreateProcessA starts for the application name (NULL: none) and the
// command line: the program it starts, then the arguments after the program part, split by
// TDSplitCommandLine (command_line.h); empty when no program is found. On Windows the program is
// the application name's file (its full path), or without one the quoted first token or the
// shortest blank-ended prefix that SearchPathA finds (".exe" added); the program part is what the
// started program takes as its own name (TDAfterProgramName), or the prefix found.
std::vector<std::string> TDProcessArguments(LPCSTR applicationName, const char *commandLine);
#endif
