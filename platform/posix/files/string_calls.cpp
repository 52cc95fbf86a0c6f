// SPDX-License-Identifier: MIT
// The plain string calls; like their Windows models they check no lengths.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "win_text.h"

namespace {
constexpr int kFormatLimit = 1024;  // wsprintfA never writes more, NUL included
}

LPSTR WINAPI lstrcpyA(LPSTR dest, LPCSTR src) { return strcpy(dest, src); }

LPSTR WINAPI lstrcatA(LPSTR dest, LPCSTR src) { return strcat(dest, src); }

int WINAPI lstrlenA(LPCSTR text) { return static_cast<int>(strlen(text)); }

int wsprintfA(LPSTR buffer, LPCSTR format, ...) {
  va_list args;
  va_start(args, format);
  int length = vsnprintf(buffer, kFormatLimit, format, args);
  va_end(args);
  // The number of bytes stored, not the number the full text would need.
  return length < kFormatLimit ? length : kFormatLimit - 1;
}
