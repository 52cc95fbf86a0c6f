// SPDX-License-Identifier: MIT
// Conversion between UTF-8 and the system code page, through iconv.
#include <errno.h>
#include <iconv.h>

#include <string>
#include <string_view>

#include "code_page.h"
#include "scoped_handle.h"
#include "win_text.h"

namespace {

struct ConverterTraits {
  using Handle = iconv_t;
  static iconv_t Invalid() { return reinterpret_cast<iconv_t>(-1); }
  static void Close(iconv_t cd) { iconv_close(cd); }
};
using ScopedConverter = ScopedHandle<ConverterTraits>;

// Length of the UTF-8 character that starts with lead (1 for a stray byte).
size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

// Converts text between two charsets; a character that cannot be converted becomes '?'.
// skip tells how many input bytes such a character takes.
std::string Convert(std::string_view text, const std::string &to, const std::string &from,
                    size_t (*skip)(std::string_view rest)) {
  if (to == from) return std::string(text);
  ScopedConverter converter(iconv_open(to.c_str(), from.c_str()));
  // Only a pinned code page can name a charset iconv lacks; the text then passes unchanged.
  if (!converter) return std::string(text);
  iconv_t cd = converter.Get();
  std::string out;
  char chunk[256];
  char *in = const_cast<char *>(text.data());
  size_t inLeft = text.size();
  while (inLeft > 0) {
    char *outPtr = chunk;
    size_t outLeft = sizeof chunk;
    size_t done = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(chunk, static_cast<size_t>(outPtr - chunk));
    if (done != static_cast<size_t>(-1) || errno == E2BIG) continue;
    // EILSEQ: a character with no counterpart; EINVAL: a character cut off at the end.
    size_t bad = errno == EINVAL ? inLeft : skip(std::string_view(in, inLeft));
    if (bad > inLeft) bad = inLeft;
    out.push_back('?');
    in += bad;
    inLeft -= bad;
  }
  // A stateful charset may owe a closing shift sequence.
  char *outPtr = chunk;
  size_t outLeft = sizeof chunk;
  iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
  out.append(chunk, static_cast<size_t>(outPtr - chunk));
  return out;
}

size_t SkipUtf8(std::string_view rest) {
  size_t length = Utf8Length(static_cast<unsigned char>(rest[0]));
  size_t n = 1;
  while (n < length && n < rest.size() && (static_cast<unsigned char>(rest[n]) & 0xC0) == 0x80) ++n;
  return n;
}

size_t SkipSystem(std::string_view rest) {
  return rest.size() >= 2 && IsDBCSLeadByte(static_cast<BYTE>(rest[0])) ? 2 : 1;
}

}  // namespace

std::string TDUtf8ToSystem(std::string_view utf8) {
  return Convert(utf8, TDCodePageCharset(), "UTF-8", SkipUtf8);
}

std::string TDSystemToUtf8(std::string_view text) {
  return Convert(text, "UTF-8", TDCodePageCharset(), SkipSystem);
}
