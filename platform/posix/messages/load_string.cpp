// SPDX-License-Identifier: MIT
#include <cstring>

#include "win_message.h"
#include "win_text.h"

namespace {

// The bytes of the character at text[i] in the system code page.
size_t CharacterLength(const std::string &text, size_t i) {
  if (GetACP() == CP_UTF8) {
    size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    return n;
  }
  return IsDBCSLeadByte(static_cast<BYTE>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

const char *FindInTable(const TDStringTable &table, UINT id) {
  for (size_t i = 0; i < table.count; ++i) {
    if (table.strings[i].id == id) return table.strings[i].text;
  }
  return nullptr;
}

// The string from the table of the user's interface language, else from the first table, as a
// resource missing in one language is taken from another.
const char *FindString(const TDResources &resources, UINT id) {
  LANGID language = GetUserDefaultUILanguage();
  for (size_t t = 0; t < resources.count; ++t) {
    const char *text =
        resources.tables[t].language == language ? FindInTable(resources.tables[t], id) : nullptr;
    if (text) return text;
  }
  return resources.count > 0 ? FindInTable(resources.tables[0], id) : nullptr;
}

}  // namespace

HINSTANCE TDInstanceFromResources(const TDResources *resources) {
  return reinterpret_cast<HINSTANCE>(const_cast<TDResources *>(resources));
}

int WINAPI LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int bufferSize) {
  if (!buffer || bufferSize <= 0) return 0;
  buffer[0] = '\0';
  const auto *resources = reinterpret_cast<const TDResources *>(instance);
  const char *found = resources ? FindString(*resources, id) : nullptr;
  if (!found) return 0;
  std::string text = TDUtf8ToSystem(found);
  // Whole characters only, so a cut text never ends in half a double-byte character.
  size_t length = 0, limit = static_cast<size_t>(bufferSize) - 1;
  while (length < text.size()) {
    size_t n = CharacterLength(text, length);
    if (length + n > limit) break;
    length += n;
  }
  memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return static_cast<int>(length);
}
