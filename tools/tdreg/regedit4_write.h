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
std::optional<std::string> Regedit4Section(const std::string &key,
                                           const std::vector<NamedValue> &values);

}  // namespace tdreg_tool
