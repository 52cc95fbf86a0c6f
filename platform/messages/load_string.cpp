#include <cstring>

#include "win_message.h"
#include "win_text.h"

namespace {

// The bytes of the character at text[i] in the system code page.
size_t characterLength(const std::string &text, size_t i) {
  if (GetACP() == CP_UTF8) {
    size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    return n;
  }
  return IsDBCSLeadByte(static_cast<BYTE>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

}  // namespace

HINSTANCE TDInstanceFromResources(const TDResources *resources) {
  return reinterpret_cast<HINSTANCE>(const_cast<TDResources *>(resources));
}

int WINAPI LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int bufferSize) {
  if (!buffer || bufferSize <= 0) return 0;
  buffer[0] = '\0';
  const auto *resources = reinterpret_cast<const TDResources *>(instance);
  if (!resources) return 0;
  for (size_t i = 0; i < resources->count; ++i) {
    if (resources->strings[i].id != id) continue;
    std::string text = TDUtf8ToSystem(resources->strings[i].text);
    // Whole characters only, so a cut text never ends in half a double-byte character.
    size_t length = 0, limit = static_cast<size_t>(bufferSize) - 1;
    while (length < text.size()) {
      size_t n = characterLength(text, length);
      if (length + n > limit) break;
      length += n;
    }
    memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
  }
  return 0;
}
