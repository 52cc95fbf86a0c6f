// SPDX-License-Identifier: MIT
// The checks that an extension library must pass to be served by both programs.
#pragma once

#include <string>

#include "findings.h"
#include "win_loader.h"

// The library's file exports the four names and nothing else.
void CheckExports(const std::string &path, Findings &findings);

// The count, every type's description and the fallback for other numbers.
void CheckTypes(HMODULE library, Findings &findings);

// TDDllGetAppType gives 0 for a path that cannot exist and for a directory.
void CheckUnreadablePaths(HMODULE library, const std::string &path, Findings &findings);

// The API version, shown as the setup program shows it: major and minor number, the minor in two
// digits.
void CheckVersion(HMODULE library, Findings &findings);

#ifdef _WIN32
// Each export is stdcall: called through a pointer, it takes its own arguments off the stack (the
// stack pointer before and after the call), 4 bytes each.
void CheckCallingConvention(HMODULE library, Findings &findings);
#endif
