// SPDX-License-Identifier: MIT
#include "text_kind.h"

namespace {

bool HasPrefix(const unsigned char *bytes, size_t count, const unsigned char *prefix,
               size_t length) {
  if (count < length) return false;
  for (size_t i = 0; i < length; ++i)
    if (bytes[i] != prefix[i]) return false;
  return true;
}

bool HasHighByte(const unsigned char *bytes, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (bytes[i] >= 0x80) return true;
  return false;
}

// The lead bytes of UTF-8: how many continuation bytes follow, and the range of the first one
// (the others are 80-BF); the narrow ranges keep out overlong forms and surrogates.
struct Utf8Lead {
  unsigned char first, last;
  size_t more;
  unsigned char low, high;
};
const Utf8Lead kUtf8Leads[] = {
    {0x00, 0x7F, 0, 0x80, 0xBF}, {0xC2, 0xDF, 1, 0x80, 0xBF}, {0xE0, 0xE0, 2, 0xA0, 0xBF},
    {0xE1, 0xEC, 2, 0x80, 0xBF}, {0xED, 0xED, 2, 0x80, 0x9F}, {0xEE, 0xEF, 2, 0x80, 0xBF},
    {0xF0, 0xF0, 3, 0x90, 0xBF}, {0xF1, 0xF3, 3, 0x80, 0xBF}, {0xF4, 0xF4, 3, 0x80, 0x8F},
};

const Utf8Lead *FindUtf8Lead(unsigned char b) {
  for (const Utf8Lead &lead : kUtf8Leads)
    if (b >= lead.first && b <= lead.last) return &lead;
  return nullptr;
}

bool IsUtf8(const unsigned char *bytes, size_t count) {
  size_t i = 0;
  while (i < count) {
    const Utf8Lead *lead = FindUtf8Lead(bytes[i]);
    if (!lead) return false;
    for (size_t k = 1; k <= lead->more; ++k) {
      if (i + k >= count) return true;
      unsigned char c = bytes[i + k];
      if (c < (k == 1 ? lead->low : 0x80) || c > (k == 1 ? lead->high : 0xBF)) return false;
    }
    i += lead->more + 1;
  }
  return true;
}

bool IsShiftJisLead(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
bool IsShiftJisTrail(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Single bytes are ASCII or half-width katakana (A1-DF); a lead byte needs a trail byte, unless
// the bytes end right after it.
bool IsShiftJisWithPair(const unsigned char *bytes, size_t count) {
  bool pair = false;
  for (size_t i = 0; i < count; ++i) {
    unsigned char b = bytes[i];
    if (b < 0x80 || (b >= 0xA1 && b <= 0xDF)) continue;
    if (!IsShiftJisLead(b)) return false;
    if (i + 1 == count) break;
    if (!IsShiftJisTrail(bytes[++i])) return false;
    pair = true;
  }
  return pair;
}

}  // namespace

TextKind ClassifyText(const unsigned char *bytes, size_t count) {
  static const unsigned char kUtf8Mark[] = {0xEF, 0xBB, 0xBF};
  static const unsigned char kUtf16Little[] = {0xFF, 0xFE};
  static const unsigned char kUtf16Big[] = {0xFE, 0xFF};
  if (HasPrefix(bytes, count, kUtf8Mark, sizeof kUtf8Mark)) return kUtf8;
  if (HasPrefix(bytes, count, kUtf16Little, sizeof kUtf16Little) ||
      HasPrefix(bytes, count, kUtf16Big, sizeof kUtf16Big))
    return kUtf16;
  if (HasHighByte(bytes, count)) {
    if (IsUtf8(bytes, count)) return kUtf8;
    if (IsShiftJisWithPair(bytes, count)) return kShiftJis;
  }
  return kPlain;
}
