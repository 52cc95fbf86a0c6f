// The registry as TDSETUP uses it: the keys of Tandrel, creating them, reading texts.
#pragma once

#include "framework/cstring.h"
#include "store_layout.h"
#include "win_registry.h"

// Creates or opens the key, and any missing keys above it, with the class "REG_SZ"; the disposition
// may be NULL.
LONG CreateTandrelKey(HKEY hRoot, LPCSTR lpszPath, REGSAM samDesired, PHKEY phKey,
                      LPDWORD lpdwDisposition);

// The extension key of the current user: TANDREL_EXTENSION_KEY_PREFIX followed by the extension.
CString ExtensionKeyPath(LPCSTR lpszExtension);

// TRUE when the extension names a key of its own below Tandrel's: not empty, and no "\\" that
// would make its path name Tandrel's key itself or a key below another.
BOOL NamesExtensionKey(LPCSTR lpszExtension);

// Reads a value as a NUL-terminated text into the buffer. FALSE, with the buffer empty, when the
// read fails (a missing value, or one longer than the buffer) or the data holds no NUL, so that
// nothing is ever read beyond the buffer.
BOOL ReadTextValue(HKEY hKey, LPCSTR lpszName, LPSTR lpBuffer, DWORD dwBufferSize);
