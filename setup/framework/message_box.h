// SPDX-License-Identifier: MIT
// AfxMessageBox: a message box with a string of the application, owned by its main window.
#pragma once

#include "win_message.h"

// The text of string nIDPrompt, the application's name as caption; there is no help file, so the
// help context goes nowhere. The result is the box's.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));

// AfxMessageBox about a file: its informative text names the file, then says why (the hint).
int AfxMessageBoxForFile(UINT nIDPrompt, UINT nType, LPCSTR lpszFile, LPCSTR lpszHint);
