// SPDX-License-Identifier: MIT
// What a loaded Windows module imports and its version resource; its exports and the bytes a
// call pops are tdlibcheck's (pe_exports.h).
#pragma once

#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "pe_exports.h"

// The DLLs named in the module's import directory, as written there.
std::set<std::string> ImportedLibraries(HMODULE module);

// The file's version resource, as GetFileVersionInfoA gives it; empty when it has none.
std::vector<char> VersionBlock(const std::string &path);

// A string of the block's Japanese table (041103a4), or "(none)".
std::string VersionString(const std::vector<char> &block, const std::string &name);
