// SPDX-License-Identifier: MIT
// Upper-casing in place, leaving the bytes of double-byte characters as they are.
#include <cctype>

#include "win_text.h"

LPSTR WINAPI CharUpperA(LPSTR text) {
  for (char *p = text; *p != '\0'; ++p) {
    auto byte = static_cast<unsigned char>(*p);
    if (IsDBCSLeadByte(byte)) {
      // The second byte of a pair may look like a-z; it is not a letter. A lone lead byte before
      // the NUL stays as it is.
      if (p[1] == '\0') break;
      ++p;
      continue;
    }
    *p = static_cast<char>(toupper(byte));
  }
  return text;
}
