// SPDX-License-Identifier: MIT
// What tdlibcheck reads from a shared object's file: the names it offers to the dynamic loader, and
// a section's bytes.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The defined global and weak symbols of the 64-bit little-endian ELF file at path, read from its
// dynamic symbol table; nullopt when the file cannot be read or holds no such table.
std::optional<std::vector<std::string>> ReadElfExports(const std::string &path);

// The bytes of the named section of the 64-bit little-endian ELF file at path; nullopt when the
// file cannot be read or holds no such section.
std::optional<std::string> ReadElfSection(const std::string &path, const std::string &name);
