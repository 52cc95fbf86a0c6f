// SPDX-License-Identifier: MIT
#include "value_text.h"

#include <cstdio>
#include <cstring>

#include "win_registry.h"

namespace tdreg_tool {

namespace {

// Returns -1 for a character that is no hex digit, so callers must test the sign before using the
// result.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string HexList(const std::vector<BYTE> &data) {
  std::string out;
  char byte[4];
  for (size_t i = 0; i < data.size(); ++i) {
    // Only the first byte goes without a comma; ",ff" and its NUL just fill the four characters.
    std::snprintf(byte, sizeof byte, i ? ",%02x" : "%02x", data[i]);
    out += byte;
  }
  return out;
}

}  // namespace

Value StringValue(std::string_view text) {
  Value v{REG_SZ, std::vector<BYTE>(text.begin(), text.end())};
  v.data.push_back(0);
  return v;
}

// 258 is 0x102 and gives 02 01 00 00, whatever the byte order of the machine.
Value DwordValue(DWORD number) {
  return {REG_DWORD, {BYTE(number), BYTE(number >> 8), BYTE(number >> 16), BYTE(number >> 24)}};
}

bool IsPlainString(const Value &value) {
  const auto &d = value.data;
  // Without its final NUL a string would come back from "text" one byte longer, so it is not
  // plain.
  if (value.type != REG_SZ || d.empty() || d.back() != 0) return false;
  for (size_t i = 0; i + 1 < d.size(); ++i)
    if (d[i] == 0 || d[i] == '\n' || d[i] == '\r') return false;
  return true;
}

// A value whose bytes do not fit its type's short form falls through to hex(N), so nothing is
// lost: a REG_SZ without a NUL becomes hex(1):..., a REG_DWORD of two bytes hex(4):....
std::string RegNotation(const Value &value) {
  const auto &d = value.data;
  if (IsPlainString(value))
    return Quoted(std::string_view(reinterpret_cast<const char *>(d.data()), d.size() - 1));
  if (value.type == REG_DWORD && d.size() == 4) {
    char text[16];
    std::snprintf(text, sizeof text, "dword:%08x",
                  unsigned(d[0] | d[1] << 8 | d[2] << 16 | uint32_t(d[3]) << 24));
    return text;
  }
  if (value.type == REG_BINARY) return "hex:" + HexList(d);
  char prefix[24];
  std::snprintf(prefix, sizeof prefix, "hex(%x):", unsigned(value.type));
  return prefix + HexList(d);
}

std::string ShowValue(const Value &value) {
  if (value.type != REG_SZ) return RegNotation(value);
  const char *text = reinterpret_cast<const char *>(value.data.data());
  // The length bound matters for a REG_SZ stored without a NUL, where a plain strlen would run
  // past the data.
  return std::string(text, strnlen(text, value.data.size()));
}

// The same two escapes that AppendQuoted undoes when the text is read back.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + '"';
}

// maxDigits must be at most 8, or the shift would push the first digits out of the 32 bits.
std::optional<DWORD> ParseHexNumber(std::string_view text, size_t maxDigits) {
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  DWORD n = 0;
  for (char c : text) {
    int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    n = n << 4 | DWORD(d);
  }
  return n;
}

std::optional<DWORD> ParseDword(std::string_view text) {
  // "0x" alone is too short for this branch and fails below at the x.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    return ParseHexNumber(text.substr(2), 8);
  // Ten digits are enough for 4294967295 and keep n far from overflowing its 64 bits; the test
  // after the loop then refuses 4294967296 and above.
  if (text.empty() || text.size() > 10) return std::nullopt;
  uint64_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + uint64_t(c - '0');
  }
  if (n > 0xffffffffu) return std::nullopt;
  return DWORD(n);
}

std::optional<std::vector<BYTE>> ParseHexDigits(std::string_view text) {
  // An odd count is refused here, so each substr below yields two digits.
  if (text.size() % 2) return std::nullopt;
  std::vector<BYTE> out;
  for (size_t i = 0; i < text.size(); i += 2) {
    auto byte = ParseHexNumber(text.substr(i, 2), 2);
    if (!byte) return std::nullopt;
    out.push_back(BYTE(*byte));
  }
  return out;
}

std::optional<std::vector<BYTE>> ParseHexList(std::string_view text) {
  std::vector<BYTE> out;
  // Separates no bytes at all from a missing byte: "" is valid, but "01," or "01,,02" leaves an
  // empty item that ParseHexNumber refuses.
  if (TrimBlanks(text).empty()) return out;
  for (size_t start = 0;;) {
    size_t comma = text.find(',', start);
    // For the last item comma is npos, and substr cuts the huge count to the end of the text. In
    // "01, 2" the items are "01" and " 2", giving 01 02.
    auto byte = ParseHexNumber(TrimBlanks(text.substr(start, comma - start)), 2);
    if (!byte) return std::nullopt;
    out.push_back(BYTE(*byte));
    if (comma == std::string_view::npos) return out;
    start = comma + 1;
  }
}

}  // namespace tdreg_tool
