// SPDX-License-Identifier: MIT
// Path splitting as the Windows runtime does it, stepping over double-byte characters.
#include <cstring>

#include "win_text.h"

namespace {

// Copies length bytes of part, cut to size - 1, NUL-terminated; a null output is not wanted.
void PutPart(char *out, size_t size, const char *part, size_t length) {
  if (out == nullptr) return;
  if (length > size - 1) length = size - 1;
  memcpy(out, part, length);
  out[length] = '\0';
}

}  // namespace

void _splitpath(const char *path, char *drive, char *dir, char *fname, char *ext) {
  const char *start = path;
  if (path[0] != '\0' && path[1] == ':') start = path + 2;
  PutPart(drive, _MAX_DRIVE, path, static_cast<size_t>(start - path));

  const char *nameStart = start;  // behind the last separator
  const char *lastDot = nullptr;  // the last dot behind it
  const char *p = start;
  while (*p != '\0') {
    // A pair is stepped over whole, so its second byte is never a separator or a dot; a lead byte
    // just before the NUL stands alone.
    if (IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1] != '\0') {
      p += 2;
      continue;
    }
    if (*p == '\\' || *p == '/') {
      nameStart = p + 1;
      lastDot = nullptr;
    } else if (*p == '.') {
      lastDot = p;
    }
    ++p;
  }
  const char *end = p;
  const char *extStart = lastDot != nullptr ? lastDot : end;

  PutPart(dir, _MAX_DIR, start, static_cast<size_t>(nameStart - start));
  PutPart(fname, _MAX_FNAME, nameStart, static_cast<size_t>(extStart - nameStart));
  PutPart(ext, _MAX_EXT, extStart, static_cast<size_t>(end - extStart));
}
