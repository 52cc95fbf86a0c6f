// SPDX-License-Identifier: MIT
#include "regedit4_write.h"

#include <cstdio>

namespace tdreg_tool {

namespace {

// Builds REGEDIT4 text as strings and leaves the writing to the caller. A name with a line break
// is refused before any text is formed from it, so ValueLine relies on its callers for that check.
// One refused name makes the whole section nullopt.
constexpr size_t kWidth = 80;

bool HasLineBreak(const std::string &name) {
  return name.find_first_of("\r\n") != std::string::npos;
}

std::string ValueLine(const std::string &name, const Value &value) {
  std::string out = (name.empty() ? std::string("@") : Quoted(name)) + "=";
  std::string notation = RegNotation(value);
  if (notation.rfind("hex", 0) != 0) return out + notation + "\n";
  // Keeps only the prefix, such as "hex(7):", and formats the bytes again from value.data so that
  // columns can be counted.
  out += notation.substr(0, notation.find(':') + 1);
  size_t column = out.size();
  const auto &bytes = value.data;
  for (size_t i = 0; i < bytes.size(); ++i) {
    char piece[4];
    std::snprintf(piece, sizeof piece, i + 1 < bytes.size() ? "%02x," : "%02x", bytes[i]);
    size_t width = i + 1 < bytes.size() ? 3 : 2;
    // After "a"=hex: (8 columns), 23 bytes reach column 77; another would need 81 with its
    // backslash, so it wraps.
    if (column + width + 1 > kWidth) {  // room for the backslash
      out += "\\\n  ";
      column = 2;
    }
    out += piece;
    column += width;
  }
  return out + "\n";
}

}  // namespace

std::optional<std::string> Regedit4KeyLine(const std::string &key) {
  if (HasLineBreak(key)) return std::nullopt;
  return "[" + key + "]\n";
}

std::optional<std::string> Regedit4ValueLine(const std::string &name, const Value &value) {
  if (HasLineBreak(name)) return std::nullopt;
  return ValueLine(name, value);
}

std::optional<std::string> Regedit4Section(const std::string &key,
                                           const std::vector<NamedValue> &values) {
  auto out = Regedit4KeyLine(key);
  for (const auto &[name, value] : values) {
    auto line = Regedit4ValueLine(name, value);
    // A refused key is noticed here, or by the final return when values is empty.
    if (!out || !line) return std::nullopt;
    *out += *line;
  }
  if (out) *out += "\n";
  return out;
}

}  // namespace tdreg_tool
