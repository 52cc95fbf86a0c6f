// SPDX-License-Identifier: MIT
// The registry over two SQLite hives: HKEY_LOCAL_MACHINE is machine.hive in $TANDREL_MACHINE_DIR
// (else the build's <sysconfdir>/tandrel), HKEY_CURRENT_USER user.hive in $XDG_CONFIG_HOME/tandrel
// (else ~/.config/tandrel).
// - Each call is one transaction. A change is made in a private copy in memory, written to a new
//   unnamed file and put in place whole, so readers take no lock and never meet a half-written
//   file or a journal. Writers, of any owner, queue on <hive>.lock (a file of the hive's owner
//   that only the hive's writers may open), up to 5 s, then ERROR_BUSY. A hive that is a link is
//   written through to its target, which is replaced in its own folder.
// - What root creates (folders, hive) belongs to the owner of the folder it is made in.
// - Names are at most 255 bytes (a key) and 16,383 bytes (a value), keys at most 512 levels below
//   the top; beyond that every call gives ERROR_INVALID_PARAMETER. Names compare with their
//   single-byte letters folded (never the second byte of a double-byte character).
// - Rights are file permissions. The write rights (KEY_SET_VALUE, KEY_CREATE_SUB_KEY) need a hive
//   whose file and directory the user may write: access(W_OK) succeeds and, for euid 0, the file
//   (for a missing hive, its nearest existing directory) has a write bit set. Otherwise
//   ERROR_ACCESS_DENIED, even when the key exists. Reading needs a readable file, for euid 0 with a
//   read bit set.
// - A hive file that is not ours (not SQLite, cut short, another database, zero length) gives
//   ERROR_BADDB on every call; one damaged inside gives it on every read that meets the damage and
//   on every change. It is never written. A hive of the older schema 1 is read as it is and
//   migrated by its first change; one of a newer schema than ours gives ERROR_UNKNOWN_REVISION.
// - A failed system call gives its errno's code: ERROR_ACCESS_DENIED, ERROR_DISK_FULL (also a
//   quota or file-size limit), ERROR_PATH_NOT_FOUND, ERROR_TOO_MANY_OPEN_FILES,
//   ERROR_NOT_ENOUGH_MEMORY, else ERROR_REGISTRY_IO_FAILED; TDRegLastFailureText says what failed.
// - A relative TANDREL_MACHINE_DIR or HOME (where it places the user hive) gives
//   ERROR_BAD_PATHNAME; a relative XDG_CONFIG_HOME is ignored.
// - Subkey paths use "\"; empty components (leading, trailing or doubled "\") are skipped.
// - A handle whose key has been deleted gives ERROR_KEY_DELETED; a call that the handle was not
//   opened for (a query without KEY_QUERY_VALUE, a write or delete without KEY_SET_VALUE)
//   ERROR_ACCESS_DENIED.
#pragma once

#include "win_types.h"

#ifndef _WIN32
typedef struct HKEY__ *HKEY;
typedef HKEY *PHKEY;
typedef DWORD REGSAM;
typedef LONG LSTATUS;
typedef struct SECURITY_ATTRIBUTES_ *LPSECURITY_ATTRIBUTES;

#define HKEY_CURRENT_USER ((HKEY)(uintptr_t)0x80000001u)
#define HKEY_LOCAL_MACHINE ((HKEY)(uintptr_t)0x80000002u)

#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_ALL_ACCESS 0xF003F

#define REG_OPTION_NON_VOLATILE 0
#define REG_CREATED_NEW_KEY 1
#define REG_OPENED_EXISTING_KEY 2

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_MULTI_SZ 7

