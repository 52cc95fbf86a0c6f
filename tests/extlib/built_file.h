// SPDX-License-Identifier: MIT
// What Linux's own tools read from a built library: its exported names and its named sections.
#pragma once

#include <set>
#include <string>

// The names that "nm -D --defined-only" lists for the file.
std::set<std::string> DefinedDynamicSymbols(const std::string &path);

// The shared objects that the file needs, as "objdump -p" lists them (NEEDED).
std::set<std::string> NeededLibraries(const std::string &path);

// The bytes of a section, as "objcopy --dump-section" writes them; empty when there is none.
std::string SectionOf(const std::string &path, const std::string &section);
