// SPDX-License-Identifier: MIT
// A choice as every program takes it: the user's own value where it exists, else everyone's
// default.
#pragma once

#include <string>

#include "stored_text.h"

struct ChoiceLookup {
  // Where the text in the buffer came from: HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE; NULL when
  // neither gave one.
  HKEY hFrom;
  // The user's own value. It wins where it exists, even empty or unreadable.
  StoredRead own;
  // Everyone's default, read only where the user has no value, or when what it hides is asked
  // for; bMachineRead tells whether it was.
  StoredRead machine;
  BOOL bMachineRead;

  // The result that ends the lookup: of everyone's default where it was to serve, else the user's.
  LONG Result() const { return own.Missing() && bMachineRead ? machine.lResult : own.lResult; }
};

// Reads the value of the extension's key into the buffer, from the user's own key, or, only where
// the user's key or value does not exist, from everyone's defaults. With pHidden, everyone's
// default is read also where the user's own value hides it, into *pHidden (empty when unread).
ChoiceLookup LookUpChoice(LPCSTR lpszExtension, LPCSTR lpszValueName, LPSTR lpszBuffer,
                          DWORD cbBuffer, std::string *pHidden = NULL);
