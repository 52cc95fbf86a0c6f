// SPDX-License-Identifier: MIT
// What a loaded Windows module exports and imports, read from its own PE headers, and how many
// bytes of arguments a 32-bit call pops.
#pragma once

#include <windows.h>

#include <set>
#include <string>

// The names in the module's export directory.
std::set<std::string> ExportedNames(HMODULE module);

// The DLLs named in the module's import directory, as written there.
std::set<std::string> ImportedLibraries(HMODULE module);

// Calls function with the two arguments first and second pushed as stdcall and cdecl push them,
// and gives how many of their 8 bytes the function took off the stack itself: 4 per argument for
// stdcall, 0 for cdecl.
int BytesPopped(void *function, DWORD first, DWORD second);
