// SPDX-License-Identifier: MIT
// The one read of a stored text, for every program that reads the store.
#pragma once

#include "win_registry.h"

// Reads a value as a NUL-terminated text into the buffer, whatever its type: ERROR_SUCCESS, the
// read's error (ERROR_FILE_NOT_FOUND when it does not exist), or ERROR_MORE_DATA when it is not
// terminated within the buffer. A value stored without its NUL is terminated when it fits. On
// failure the buffer holds an empty text.
LONG ReadStringValue(HKEY hKey, LPCSTR lpszName, LPSTR lpszBuffer, DWORD cbBuffer);

// How the read of one stored text ended.
struct StoredRead {
  LONG lResult;     // ERROR_SUCCESS, else the failure of the key's open or of the value's read
  BOOL bKeyOpened;  // whether the key was opened, so that a failure is the value's

  // Whether the key or the value does not exist.
  BOOL Missing() const { return lResult == ERROR_FILE_NOT_FOUND; }
};

// Opens the key under the root, reads the value as ReadStringValue does and closes the key.
StoredRead ReadStoredText(HKEY hRoot, LPCSTR lpszKeyPath, LPCSTR lpszName, LPSTR lpszBuffer,
                          DWORD cbBuffer);
