// SPDX-License-Identifier: MIT
// Values as text: how tdreg shows them, the .reg notation, and the DATA of `tdreg set`.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win_types.h"

namespace tdreg_tool {

struct Value {
  DWORD type;
  std::vector<BYTE> data;
};

// REG_SZ: the text and its NUL; REG_DWORD: four little-endian bytes.
Value StringValue(std::string_view text);
Value DwordValue(DWORD number);

// A REG_SZ whose only NUL ends it and that holds no line break: it round-trips as "text".
bool IsPlainString(const Value &value);

// The .reg notation: "text" for a plain string, dword:0000002a for a four-byte REG_DWORD, hex:01,02
// for REG_BINARY, hex(N):... (N in hex) for anything else.
std::string RegNotation(const Value &value);

// What `tdreg get` prints: a REG_SZ as its text up to the NUL, anything else in .reg notation.
std::string ShowValue(const Value &value);

// Text in double quotes with \ and " escaped by a backslash.
std::string Quoted(std::string_view text);

// A decimal or 0x-prefixed hexadecimal number of at most 32 bits.
std::optional<DWORD> ParseDword(std::string_view text);
// 1 to maxDigits hexadecimal digits.
std::optional<DWORD> ParseHexNumber(std::string_view text, size_t maxDigits);
// Pairs of hexadecimal digits ("0102ff"); "" is no bytes.
std::optional<std::vector<BYTE>> ParseHexDigits(std::string_view text);
// Bytes of one or two hexadecimal digits separated by commas, blanks allowed around each ("01,
// 2,ff").
std::optional<std::vector<BYTE>> ParseHexList(std::string_view text);

}  // namespace tdreg_tool
