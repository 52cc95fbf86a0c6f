// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "win_message.h"

namespace {

constexpr LANGID kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
constexpr LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// The locale that names the language of messages, as the C library picks it.
std::string MessagesLocale() {
  for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char *value = getenv(variable);
    if (value && *value) return value;
  }
  return "C";
}

// The language part of a name language[_territory][.codeset][@modifier].
std::string LanguageOf(const std::string &name) {
  return name.substr(0, name.find_first_of("_.@"));
}

// Japanese for ja and for the C locale (the system's own texts), English for every other
// language; nothing for a language that has no table, which gettext passes over in LANGUAGE.
bool TableOf(const std::string &name, bool otherIsEnglish, LANGID &language) {
  std::string code = LanguageOf(name);
  if (code == "ja" || code == "C" || name == "POSIX")
    language = kJapanese;
  else if (code == "en" || otherIsEnglish)
    language = kEnglish;
  else
    return false;
  return true;
}

}  // namespace

LANGID WINAPI GetUserDefaultUILanguage(void) {
  std::string locale = MessagesLocale();
  // gettext honours LANGUAGE, a colon list, only when the locale is not C; a list of languages
  // without tables ends with the untranslated texts, which are English for those languages.
  const char *list = getenv("LANGUAGE");
  if (list && *list && locale != "C" && locale != "POSIX") {
    std::string entries = list;
    bool any = false;
    for (size_t start = 0; start <= entries.size();) {
      size_t end = std::min(entries.find(':', start), entries.size());
      std::string entry = entries.substr(start, end - start);
      start = end + 1;
      if (entry.empty()) continue;
      any = true;
      LANGID language;
      if (TableOf(entry, false, language)) return language;
    }
    if (any) return kEnglish;
  }
  LANGID language;
  TableOf(locale, true, language);
  return language;
}
