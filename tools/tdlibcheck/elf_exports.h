// SPDX-License-Identifier: MIT
// The names that a shared object's file offers to the dynamic loader.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The defined global and weak symbols of the 64-bit little-endian ELF file at path, read from its
// dynamic symbol table; nullopt when the file cannot be read or holds no such table.
std::optional<std::vector<std::string>> ReadElfExports(const std::string &path);
