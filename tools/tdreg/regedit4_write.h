// SPDX-License-Identifier: MIT
// Writing keys and values in the REGEDIT4 text format that ParseRegedit4 reads back.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "value_text.h"

namespace tdreg_tool {

inline constexpr char kRegedit4Header[] = "REGEDIT4\n\n";

using NamedValue = std::pair<std::string, Value>;

// "[key]", one line per value in the order given, and a blank line; hex data is wrapped with
// continuation lines so no line passes 80 columns. nullopt when a name holds a line break, which
// the format cannot carry.
// The pieces of a section, for an export that writes each value as it reads it: "[key]" and its
// line break, and one value's lines; nullopt for a name that holds a line break. A section ends
// with an empty line.
std::optional<std::string> Regedit4KeyLine(const std::string &key);
std::optional<std::string> Regedit4ValueLine(const std::string &name, const Value &value);

std::optional<std::string> Regedit4Section(const std::string &key,
                                           const std::vector<NamedValue> &values);

}  // namespace tdreg_tool