#ifdef __cplusplus
extern "C" {
#endif

// Opens an existing key; ERROR_FILE_NOT_FOUND when it or its hive is missing,
// ERROR_ACCESS_DENIED when write access is asked of a hive the user may not write.
LONG WINAPI RegOpenKeyExA(HKEY root, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);

// Opens a key, creating it and its missing parents (with the class given) in one transaction;
// the hive file is created by it when missing (machine 0644, user 0600 in a 0700 directory,
// whatever the umask). Creating below a handle needs its KEY_CREATE_SUB_KEY.
// disposition: REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY.
LONG WINAPI RegCreateKeyExA(HKEY root, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options,
                            REGSAM access, LPSECURITY_ATTRIBUTES security, PHKEY result,
                            LPDWORD disposition);

// Reads a value (an empty or null name is the unnamed value). *size goes in as the buffer's size
// and comes out as the data's; data that does not fit gives ERROR_MORE_DATA; a null data asks the
// size only.
LONG WINAPI RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type,
                             LPBYTE data, LPDWORD size);

// Creates or replaces a value; a replaced value keeps its place in the enumeration order.
LONG WINAPI RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE *data,
                           DWORD size);

// The value at an index, in creation order. *nameSize goes in as the name buffer's size in bytes
// and comes out as the name's length without its NUL; a name that does not fit gives
// ERROR_MORE_DATA and leaves the buffer alone; past the last value ERROR_NO_MORE_ITEMS. Data as
// RegQueryValueExA.
LONG WINAPI RegEnumValueA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved,
                          LPDWORD type, LPBYTE data, LPDWORD dataSize);

// The subkey at an index, in creation order; name size in and out as RegEnumValueA. The rest must
// be null (else ERROR_INVALID_PARAMETER).
LONG WINAPI RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved,
                          LPSTR keyClass, LPDWORD classSize, void *lastWriteTime);

// Deletes one value of the key; ERROR_FILE_NOT_FOUND when there is none.
LONG WINAPI RegDeleteValueA(HKEY key, LPCSTR valueName);

// Deletes the subkey (or, with an empty name, everything below the key) with all its values and
// subkeys; the handles to them give ERROR_KEY_DELETED from then on.
LONG WINAPI RegDeleteTreeA(HKEY key, LPCSTR subKey);

// Releases a key handle; the predefined roots are left alone; anything else gives
// ERROR_INVALID_HANDLE.
LONG WINAPI RegCloseKey(HKEY key);
#ifdef __cplusplus
}
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Not a Windows call: the layer's batch, for an import that must apply whole or not at all, or
// an export that must read one state. From TDRegBeginBatch to TDRegEndBatch, every read of a hive
// reads the one file that the batch's first read of it found, and the changes of this process to
// each hive gather in a private copy of it; the first change locks every hive the user may write,
// machine hive first. TDRegEndBatch(TRUE) syncs every changed copy, then puts each in place.
// FALSE, a failure, or the process's end without TDRegEndBatch leaves every hive as it was.
// On Windows both do nothing and succeed: each change lands in the system's registry when made.
LONG WINAPI TDRegBeginBatch(void);
LONG WINAPI TDRegEndBatch(BOOL commit);

// Not a Windows call: what failed in this thread's last registry call that failed on a system
// call or on a file it refused, as "<call> <file>: <the system's text>" or a sentence naming the
// file; "" when the result code says all.
// On Windows always "": the registry's result code is all it gives.
LPCSTR WINAPI TDRegLastFailureText(void);

// Not a Windows call: FALSE, with the owner's name (cut to size), when the caller runs as root and
// the user hive belongs to another user, whose choices root would act on; TRUE otherwise, and when
// there is no user hive. On Windows a user's hive is always the caller's.
BOOL WINAPI TDIsUserHiveTrusted(LPSTR owner, DWORD size);

// Not a Windows call (tests): from now, the call-th system call of hive writing fails once with
// error (0: none), or, for a negative error, the process gets the signal -error there instead
// (-SIGKILL: a writer killed at that point); gives how many such calls were made since the last
// setting.
DWORD WINAPI TDSetRegistryFault(DWORD call, int error);

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
#include "scoped_handle.h"

// A key handle that is closed when it goes out of scope.
using ScopedKey = ScopedHandle<PointerTraits<HKEY, RegCloseKey>>;
#endif
