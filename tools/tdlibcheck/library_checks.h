// SPDX-License-Identifier: MIT
// The checks that an extension library must pass to be served by both programs.
#pragma once

#include <ostream>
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

// The file version and description of the library's version block, when it has one: the record
// that the file's properties show.
void ReportVersionBlock(const std::string &path, Findings &findings);

// The types for a script: the count on the first line, then each type's number, a tab and its
// description, one line each. "" when all was written, else why not (no export, no types, a
// description that does not end within its buffer).
std::string ListTypes(HMODULE library, std::ostream &out);

#ifdef _WIN32
// Each export is stdcall: called through a pointer, it takes its own arguments off the stack (the
// stack pointer before and after the call), 4 bytes each.
void CheckCallingConvention(HMODULE library, Findings &findings);
#endif
