// SPDX-License-Identifier: MIT
// Text between UTF-8 and the system code page, through UTF-16 as Windows converts it.
#include <windows.h>

#include <string>
#include <string_view>

#include "win_text.h"

namespace {

std::string Convert(std::string_view text, UINT from, UINT to) {
  if (text.empty()) return {};
  // Each conversion is called twice, first without a buffer to get the length. Lengths are
  // explicit, so no terminator is counted: "é" in UTF-8 is 2 bytes, then 1 UTF-16 unit.
  int wide = MultiByteToWideChar(from, 0, text.data(), static_cast<int>(text.size()), NULL, 0);
  std::wstring utf16(static_cast<size_t>(wide), L'\0');
  MultiByteToWideChar(from, 0, text.data(), static_cast<int>(text.size()), utf16.data(), wide);
  // The last two arguments must be null when the target is UTF-8, or the call fails. A character
  // that the system code page lacks is replaced without notice.
  int size = WideCharToMultiByte(to, 0, utf16.data(), wide, NULL, 0, NULL, NULL);
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(to, 0, utf16.data(), wide, out.data(), size, NULL, NULL);
  return out;
}

}  // namespace

std::string TDUtf8ToSystem(std::string_view utf8) { return Convert(utf8, CP_UTF8, CP_ACP); }

std::string TDSystemToUtf8(std::string_view text) { return Convert(text, CP_ACP, CP_UTF8); }
