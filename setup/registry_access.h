// SPDX-License-Identifier: MIT
// The registry as TDSETUP uses it: the keys of Tandrel, creating them, reading its choices.
#pragma once

#include "framework/cstring.h"
#include "store_layout.h"
#include "stored_text.h"
#include "win_registry.h"

// Creates or opens the key, and any missing keys above it, with the class "REG_SZ"; the disposition
// may be NULL.
LONG CreateTandrelKey(HKEY hRoot, LPCSTR lpszPath, REGSAM samDesired, PHKEY phKey,
                      LPDWORD lpdwDisposition);

// Whose choices the dialog shows and stores: the user's own, or (tdsetup --machine) everyone's
// defaults, which serve where a user has no value of their own.
enum ChoiceStore { USER_CHOICES, MACHINE_CHOICES };

// Creates or opens the extension's key of the store, as CreateTandrelKey does: under
// HKEY_CURRENT_USER TANDREL_EXTENSION_KEY_PREFIX, under HKEY_LOCAL_MACHINE
// TANDREL_MACHINE_KEY_PREFIX, followed by the extension.
LONG CreateChoiceKey(ChoiceStore store, LPCSTR lpszExtension, REGSAM samDesired, PHKEY phKey);

// Whether this user may write the store; someone who may creates the key above the extension keys.
BOOL MayWriteChoices(ChoiceStore store);

// Reads the value of the extension's key for the path box into the buffer: under --machine
// everyone's default; else the user's own value where it exists, and then nothing in grey, or,
// where the user has none, an empty box and everyone's default in grey, the text returned.
CString ReadChoice(ChoiceStore store, LPCSTR lpszExtension, LPCSTR lpszValueName, LPSTR lpBuffer,
                   DWORD dwBufferSize);

// The message for a failed read of the store: IDS_SETTINGS_NEWER when the hive was made by a
// newer version of Tandrel, else uMessage.
UINT StoreFailureMessage(LONG lResult, UINT uMessage);

// TRUE when the extension names a key of its own below Tandrel's: not empty, and no "\\" that
// would make its path name Tandrel's key itself or a key below another.
BOOL NamesExtensionKey(LPCSTR lpszExtension);
