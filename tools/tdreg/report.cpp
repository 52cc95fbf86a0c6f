// SPDX-License-Identifier: MIT
#include "report.h"

#include <cwchar>
#include <iostream>
#include <string_view>

namespace tdreg_tool {

namespace {

// A long line keeps this much of its start (the file and line) and of its end (what failed).
constexpr size_t kHeadBytes = 640;
constexpr size_t kTailBytes = 320;
constexpr char kEllipsis[] = "...";

std::string CutLongLine(std::string_view line) {
  if (line.size() <= kHeadBytes + sizeof kEllipsis - 1 + kTailBytes) return std::string(line);
  // Characters are found from the start, as a lead byte's second byte may look like any other.
  size_t headEnd = 0, tailStart = line.size();
  std::mbstate_t state{};
  for (size_t at = 0; at < line.size();) {
    size_t length = std::mbrlen(line.data() + at, line.size() - at, &state);
    // A NUL, or a byte that starts no character of the code page, stands for itself.
    if (length == 0 || length > line.size() - at) {
      length = 1;
      state = std::mbstate_t{};
    }
    if (at + length <= kHeadBytes) headEnd = at + length;
    if (at >= line.size() - kTailBytes) {
      tailStart = at;
      break;
    }
    at += length;
  }
  return std::string(line.substr(0, headEnd)) + kEllipsis + std::string(line.substr(tailStart));
}

}  // namespace

void Report(const std::string &what) { std::cerr << "tdreg: " << CutLongLine(what) << std::endl; }

}  // namespace tdreg_tool
