// SPDX-License-Identifier: MIT
// The system code page as the text calls of this folder share it.
#pragma once

#include <string>

// The iconv name of the system code page ("CP932", "UTF-8", or the locale's own charset).
std::string TDCodePageCharset();
