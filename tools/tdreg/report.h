// SPDX-License-Identifier: MIT
// tdreg's one line on standard error for what went wrong.
#pragma once

#include <string>

namespace tdreg_tool {

// Writes "tdreg: <what>" on standard error. A line longer than a terminal shows in a few rows is
// cut to its start and its end, with "..." between, at characters of the locale's code page.
void Report(const std::string &what);

}  // namespace tdreg_tool
