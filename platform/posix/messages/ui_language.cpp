#include <cstdlib>
#include <cstring>

#include "win_message.h"

namespace {

// The locale that names the language of messages, as the C library picks it.
const char *MessagesLocale() {
  for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char *value = getenv(variable);
    if (value && *value) return value;
  }
  return "C";
}

}  // namespace

LANGID WINAPI GetUserDefaultUILanguage(void) {
  // A locale name is language[_territory][.codeset][@modifier].
  const char *name = MessagesLocale();
  // strchr finds the terminating NUL too, so the bare "en" counts.
  bool english = strncmp(name, "en", 2) == 0 && strchr("_.@", name[2]) != nullptr;
  return english ? MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)
                 : MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
}
