// SPDX-License-Identifier: MIT
#include "fill_text.h"

std::string TDFillText(std::string text, const std::vector<std::string> &values) {
  size_t at = 0;
  for (const std::string &value : values) {
    at = text.find("%s", at);
    // More values than placeholders: the rest are dropped, and npos never reaches replace, which
    // would throw.
    if (at == std::string::npos) break;
    text.replace(at, 2, value);
    at += value.size();
  }
  return text;
}
