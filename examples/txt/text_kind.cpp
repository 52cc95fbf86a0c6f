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

// Lead byte, then continuation bytes 80-BF; overlong forms and surrogates are not UTF-8.
bool IsUtf8(const unsigned char *bytes, size_t count) {
  size_t i = 0;
  while (i < count) {
    unsigned char b = bytes[i];
    size_t more;
    unsigned char low = 0x80, high = 0xBF;  // range of the first continuation byte
    if (b < 0x80)
      more = 0;
    else if (b >= 0xC2 && b <= 0xDF)
      more = 1;
    else if (b == 0xE0)
      more = 2, low = 0xA0;
    else if (b >= 0xE1 && b <= 0xEC)
      more = 2;
    else if (b == 0xED)
      more = 2, high = 0x9F;
    else if (b >= 0xEE && b <= 0xEF)
      more = 2;
    else if (b == 0xF0)
      more = 3, low = 0x90;
    else if (b >= 0xF1 && b <= 0xF3)
      more = 3;
    else if (b == 0xF4)
      more = 3, high = 0x8F;
    else
      return false;
    for (size_t k = 1; k <= more; ++k) {
      if (i + k >= count) return true;
      unsigned char c = bytes[i + k];
      if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return false;
    }
    i += more + 1;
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
