// SPDX-License-Identifier: MIT
// What a Windows library offers and how its calls return: its export table, read from the image,
// and how many bytes of arguments a 32-bit call takes off the stack.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// A data directory of the loaded image (IMAGE_DIRECTORY_ENTRY_...).
const IMAGE_DATA_DIRECTORY &PeDirectory(HMODULE module, int entry);

// The names in the loaded module's export directory.
std::vector<std::string> ExportedNames(HMODULE module);

// The names the DLL at path exports, read without running it; nullopt when it cannot be mapped.
std::optional<std::vector<std::string>> ReadPeExports(const std::string &path);

// Calls function through a pointer with first and second pushed as stdcall and cdecl push them,
// and gives how many of their 8 bytes the function took off the stack itself (compared from the
// stack pointer before and after): 4 per argument for stdcall, 0 for cdecl.
int BytesPopped(void *function, DWORD first, DWORD second);
